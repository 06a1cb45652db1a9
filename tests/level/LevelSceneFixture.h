#pragma once
// A headless game scene with the game's managers wired as at start-up, for tests that build
// whole levels; plus a snapshot of a build (chain, cell types, walls and enemy groups) to compare
// builds with.
#include <array>
#include <set>
#include <vector>

#include "actors/EnemyManager.h"
#include "content/GameScene.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "level/GroundCell.h"
#include "level/GroundCellPathExtensions.h"
#include "level/PropSet.h"
#include "level/RegionManager.h"
#include "tests/support/GameSceneFixture.h"

struct CellShot {
    engine::Vector2Int grid;
    GroundCellType type;
    std::array<bool, 4> open; ///< by GroundCellPath
    bool active;
    bool operator==(const CellShot&) const = default;
};

struct GroupShot {
    int cellIndex;
    EnemyType type;
    int count;
    FormationType formation;
    bool boss;
    bool alreadyDefeated;
    engine::Vector3 center;
    bool operator==(const GroupShot&) const = default;
};

class LevelSceneFixture : public GameSceneFixture {
protected:
    /// Restarts level at the check point cell, then runs the frame in which that happens: the new
    /// objects start and the previous build's objects go.
    void Build(int level, int checkPointCellIndex = 0) {
        game.RestartLevel(level, checkPointCellIndex);
        Frames(1);
    }

    RegionManager& Region() { return *game.regionManager; }
    EnemyManager& Enemies() { return *game.enemyManager; }
    const std::vector<GroundCell*>& Cells() { return Region().Cells(); }
    int CellCount() { return static_cast<int>(Cells().size()); }

    engine::Vector2Int GridOf(const GroundCell* cell) {
        const engine::Vector3 local = cell->transform->LocalPosition();
        return {engine::Mathf::RoundToInt(local.x / Region().cellSize), engine::Mathf::RoundToInt(local.z / Region().cellSize)};
    }

    std::vector<CellShot> CellShots() {
        std::vector<CellShot> shots;
        for (const GroundCell* cell : Cells()) {
            CellShot shot{GridOf(cell), cell->cellType, {}, cell->gameObject->ActiveSelf()};
            for (GroundCellPath path : GroundCellPathExtensions::AllPaths)
                shot.open[static_cast<std::size_t>(path)] = cell->IsPathOpen(path);
            shots.push_back(shot);
        }
        return shots;
    }

    std::vector<GroupShot> GroupShots() {
        std::vector<GroupShot> shots;
        for (const auto& record : Enemies().CreatedGroups())
            shots.push_back({record.cellIndex, record.group.enemyType, record.group.enemyCount,
                             record.group.formationType, record.isBoss, record.alreadyDefeated, record.centerOnCell});
        return shots;
    }

    /// The cell a world point lies on, or -1.
    int CellIndexAt(engine::Vector3 world) {
        for (const GroundCell* cell : Cells()) {
            const engine::Vector3 d = world - cell->transform->Position();
            const float half = Region().cellSize * 0.5f;
            if (d.x > -half && d.x <= half && d.z > -half && d.z <= half) return cell->cellIndex;
        }
        return -1;
    }

    /// The cells the build's prop sets stand on (they reserve them).
    std::set<int> PropSetCells() {
        std::set<int> cells;
        for (const PropSet* set : Region().PropSetsInScene()) cells.insert(CellIndexAt(set->transform->Position()));
        return cells;
    }

    /// Groups on each cell, by cell index.
    std::vector<int> GroupsPerCell() {
        std::vector<int> perCell(Cells().size(), 0);
        for (const auto& record : Enemies().CreatedGroups()) perCell.at(static_cast<std::size_t>(record.cellIndex))++;
        return perCell;
    }

    content::GameScene game;
};
