// Builds levels from 1 to 120 as a level start does and checks the rules every layout obeys: every
// level of the novice and easy bands and the first hard ones, then a sample of the hard band's
// cycles (the level dump of each of the 120 follows the same build).
#include <algorithm>
#include <set>
#include <vector>

#include "engine/random/Random.h"
#include "level/CheckPointZone.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

constexpr int LAST_LEVEL = 120;
constexpr int LAST_LEVEL_OF_EVERY = 40;
/// Above LAST_LEVEL_OF_EVERY; prime to the hard band's cycle of 20, so the sample meets every place in it.
constexpr int SAMPLE_STEP = 3;

/// The lengths a level can draw: round(r * 1.5) for r in [low, high), halves to even.
std::set<int> Lengths(int low, int high) {
    std::set<int> lengths;
    for (int r = low; r < high; ++r) lengths.insert(engine::Mathf::RoundToInt(static_cast<float>(r) * 1.5f));
    return lengths;
}

std::set<int> AllowedLengths(int level) {
    if (level < 5) return {engine::Mathf::RoundToInt(static_cast<float>(level) * 1.5f) + 6};
    if (level < 31) return Lengths(8, 20);
    return Lengths(10, (level - 31) % 20 + 24);
}

class LevelRulesTest : public LevelSceneFixture {
protected:
    void CheckChain(int level) {
        const auto& cells = Cells();
        const int count = CellCount();
        ASSERT_EQ(AllowedLengths(level).count(count - 2), 1u) << count << " cells";
        std::set<std::pair<int, int>> visited;
        for (int i = 0; i < count; ++i) {
            const GroundCell* cell = cells[static_cast<std::size_t>(i)];
            const engine::Vector2Int grid = GridOf(cell);
            EXPECT_TRUE(visited.insert({grid.x, grid.y}).second) << "cell " << i << " crosses the chain";
            if (i == 0) {
                EXPECT_EQ(grid, engine::Vector2Int(0, 0));
                continue;
            }
            const engine::Vector2Int step = grid + -GridOf(cells[static_cast<std::size_t>(i - 1)]);
            EXPECT_NE(step, engine::Vector2Int::Down()) << "cell " << i << ": the walk never runs down";
            const GroundCellPath enter = cell->EnterPath();
            EXPECT_EQ(GroundCellPathExtensions::ToVector2Int(enter), -step) << "cell " << i;
            EXPECT_TRUE(cell->IsPathOpen(enter)) << "cell " << i;
            EXPECT_TRUE(cells[static_cast<std::size_t>(i - 1)]->IsPathOpen(GroundCellPathExtensions::Reversed(enter)));
            if (i <= 2 || i == count - 1) {
                EXPECT_EQ(step, engine::Vector2Int::Up()) << "cell " << i;
            }
        }
        // Only the passages are open: the start's back, the boss cell's top and the outer sides
        // stay walled.
        int openSides = 0;
        for (const GroundCell* cell : cells)
            for (GroundCellPath side : GroundCellPathExtensions::AllPaths) openSides += cell->IsPathOpen(side) ? 1 : 0;
        EXPECT_EQ(openSides, 2 * (count - 1));
    }

    void CheckPopulation(int level) {
        const auto& cells = Cells();
        const int count = CellCount();
        const std::vector<int> groups = GroupsPerCell();
        std::set<int> checkPointCells;
        for (const CheckPointZone* zone : Region().CheckPointZones()) checkPointCells.insert(zone->cellIndex);
        EXPECT_EQ(static_cast<int>(checkPointCells.size()), RegionManager::CheckPointCount(count) + 1);

        // A prop set reserves the cell it stands on, which stays populated as before.
        const std::set<int> propSetCells = PropSetCells();
        bool firstPopulated = true;
        for (int i = 0; i < count; ++i) {
            const GroundCell* cell = cells[static_cast<std::size_t>(i)];
            const int onCell = groups[static_cast<std::size_t>(i)];
            bool reserved = i == 0 || i >= count - 2;
            for (int j : checkPointCells)
                if (j > 0 && i >= j - 1 && i <= j + 2) reserved = true;
            if (propSetCells.count(i)) {
                EXPECT_FALSE(reserved) << "cell " << i << " holds a prop set";
                EXPECT_EQ(cell->cellType, GroundCellType::Reserved) << "cell " << i;
                EXPECT_LE(onCell, level < 3 ? 1 : 4) << "cell " << i;
                if (firstPopulated && i > 2) {
                    EXPECT_GE(onCell, 1) << "first populated cell " << i;
                }
                if (i > 2) firstPopulated = false;
                continue;
            }
            if (i == 1 || i == 2) {
                EXPECT_EQ(cell->cellType, GroundCellType::Empty) << "cell " << i;
            } else if (reserved) {
                EXPECT_EQ(cell->cellType, GroundCellType::Reserved) << "cell " << i;
            } else {
                EXPECT_NE(cell->cellType, GroundCellType::Reserved) << "cell " << i;
                if (firstPopulated) {
                    EXPECT_EQ(cell->cellType, GroundCellType::HasEnemies) << "first populated cell " << i;
                }
                firstPopulated = false;
            }
            if (i == count - 1) continue;
            if (cell->cellType == GroundCellType::HasEnemies) {
                EXPECT_GE(onCell, 1) << "cell " << i;
                EXPECT_LE(onCell, level < 3 ? 1 : 4) << "cell " << i;
                EXPECT_NE(onCell, 0);
            } else {
                EXPECT_EQ(onCell, 0) << "cell " << i << " holds groups but is not an enemy cell";
            }
            if (level == 1) {
                EXPECT_NE(cell->cellType, GroundCellType::HasCoins) << "cell " << i;
            }
        }

        // The boss stands alone in the middle of the last cell.
        int bosses = 0;
        for (const auto& record : Enemies().CreatedGroups()) {
            if (!record.isBoss) continue;
            ++bosses;
            EXPECT_EQ(record.cellIndex, count - 1);
            EXPECT_EQ(record.centerOnCell, engine::Vector3::Zero());
            EXPECT_FALSE(record.alreadyDefeated);
        }
        EXPECT_EQ(bosses, 1);
        EXPECT_EQ(groups.back(), 1);
        EXPECT_EQ(groups[static_cast<std::size_t>(count - 2)], 0) << "the cell before the boss is quiet";
        EXPECT_EQ(Enemies().defeatedEnemyCount, 0);
    }
};

TEST_F(LevelRulesTest, EveryLevelObeysTheLayoutRules) {
    for (int level = 1; level <= LAST_LEVEL; level += level < LAST_LEVEL_OF_EVERY ? 1 : SAMPLE_STEP) {
        SCOPED_TRACE("level " + std::to_string(level));
        const engine::Random::State outside = engine::Random::GetState();
        Build(level);
        EXPECT_EQ(engine::Random::GetState(), outside);
        CheckChain(level);
        CheckPopulation(level);
        if (HasFatalFailure()) return;
    }
}

} // namespace
