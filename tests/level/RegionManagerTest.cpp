/*
 * Builds levels by number and checks their chain of cells, check points, water waves and gates,
 * either against layouts worked out by hand or against an earlier build of the same level. A build
 * replaces the one before, so the tests take cell and group snapshots first and compare them
 * afterwards. The random generator is shared with the rest of the game, so several tests also read
 * its state around a build to show that it comes back unchanged. Restart tests search for a level
 * with a suitable layout and then build that number again from a check point.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "actors/Enemy.h"
#include "engine/random/Random.h"
#include "game/GameOptions.h"
#include "level/Chest.h"
#include "engine/scene/Scene.h"
#include "level/CheckPointZone.h"
#include "presentation/EnvironmentConfig.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

class RegionManagerTest : public LevelSceneFixture {
protected:
    /// The first level from `from` on whose build satisfies wanted (left built).
    int FindLevel(int from, const std::function<bool()>& wanted) {
        // Tries at most 200 levels, one full build each. On a match it returns at once, so the
        // caller can inspect that level without building it again.
        for (int level = from; level < from + 200; ++level) {
            Build(level);
            if (wanted()) return level;
        }
        // This records the failure without ending the test, so the caller carries on with the
        // value returned below.
        ADD_FAILURE() << "no level from " << from << " has the layout asked for";
        return from;
    }

    /// Reserved cells but those a prop set took.
    std::vector<int> ReservedCells() {
        // A prop set's cell is also marked Reserved, so those cells are taken out to leave the
        // ones held back for the start, the check points and the level end.
        const std::set<int> propSetCells = PropSetCells();
        std::vector<int> reserved;
        for (const GroundCell* cell : Cells())
            if (cell->cellType == GroundCellType::Reserved && !propSetCells.count(cell->cellIndex))
                reserved.push_back(cell->cellIndex);
        return reserved;
    }

    // Counts closed sides, not cells: one closed on both Left and Right adds 2. Up is left out, as
    // no wave is expected there.
    int WaterDecoratedCells() {
        int waves = 0;
        for (const GroundCell* cell : Cells())
            for (GroundCellPath side : {GroundCellPath::Down, GroundCellPath::Left, GroundCellPath::Right})
                waves += cell->IsPathClosed(side) ? 1 : 0;
        return waves;
    }
};

TEST_F(RegionManagerTest, NoviceLevelsHaveFixedLengthsWithHalvesGoingToEven) {
    // L = round(level * 1.5) + 6 with 4.5 going to 4; the chain adds the start and boss cells.
    const std::vector<std::pair<int, int>> cases{{1, 10}, {2, 11}, {3, 12}, {4, 14}};
    // Level 2 gives 3 + 6 + 2 = 11 cells. Level 3 is the telling case: 4.5 goes to 4, so 4 + 6 + 2
    // = 12, where rounding halves up would give 13.
    for (const auto& [level, cells] : cases) {
        Build(level);
        EXPECT_EQ(CellCount(), cells) << "level " << level;
    }
}

TEST_F(RegionManagerTest, InitShufflesItsListsUnderItsOwnSeedAndLeavesTheGeneratorAlone) {
    Build(20);
    const std::vector<GroupShot> groups = GroupShots();
    // A known seed and one draw put the generator partway through a sequence, so a reseed left
    // behind by Init would show as a changed state.
    engine::Random::InitState(7);
    engine::Random::Range(0, 100);
    const engine::Random::State before = engine::Random::GetState();
    // The pool is a static member, so a second Init has to keep the existing one; the pointer is
    // saved to prove that.
    Velto::Pooling::AutoPooler* chests = Chest::chestPool;
    Region().Init();
    EXPECT_EQ(engine::Random::GetState(), before);
    EXPECT_EQ(Chest::chestPool, chests) << "one chest pool for the run";
    // Init has shuffled its lists a second time by now, so equal groups show that the shuffle gave
    // the same order again.
    Build(20);
    EXPECT_EQ(GroupShots(), groups) << "the slot-count lists keep their order";
}

// These are static calculations on a cell count, so no scene or built level is needed.
TEST(RegionManagerCheckPoints, SpacingFollowsTheChainLength) {
    struct Case {
        int cells;
        std::vector<int> checkPoints;
    };
    // The rows fit a spacing of cells / (cells / 10) in whole numbers, with check point k at (k +
    // 1) * spacing - 1. For 59 cells the spacing is 59 / 5 = 11, which gives 10, 21, 32 and 43.
    // Below 20 cells there is none.
    const std::vector<Case> cases{{19, {}},         {20, {9}},          {29, {13}},
                                  {30, {9, 19}},    {39, {12, 25}},     {40, {9, 19, 29}},
                                  {59, {10, 21, 32, 43}}, {65, {9, 19, 29, 39, 49}}};
    for (const Case& c : cases) {
        std::vector<int> cells;
        for (int k = 0; k < RegionManager::CheckPointCount(c.cells); ++k)
            cells.push_back(RegionManager::CheckPointCell(c.cells, k));
        EXPECT_EQ(cells, c.checkPoints) << c.cells << " cells";
    }
}

TEST_F(RegionManagerTest, CheckPointsStandOnTheirCellsWithQuietCellsAround) {
    // 20 cells is the shortest chain with a check point, and it has just one, at cell 9.
    const int level = FindLevel(5, [this] { return CellCount() == 20; });
    ASSERT_EQ(CellCount(), 20);
    // Cell 0 is the start, 18 and 19 are the level end, and the check point at 9 also holds back
    // the cell before it and the two after it.
    EXPECT_EQ(ReservedCells(), (std::vector<int>{0, 8, 9, 10, 11, 18, 19})) << "level " << level;
    CheckPointZone* zone = Region().GetCheckPointAtCellIndex(9);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform->Parent(), Cells()[9]->transform);
    CheckPointZone* start = Region().GetCheckPointAtCellIndex(0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->transform->Parent(), Cells()[0]->transform);
    // The start has a zone of its own, so one check point makes two zones.
    EXPECT_EQ(Region().CheckPointZones().size(), 2u);
}

TEST_F(RegionManagerTest, RestartAtACheckPointRebuildsTheSameLevelWithTheEarlierCellsCleared) {
    // Two check points are needed so that restarting at the second leaves an earlier one hidden.
    // Asking for more than four groups makes it likely that some lie before the restart, which is
    // asserted further down.
    const int level = FindLevel(5, [this] {
        return RegionManager::CheckPointCount(CellCount()) >= 2 && Enemies().CreatedGroups().size() > 4;
    });
    const int checkPoint = RegionManager::CheckPointCell(CellCount(), 1);

    // The draw count keeps running across builds, so the cost of one build is the difference
    // around it.
    const std::uint64_t drawsBefore = engine::Random::DrawCount();
    Build(level);
    const std::uint64_t firstDraws = engine::Random::DrawCount() - drawsBefore;
    const std::vector<CellShot> firstCells = CellShots();
    const std::vector<GroupShot> firstGroups = GroupShots();
    const int firstTotal = Enemies().TotalEnemyCount();
    ASSERT_EQ(Enemies().defeatedEnemyCount, 0);

    const engine::Random::State outside = engine::Random::GetState();
    const std::uint64_t restartBefore = engine::Random::DrawCount();
    Build(level, checkPoint);
    // If hidden cells skipped their draws, later cells would get different numbers and the
    // restarted level would no longer match.
    EXPECT_EQ(engine::Random::DrawCount() - restartBefore, firstDraws) << "the hidden cells draw as before";
    EXPECT_EQ(engine::Random::GetState(), outside) << "the build leaves the generator as it found it";

    std::vector<CellShot> expectedCells = firstCells;
    for (int i = 0; i < checkPoint; ++i) expectedCells[static_cast<std::size_t>(i)].active = false;
    // The restart cell is walled behind.
    const GroundCellPath behind = Cells()[static_cast<std::size_t>(checkPoint)]->EnterPath();
    // Closes the side the restart cell is entered from, as the cell before it is now hidden.
    // Cells() already refers to the restarted build here.
    expectedCells[static_cast<std::size_t>(checkPoint)].open[static_cast<std::size_t>(behind)] = false;
    // No start zone, so cell 0 is not held back for one.
    expectedCells[0].type = Cells()[0]->cellType;
    EXPECT_EQ(CellShots(), expectedCells);
    EXPECT_EQ(Region().GetCheckPointAtCellIndex(0), nullptr);
    ASSERT_NE(Region().GetCheckPointAtCellIndex(checkPoint), nullptr);
    EXPECT_EQ(Region().GetCheckPointAtCellIndex(RegionManager::CheckPointCell(CellCount(), 0)), nullptr)
        << "a hidden check point cell gets no zone";

    std::vector<GroupShot> expectedGroups = firstGroups;
    int defeated = 0;
    for (GroupShot& group : expectedGroups) {
        // A group on the check point's own cell is not counted as defeated, so the hero still has
        // to face it.
        group.alreadyDefeated = group.cellIndex < checkPoint;
        if (group.alreadyDefeated) defeated += group.count;
    }
    ASSERT_GT(defeated, 0);
    EXPECT_EQ(GroupShots(), expectedGroups);
    // The total still includes the groups passed over, so progress starts partway instead of being
    // measured against a smaller level.
    EXPECT_EQ(Enemies().TotalEnemyCount(), firstTotal);
    EXPECT_EQ(Enemies().defeatedEnemyCount, defeated);
    for (const Enemy* enemy : Enemies().CurrentEnemies()) EXPECT_GE(enemy->cellIndex, checkPoint);
}

TEST_F(RegionManagerTest, WithoutCheckPointsOnlyTheStartAndTheLevelEndAreReserved) {
    // The option has to be off before the search, since the layout is decided during the build.
    game.gameOptions->useCheckPoints = false;
    // A chain of 30 or more would normally have at least two check points, so their absence is due
    // to the option.
    FindLevel(31, [this] { return CellCount() >= 30; });
    const int count = CellCount();
    EXPECT_EQ(ReservedCells(), (std::vector<int>{0, count - 2, count - 1}));
    ASSERT_EQ(Region().CheckPointZones().size(), 1u);
    EXPECT_EQ(Region().CheckPointZones()[0]->cellIndex, 0);
}

TEST_F(RegionManagerTest, OneLevelNumberAlwaysYieldsOneLayout) {
    const engine::Random::State outside = engine::Random::GetState();
    Build(37);
    const std::vector<CellShot> cells = CellShots();
    const std::vector<GroupShot> groups = GroupShots();
    // Another level in between replaces the first layout, so the later match must come from
    // building it again.
    Build(12);
    EXPECT_NE(CellShots(), cells);
    Build(37);
    EXPECT_EQ(CellShots(), cells);
    EXPECT_EQ(GroupShots(), groups);
    EXPECT_EQ(engine::Random::GetState(), outside);
}

TEST_F(RegionManagerTest, WavesLineEveryClosedSideAndTheLastCellIsWalledInForTheRewardGame) {
    const EnvironmentConfig& config = game.RestartLevel(6);
    runtime.GetScene().EndOfFrame();
    ASSERT_TRUE(config.water.enabled) << "the first tiers stand in water";
    engine::Transform* water = Region().WaterExtras();
    ASSERT_NE(water, nullptr);
    // Each closed Down, Left or Right side has one wave. The spare comes last and stays hidden
    // until the last cell is closed in.
    EXPECT_EQ(static_cast<int>(water->Children().size()), WaterDecoratedCells() + 1) << "plus the spare Down wave";
    EXPECT_FLOAT_EQ(water->Position().y, config.water.offsetY);
    EXPECT_FALSE(water->Children().back()->gameObject->ActiveSelf());

    Region().CloseLastRegion();
    GroundCell* last = Cells().back();
    for (const GroundCell* cell : Cells()) EXPECT_EQ(cell->gameObject->ActiveSelf(), cell == last) << cell->cellIndex;
    // All four sides are shut, including the one the cell was entered by, because its neighbour is
    // now hidden.
    for (GroundCellPath side : GroundCellPathExtensions::AllPaths) EXPECT_TRUE(last->IsPathClosed(side));
    const auto& waves = water->Children();
    // Only the last three waves stay visible; with 10 waves those are 7, 8 and 9. Adding 3 to i
    // avoids an unsigned subtraction.
    for (std::size_t i = 0; i < waves.size(); ++i)
        EXPECT_EQ(waves[i]->gameObject->ActiveSelf(), i + 3 >= waves.size()) << "wave " << i;
    // The last cell's Left, Right and Down waves lie beside it.
    for (std::size_t i = waves.size() - 3; i < waves.size(); ++i) {
        // Height is ignored here; each wave has to lie within one cell size of the centre along
        // both ground axes.
        const engine::Vector3 offset = waves[i]->Position() - last->transform->Position();
        EXPECT_LT(std::max(std::abs(offset.x), std::abs(offset.z)), Region().cellSize);
    }
}

TEST_F(RegionManagerTest, EntranceSlidesAwayAndTheExitOpensTheLastCellUpward) {
    game.RestartLevel(3, 0, true);
    engine::Scene& scene = runtime.GetScene();
    engine::GameObject* gate = scene.FindRoot("LevelEntrance");
    ASSERT_NE(gate, nullptr);
    // The entrance starts 7.28 units before the first cell's centre; the exit is later expected
    // the same distance beyond the last cell's.
    EXPECT_FLOAT_EQ(gate->transform->Position().z, Cells()[0]->transform->Position().z - 14.0f * 0.52f);
    Advance(2.0);
    // Looked up by name again, because the earlier pointer may not be used once the gate has been
    // removed.
    EXPECT_EQ(scene.FindRoot("LevelEntrance"), nullptr);

    GroundCell* last = Cells().back();
    Region().ShowLevelExit();
    ASSERT_NE(Region().LevelExit(), nullptr);
    // The way up stays shut while the exit is still moving and opens only after time has passed.
    EXPECT_TRUE(last->IsPathClosed(GroundCellPath::Up));
    Advance(2.0);
    EXPECT_TRUE(last->IsPathOpen(GroundCellPath::Up));
    EXPECT_NEAR(Region().LevelExit()->transform->Position().z, last->transform->Position().z + 14.0f * 0.52f, 1e-4f);
    Build(3);
    EXPECT_EQ(Region().LevelExit(), nullptr) << "a rebuild removes the exit";
}

} // namespace
