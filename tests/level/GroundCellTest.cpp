/*
 * Tests the lookup tables for a cell's four sides, the open or closed state of its walls, and the
 * weighted random choice of a closed side to leave by. The choice is tested by replay: the
 * generator's state is saved, the expected steps are run on a separate WeightedList, the state is
 * put back and the cell picks. Side, number of draws and final state must then agree, so a change
 * in the order or number of draws fails here even if the odds stay the same.
 */
#include "level/GroundCell.h"

#include <gtest/gtest.h>
#include <array>
#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "level/GroundCellPathExtensions.h"
#include "tests/util/SeededRandomTest.h"
#include "util/WeightedList.h"

using engine::GameObject;
using engine::Random;

namespace {

constexpr GroundCellPath UP = GroundCellPath::Up;
constexpr GroundCellPath DOWN = GroundCellPath::Down;
constexpr GroundCellPath LEFT = GroundCellPath::Left;
constexpr GroundCellPath RIGHT = GroundCellPath::Right;

TEST(GroundCellPathExtensionsTest, EachSideMapsToItsOppositeStepAndDirection) {
    struct Case {
        GroundCellPath path;
        GroundCellPath reversed;
        engine::Vector2Int step;
        engine::Vector3 direction;
    };
    const Case cases[] = {
        {UP, DOWN, {0, 1}, {0, 0, 1}},
        {DOWN, UP, {0, -1}, {0, 0, -1}},
        {LEFT, RIGHT, {-1, 0}, {-1, 0, 0}},
        {RIGHT, LEFT, {1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.path));
        EXPECT_EQ(GroundCellPathExtensions::Reversed(c.path), c.reversed);
        // Reversing twice must lead back to the start, which a table with two sides sharing an
        // opposite would break.
        EXPECT_EQ(GroundCellPathExtensions::Reversed(GroundCellPathExtensions::Reversed(c.path)), c.path);
        EXPECT_EQ(GroundCellPathExtensions::ToVector2Int(c.path), c.step);
        const engine::Vector3 direction = GroundCellPathExtensions::ToVector3(c.path);
        EXPECT_EQ(direction.x, c.direction.x);
        EXPECT_EQ(direction.y, c.direction.y);
        EXPECT_EQ(direction.z, c.direction.z);
        // The grid step and the world direction agree (grid y is world z).
        EXPECT_EQ(static_cast<float>(c.step.x), direction.x);
        EXPECT_EQ(static_cast<float>(c.step.y), direction.z);
    }
    EXPECT_EQ(GroundCellPathExtensions::AllPaths, (std::array<GroundCellPath, 4>{UP, DOWN, LEFT, RIGHT}));
    // Order matters as well as content: it is the order in which the pick fills its list, so a
    // reordering could change which side a given random state yields. Down is left out, so it
    // can't be picked.
    EXPECT_EQ(GroundCellPathExtensions::PathsToBuild, (std::array<GroundCellPath, 3>{UP, LEFT, RIGHT}));
}

// A cell with four bare walls, all active as in the template.
class GroundCellTest : public SeededRandomTest {
protected:
    // The base SetUp is hidden by this override and has to be called by hand, before anything here
    // could draw a random number.
    void SetUp() override {
        SeededRandomTest::SetUp();
        GameObject* object = GameObject::Create("Cell");
        cell = object->AddComponent<GroundCell>();
        for (GroundCellPath path : GroundCellPathExtensions::AllPaths)
            cell->paths[static_cast<std::size_t>(path)] = GameObject::Create("Wall", object->transform);
    }

    GameObject* WallOf(GroundCellPath path) const { return cell->paths[static_cast<std::size_t>(path)]; }

