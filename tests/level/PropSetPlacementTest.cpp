// Prop sets on built levels: which designs a level has unlocked, the one shown first where it
// unlocks, the cells each kind may take, the turn on its cell, and the same sets on every build.
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "level/Explosive.h"
#include "level/PropSet.h"
#include "level/RemoteButton.h"
#include "level/RemoteResponder.h"
#include "actors/Player.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

// Inclusive upper end of the sweep that builds levels 1 to 70 one after another.
constexpr int LAST_LEVEL = 70;

// A copy of what can be compared about a set, so it stays usable after the next build has removed
// the set itself. The defaulted equality covers all four fields, so comparing two lists also
// compares the order of placement.
struct PlacedSet {
    std::string name;
    int cellIndex;
    int yaw;
    bool active;
    bool operator==(const PlacedSet&) const = default;
};

class PropSetPlacementTest : public LevelSceneFixture {
protected:
    // Rounds before taking the remainder, so a turn stored as 359.9999 becomes 360 and then 0,
    // where plain truncation would give 359 and fail against 0.
    int Yaw(const PropSet* set) { return engine::Mathf::RoundToInt(set->transform->EulerAngles().y) % 360; }

    // Inactive sets are listed too, so the list keeps its length and order when a restart hides
    // some of them.
    std::vector<PlacedSet> Placed() {
        std::vector<PlacedSet> placed;
        for (const PropSet* set : Region().PropSetsInScene())
            placed.push_back({std::string(set->gameObject->Name()), CellIndexAt(set->transform->Position()), Yaw(set),
                              set->gameObject->ActiveSelf()});
        return placed;
    }

    // An index out of range throws through at(); a negative one turns into a huge unsigned value
    // and throws as well.
    const GroundCell* CellAt(int index) { return Cells().at(static_cast<std::size_t>(index)); }

    /// The turn the set's rotation type gives it on cell, or -1 for any quarter turn.
    int ExpectedYaw(const PropSet* set, const GroundCell* cell) {
        // With SameAsEnter only a Left or Right entry turns the set; an entry from any other side
        // leaves it at 0.
        switch (set->rotationType) {
        case PropSetRotationType::SameAsEnter:
            if (cell->EnterPath() == GroundCellPath::Left) return 90;
            if (cell->EnterPath() == GroundCellPath::Right) return 270;
            return 0;
        case PropSetRotationType::LeftOrRightOnly:
            // Right is tested first, so a cell closed on that side gives 0 whatever its Left side
            // is. With Right open, Left decides: both open gives 270, Right alone gives 180.
            if (!cell->IsPathOpen(GroundCellPath::Right)) return 0;
            return cell->IsPathOpen(GroundCellPath::Left) ? 270 : 180;
        // The fixed turns are 0 or more, so the caller can tell this case by the sign.
        case PropSetRotationType::RandomRotate90: return -1;
        }
        return 0;
    }
};

TEST_F(PropSetPlacementTest, AdjustedLevelScalesTheRequirementAndNeverFallsBelowTwo) {
    // Each pair is a requirement and its expected adjusted level. The first shows the floor, since
    // 1 is raised to 2, while larger requirements shrink, as 88 does to 60.
    const int cases[][2] = {{1, 2}, {3, 2}, {4, 3}, {7, 5}, {25, 17}, {66, 45}, {88, 60}};
    engine::GameObject* holder = engine::GameObject::Create("Designs");
    auto* set = holder->AddComponent<PropSet>();
    for (const auto& c : cases) {
        // One component serves each case, so the adjusted level has to follow the current
        // requirement and not one seen earlier.
        set->levelRequirement = c[0];
        EXPECT_EQ(set->AdjustedLevel(), c[1]) << "requirement " << c[0];
    }
}

TEST_F(PropSetPlacementTest, SetsStandOnlyWhereTheirKindMayAndTurnByTheirRotationType) {
    for (int level = 1; level <= LAST_LEVEL; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Build(level);
        // Fetched anew after each build, because a rebuild takes the previous sets away.
        const std::vector<PropSet*>& sets = Region().PropSetsInScene();
        // No design can qualify here, as an adjusted level never falls below 2.
        if (level == 1) {
            EXPECT_TRUE(sets.empty()) << "level 1 has no prop sets";
            continue;
        }
        // At least one attempt and at most (cells / 2) - 1; an attempt may place nothing.
        EXPECT_LE(static_cast<int>(sets.size()), CellCount() / 2 - 1);
        const std::vector<int> groups = GroupsPerCell();
        std::set<int> taken;
        for (const PropSet* set : sets) {
            const int index = CellIndexAt(set->transform->Position());
            // Cell 0 is the start and takes no set. The check also keeps the unsigned casts and
            // the index - 1 below in range.
            ASSERT_GT(index, 0);
            // insert reports false in second when the cell was already taken by an earlier set of
            // this build.
            EXPECT_TRUE(taken.insert(index).second) << "two sets on cell " << index;
            const GroundCell* cell = CellAt(index);
            EXPECT_EQ(cell->cellType, GroundCellType::Reserved) << "cell " << index;
            EXPECT_LE(set->AdjustedLevel(), level) << set->gameObject->Name();
            if (set->propSetType == PropSetType::BeforeEnemy) {
                // Straight up from the set into a cell of enemies.
                EXPECT_EQ(groups[static_cast<std::size_t>(index)], 0) << "cell " << index;
                EXPECT_TRUE(cell->IsPathOpen(GroundCellPath::Up)) << "cell " << index;
                // at() makes a set on the last cell throw here instead of reading past the end of
                // the counts.
                EXPECT_GE(groups.at(static_cast<std::size_t>(index + 1)), 1) << "cell " << index + 1;
                EXPECT_NE(index + 1, CellCount() - 1) << "the boss cell is no enemy cell for sets";
            } else {
                // Other kinds stand among the enemies, so their own cell needs a group, the
                // reverse of BeforeEnemy.
                EXPECT_GE(groups[static_cast<std::size_t>(index)], 1) << "cell " << index;
                EXPECT_NE(index, CellCount() - 1);
            }
            if (set->remoteResponding) {
                // The button stands on the cell before, which holds no coins, enemies or check point.
                ASSERT_NE(set->Button(), nullptr);
                const int buttonCell = CellIndexAt(set->Button()->transform->Position());
                EXPECT_EQ(buttonCell, index - 1);
                // Stepping on the button acts on its own list, so that list has to match the set's
                // for the right objects to respond.
                EXPECT_EQ(set->Button()->responders, set->responders);
                // The cell type is checked for OnEnemy only; for BeforeEnemy sets the button is
                // checked by its position and its responders.
                if (set->propSetType == PropSetType::OnEnemy) {
                    EXPECT_EQ(CellAt(buttonCell)->cellType, GroundCellType::Empty) << "cell " << buttonCell;
                }
            } else {
                EXPECT_EQ(set->Button(), nullptr);
            }
            const int yaw = ExpectedYaw(set, cell);
            // A random quarter turn has no single right answer, so only its being a multiple of 90
            // is checked.
            if (yaw >= 0)
                EXPECT_EQ(Yaw(set), yaw) << set->gameObject->Name() << " on cell " << index;
            else
                EXPECT_EQ(Yaw(set) % 90, 0) << set->gameObject->Name();
        }
    }
}

TEST_F(PropSetPlacementTest, TheSetThatUnlocksAtALevelIsPlacedFirstThere) {
    // The design list is walked while levels are rebuilt inside the loop, so a build must leave
    // that list in place.
    for (const RegionManager::PropSetTemplate& entry : Region().PropSetDesigns()) {
        const int level = entry.design->AdjustedLevel();
        SCOPED_TRACE(entry.source->name + " at level " + std::to_string(level));
        Build(level);
        ASSERT_FALSE(Region().PropSetsInScene().empty());
        // Only one set can be at the front, so two designs with different names must not share an
        // adjusted level, or one of them would fail here.
        EXPECT_EQ(Region().PropSetsInScene().front()->gameObject->Name(), entry.source->name);
        // The level before has not unlocked it.
        Build(level - 1);
        // An adjusted level is at least 2, so the level before is at least 1 and can be built. For
        // level 1 the list is empty and nothing is compared.
        for (const PropSet* set : Region().PropSetsInScene()) EXPECT_NE(set->gameObject->Name(), entry.source->name);
    }
}