    engine::Runtime runtime;
    GroundCell* cell = nullptr;
};

TEST_F(GroundCellTest, EnterPathOpensItsWallAndOnlyThatOne) {
    for (GroundCellPath path : GroundCellPathExtensions::AllPaths) EXPECT_TRUE(cell->IsPathClosed(path));

    cell->SetAsEnterPath(LEFT);

    EXPECT_EQ(cell->EnterPath(), LEFT);
    EXPECT_TRUE(cell->IsPathOpen(LEFT));
    EXPECT_FALSE(cell->IsPathClosed(LEFT));
    // The wall object's active flag goes with the state: closed is active, open is inactive.
    EXPECT_FALSE(WallOf(LEFT)->ActiveSelf());
    for (GroundCellPath other : {UP, DOWN, RIGHT}) {
        EXPECT_TRUE(cell->IsPathClosed(other));
        EXPECT_TRUE(WallOf(other)->ActiveSelf());
    }

    cell->MarkPathOpen(UP);
    EXPECT_TRUE(cell->IsPathOpen(UP));
    // Being the enter path doesn't lock a side open; it can still be closed again.
    cell->MarkPathClosed(LEFT);
    EXPECT_TRUE(cell->IsPathClosed(LEFT));
    EXPECT_TRUE(WallOf(LEFT)->ActiveSelf());
}

struct PickCase {
    const char* name;
    GroundCellPath enterPath;
    GroundCellPath disallowedPath;
    std::map<GroundCellPath, int> weights; ///< the eligible sides and their weights
};

// Found by googletest through the argument's namespace, so a failure prints the case's name
// instead of its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class GroundCellPickTest : public GroundCellTest, public ::testing::WithParamInterface<PickCase> {};

// The pick is exactly "fill Up, Left, Right in order, Sort, GetNext" on the game-wide generator:
// a replay of those steps from the same state gives the same side and leaves the same state.
TEST_P(GroundCellPickTest, DrawsLikeAWeightedListOverTheEligibleSides) {
    const PickCase& c = GetParam();
    // This opens the enter side, which is what keeps it out of the pick, as only closed sides are
    // eligible.
    cell->SetAsEnterPath(c.enterPath);
    int totalWeight = 0;
    for (const auto& [path, weight] : c.weights) totalWeight += weight;

    std::map<GroundCellPath, int> picks;
    constexpr int ROUNDS = 6000;
    for (int round = 0; round < ROUNDS; ++round) {
        // Saved before the replay draws anything, so that the cell's pick can start from the very
        // same state.
        const Random::State before = Random::GetState();
        WeightedList<GroundCellPath> replay;
        for (GroundCellPath path : GroundCellPathExtensions::PathsToBuild)
            if (c.weights.count(path)) replay.Add(path, c.weights.at(path));
        replay.Sort();
        const GroundCellPath expected = replay.GetNext();
        const Random::State after = Random::GetState();

        Random::SetState(before);
        GroundCellPath picked{};
        // For weights 4, 1 and 1 that is 7 draws. The pick must also leave its side closed, since
        // the same cell serves each of the 6000 rounds with the same weights.
        EXPECT_EQ(DrawsOf([&] { picked = cell->PickOnePathClosed(c.disallowedPath); }),
                  static_cast<std::uint64_t>(totalWeight + 1));
        ASSERT_EQ(picked, expected);
        ASSERT_EQ(Random::GetState(), after);
        ++picks[picked];
    }

    ASSERT_EQ(picks.size(), c.weights.size());
    for (const auto& [path, weight] : c.weights) {
        SCOPED_TRACE(static_cast<int>(path));
        // Weights 4, 1, 1 should give shares near 0.667, 0.167 and 0.167, and 4, 1 shares near 0.8
        // and 0.2. The tolerance of 0.03 is 180 picks out of 6000.
        EXPECT_NEAR(static_cast<double>(picks[path]) / ROUNDS, static_cast<double>(weight) / totalWeight, 0.03);
    }
}

// Up weighs 4 and a turn 1. Each map leaves out the enter side and the disallowed one: entering
// from Left with Down disallowed leaves Up and Right, while Down for both leaves all three.
INSTANTIATE_TEST_SUITE_P(
    GroundCellSides, GroundCellPickTest,
    ::testing::Values(PickCase{"EnteredFromDownAllThree", DOWN, DOWN, {{UP, 4}, {LEFT, 1}, {RIGHT, 1}}},
                      PickCase{"EnteredFromLeftNoTurningBack", LEFT, DOWN, {{UP, 4}, {RIGHT, 1}}},
                      PickCase{"PredecessorFromLeftNoHairpin", DOWN, LEFT, {{UP, 4}, {RIGHT, 1}}},
                      PickCase{"EnteredFromRightPredecessorFromRight", RIGHT, RIGHT, {{UP, 4}, {LEFT, 1}}}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(GroundCellTest, PickWithNoClosedSideLeftReportsItAndDrawsNothing) {
    cell->SetAsEnterPath(LEFT);
    cell->MarkPathOpen(RIGHT);
    engine::ScopedLogCapture log;

    // Starts as a side the call shouldn't return, so that UP below can only have come from the
    // call. With nothing to choose from, the disallowed side itself is handed back.
    GroundCellPath picked = DOWN;
    EXPECT_EQ(DrawsOf([&] { picked = cell->PickOnePathClosed(UP); }), 0u);

    EXPECT_EQ(picked, UP);
    EXPECT_TRUE(log.Contains("no closed side"));
    // The borrowed list went back empty: the next pick still sees only its own sides.
    cell->MarkPathClosed(RIGHT);
    // Right is now the only eligible side, so the result is certain whatever the generator yields.
    EXPECT_EQ(cell->PickOnePathClosed(UP), RIGHT);
}

} // namespace