TEST_F(PropSetPlacementTest, ALevelGetsTheSameSetsOnEveryBuildAndAtItsCheckPoints) {
    const int level = 37;
    const engine::Random::State outside = engine::Random::GetState();
    Build(level);
    const std::vector<PlacedSet> first = Placed();
    ASSERT_FALSE(first.empty());
    Build(level + 1);
    // A different level must give a different list; otherwise the equality after the next build
    // would prove little.
    EXPECT_NE(Placed(), first);
    Build(level);
    EXPECT_EQ(Placed(), first);
    EXPECT_EQ(engine::Random::GetState(), outside);

    // From a check point the hidden cells' sets are hidden with them; the rest are the same.
    const int checkPoint = RegionManager::CheckPointCell(CellCount(), 0);
    Build(level, checkPoint);
    std::vector<PlacedSet> restarted = Placed();
    // Hidden sets stay in the list as inactive entries. The sizes must agree before the loop
    // indexes both lists.
    ASSERT_EQ(restarted.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The check point's own cell counts as reached, so a set standing right on it stays
        // active.
        EXPECT_EQ(restarted[i].active, first[i].cellIndex >= checkPoint) << "set on cell " << first[i].cellIndex;
        // The active flag has been judged on its own, so it is levelled here and the last
        // comparison covers name, cell and turn.
        restarted[i].active = first[i].active;
    }
    EXPECT_EQ(restarted, first);
}

TEST_F(PropSetPlacementTest, ARebuildTakesThePreviousSetsAway) {
    Build(30);
    // These references turn false once their object is gone, which a raw pointer could not tell
    // after the rebuild.
    std::vector<engine::Ref<engine::GameObject>> previous;
    for (const PropSet* set : Region().PropSetsInScene()) previous.emplace_back(set->gameObject);
    ASSERT_FALSE(previous.empty());
    Build(31);
    for (const auto& set : previous) EXPECT_FALSE(set) << "a set of the previous build is still there";
}

} // namespace

namespace {

TEST_F(PropSetPlacementTest, BarrelsOfABuiltLevelStandUntilSomethingSetsThemOff) {
    int checked = 0;
    for (int level : {12, 17, 18, 25, 33, 40}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Build(level);
        Advance(2.0);
        for (const PropSet* set : Region().PropSetsInScene()) {
            // Skips a set that is hidden as a whole, so the barrels counted belong to sets in
            // play.
            if (!set->gameObject->ActiveSelf()) continue;
            std::vector<Explosive*> barrels;
            set->gameObject->GetComponentsInChildren(barrels, true);
            for (const Explosive* barrel : barrels) {
                EXPECT_TRUE(barrel->gameObject->ActiveSelf()) << set->gameObject->Name() << " on cell "
                                                              << CellIndexAt(set->transform->Position());
                ++checked;
            }
        }
    }
    // Not each of these levels need hold barrels, but without one in total the loops above would
    // pass having tested nothing.
    EXPECT_GT(checked, 0);
}

} // namespace

namespace {

TEST_F(PropSetPlacementTest, TheHeroSteppingOnTheButtonBeforeTheRemoteBarrelsSetsThemOff) {
    Build(17); // the remote barrels unlock here and are placed first
    const PropSet* set = Region().PropSetsInScene().front();
    ASSERT_EQ(set->gameObject->Name(), "PropSet RemoteBarrels");
    ASSERT_NE(set->Button(), nullptr);
    Advance(1.0);
    // The barrels must still stand after a second without the hero on the button, so that their
    // vanishing later can be put down to the step.
    for (const RemoteResponder* barrel : set->responders) ASSERT_TRUE(barrel->gameObject->ActiveSelf());

    // Puts the hero right on the button; the time advanced next lets the contact and the barrels'
    // response play out.
    game.player->Reset(set->Button()->transform->Position());
    Advance(1.0);
    for (const RemoteResponder* barrel : set->responders) EXPECT_FALSE(barrel->gameObject->ActiveSelf());
    EXPECT_FALSE(set->Button()->CanTrigger()) << "a one-time button";
}

} // namespace
