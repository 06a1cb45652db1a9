/*
 * Builds one level in a headless engine and writes what stands in it as a JSON object. Run
 * restarts a GameScene at the requested level and cell, then hands its region and enemy managers
 * to one helper per section. Cells, coins and prop sets are tied together by the grid coordinate
 * from GridOf, which turns a world position back into a cell index. Floats pass through Number so
 * that their text stays short. If the restart cell has no check point, nothing is written to out
 * and the status is EXIT_USAGE.
 */
#include "app/LevelDumpCommand.h"

#include "app/HeadlessEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "content/GameScene.h"
#include "content/EnemyTemplate.h"
#include "content/LayerCollisions.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Json.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/EnemyType.h"
#include "game/FormationType.h"
#include "game/GameOptions.h"
#include "level/CheckPointZone.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/GroundCellPathExtensions.h"
#include "level/PropSet.h"
#include "level/RemoteButton.h"
#include "level/RegionManager.h"
#include "util/AutoPooler.h"

namespace {

using engine::Json;

constexpr int EXIT_USAGE = 2;

/// The shortest decimal that reads back as the same float, as a JSON number: the float's own
/// digits rather than those of its double widening, and never a negative zero.
Json Number(float value) {
    // Negative zero compares equal to zero, so this assignment replaces it with the positive one;
    // otherwise the text would read "-0".
    if (value == 0.0f) value = 0.0f;
    char text[32];
    // to_chars writes no terminator, so one byte is held back for the '\0' that strtod needs. The
    // shortest form of a float is far below 31 characters, which is why the error can be ignored.
    auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
    (void)error;
    *end = '\0';
    // Reading the text back as a double keeps the short digits: 0.1f gives 0.1 here, while a plain
    // widening would give 0.10000000149011612.
    return std::strtod(text, nullptr);
}

Json Vector(engine::Vector3 v) {
    return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// The switch has no default, so a compiler can warn when a new path lacks a name. The return after
// it only serves values outside the enumeration.
const char* PathName(GroundCellPath path) {
    switch (path) {
    case GroundCellPath::Up: return "Up";
    case GroundCellPath::Down: return "Down";
    case GroundCellPath::Left: return "Left";
    case GroundCellPath::Right: return "Right";
    }
    return "Up";
}

const char* TypeName(GroundCellType type) {
    switch (type) {
    case GroundCellType::Empty: return "Empty";
    case GroundCellType::HasEnemies: return "HasEnemies";
    case GroundCellType::HasCoins: return "HasCoins";
    case GroundCellType::Reserved: return "Reserved";
    }
    return "Empty";
}

/// Grid coordinate of a world point: the cells' local positions are whole multiples of the
/// cell size under the holder.
std::pair<int, int> GridOf(const RegionManager& region, engine::Vector3 world) {
    // Only the holder's position is taken off, so this relies on a holder that is neither rotated
    // nor scaled. Rounding gives a point to the nearest cell centre, not just to an exact match:
    // with a cell size of 10 and the holder at x 5, a point at x 27 has local x 22, and 2.2 rounds
    // to column 2.
    const engine::Vector3 local = world - region.Holder()->Position();
    return {engine::Mathf::RoundToInt(local.x / region.cellSize), engine::Mathf::RoundToInt(local.z / region.cellSize)};
}

Json Cells(const RegionManager& region) {
    Json cells = Json::array();
    for (const GroundCell* cell : region.Cells()) {
        const auto [gx, gy] = GridOf(region, cell->transform->Position());
        Json open = Json::array();
        // Walking AllPaths rather than the cell's own data gives the open paths the same order in
        // every cell.
        for (GroundCellPath path : GroundCellPathExtensions::AllPaths)
            if (cell->IsPathOpen(path)) open.push_back(PathName(path));
        Json entry;
        entry["index"] = cell->cellIndex;
        entry["grid"] = Json::array({gx, gy});
        entry["position"] = Vector(cell->transform->Position());
        entry["type"] = TypeName(cell->cellType);
        // Cell 0 is where the path begins, so it gets null instead of a direction.
        entry["enterPath"] = cell->cellIndex == 0 ? Json(nullptr) : Json(PathName(cell->EnterPath()));
        entry["openPaths"] = std::move(open);
        entry["active"] = cell->gameObject->ActiveSelf();
        cells.push_back(std::move(entry));
    }
    return cells;
}

Json Groups(const EnemyManager& enemies) {
    Json groups = Json::array();
    for (const EnemyManager::GroupRecord& record : enemies.CreatedGroups()) {
        Json entry;
        entry["cellIndex"] = record.cellIndex;
        entry["type"] = ToString(record.group.enemyType);
        entry["count"] = record.group.enemyCount;
        entry["formation"] = ToString(record.group.formationType);
        // A group's enemies are elite when they stand in a rectangle or a triangle.
        entry["elite"] = record.group.formationType != FormationType::Circle;
        entry["boss"] = record.isBoss;
        entry["alreadyDefeated"] = record.alreadyDefeated;
        entry["center"] = Vector(record.centerOnCell);
        groups.push_back(std::move(entry));
    }
    return groups;
}

Json Enemies(const EnemyManager& enemies) {
    Json list = Json::array();
    for (const Enemy* enemy : enemies.CurrentEnemies()) {
        Json entry;
        entry["cellIndex"] = enemy->cellIndex;
        entry["type"] = ToString(enemy->enemyType);
        entry["elite"] = enemy->isElite;
        entry["boss"] = enemy->isBoss;
        entry["position"] = Vector(enemy->transform->Position());
        entry["attackLevel"] = enemy->attackLevel;
        entry["defenseLevel"] = enemy->defenseLevel;
        entry["colorIndex"] = enemy->colorIndex;
        entry["coinDropCount"] = enemy->CoinDropCount();
        list.push_back(std::move(entry));
    }
    return list;
}

/// The coins lying in the scene, by cell and then from the cell's lower left: which pooled copy
/// holds which coin depends on the pool's history, so the copies' order is not printed.
Json Coins(const RegionManager& region) {
    // Index from grid coordinate to cell, since a coin is looked up by where it lies. Should two
    // cells share a coordinate, the later one wins.
    std::map<std::pair<int, int>, int> cellAt;
    for (const GroundCell* cell : region.Cells()) cellAt[GridOf(region, cell->transform->Position())] = cell->cellIndex;
    struct Placed {
        int cellIndex;
        engine::Vector3 position;
    };
    std::vector<Placed> coins;
    for (const engine::GameObject* root : engine::Scene::Active()->Roots()) {
        // Inactive copies and those already being destroyed are not part of the level. Only root
        // objects are examined, so a coin parented under another object would not be listed.
        if (!root->ActiveSelf() || root->IsDestroying() || !root->GetComponent<Coin>()) continue;
        const engine::Vector3 position = root->transform->Position();
        const auto found = cellAt.find(GridOf(region, position));
        // A coin over no known cell is kept with index -1, which also sorts it ahead of the rest.
        coins.push_back({found == cellAt.end() ? -1 : found->second, position});
    }
    // Order is by cell, then z, then x. Within one cell, a coin at x 5, z 1 therefore comes before
    // one at x 0, z 2.
    std::sort(coins.begin(), coins.end(), [](const Placed& a, const Placed& b) {
        if (a.cellIndex != b.cellIndex) return a.cellIndex < b.cellIndex;
        if (a.position.z != b.position.z) return a.position.z < b.position.z;
        return a.position.x < b.position.x;
    });
    Json list = Json::array();
    for (const Placed& coin : coins) {
        Json entry;
        entry["cellIndex"] = coin.cellIndex;
        entry["position"] = Vector(coin.position);
        list.push_back(std::move(entry));
    }
    return list;
}

// Every value but OnEnemy prints as BeforeEnemy, so a third prop set type would need its own
// branch here.
const char* PropSetTypeName(PropSetType type) {
    return type == PropSetType::OnEnemy ? "OnEnemy" : "BeforeEnemy";
}

const char* RotationTypeName(PropSetRotationType type) {
    switch (type) {
    case PropSetRotationType::SameAsEnter: return "SameAsEnter";
    case PropSetRotationType::RandomRotate90: return "RandomRotate90";
    case PropSetRotationType::LeftOrRightOnly: return "LeftOrRightOnly";
    }
    return "SameAsEnter";
}

/// The prop sets in the order they were placed, each with the cell it stands on and, for a
/// remote-responding one, the cell of its button.
Json PropSets(const RegionManager& region) {
    std::map<std::pair<int, int>, int> cellAt;
    for (const GroundCell* cell : region.Cells()) cellAt[GridOf(region, cell->transform->Position())] = cell->cellIndex;
    // Serves both the set and its button; -1 means the position is over no cell.
    auto cellOf = [&](engine::Vector3 position) {
        const auto found = cellAt.find(GridOf(region, position));
        return found == cellAt.end() ? -1 : found->second;
    };
    Json list = Json::array();
    for (const PropSet* set : region.PropSetsInScene()) {
        Json entry;
        entry["name"] = set->gameObject->Name();
        entry["cellIndex"] = cellOf(set->transform->Position());
        entry["type"] = PropSetTypeName(set->propSetType);
        entry["adjustedLevel"] = set->AdjustedLevel();
        entry["rotationType"] = RotationTypeName(set->rotationType);
        // The remainder is taken after rounding because 359.7 rounds to 360, which must print as
        // 0.
        entry["yaw"] = engine::Mathf::RoundToInt(set->transform->EulerAngles().y) % 360;
        entry["remoteResponding"] = set->remoteResponding;
        const RemoteButton* button = set->Button();
        // Null means the set has no button, whereas -1 would mean a button that stands off the
        // cells.
        entry["buttonCellIndex"] = button ? Json(cellOf(button->transform->Position())) : Json(nullptr);
        entry["active"] = set->gameObject->ActiveSelf();
        list.push_back(std::move(entry));
    }
    return list;
}

// Takes the region as non-const because the targets are created on request, then read back. Value,
// angle, distance and duration sit in parallel lists, so index i must refer to the same target in
// all four.
Json RewardTargets(RegionManager& region, int level) {
    // Seeds itself with the level and puts the generator back, so nothing above changes.
    region.CreateRewardTargets(level);
    Json list = Json::array();
    const auto& values = region.TargetValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        Json entry;
        entry["value"] = values[i];
        entry["angle"] = Number(region.TargetAngles()[i]);
        entry["distance"] = Number(region.TargetDistances()[i]);
        entry["duration"] = Number(region.TargetDurations()[i]);
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

int LevelDumpCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    // A headless engine, joined as the game's own loop joins it.
    HeadlessEngine engine;

    int status = 0;
    {
        // The inner block destroys the scene before Run returns its status and while the engine is
        // still alive.
        content::GameScene game;
        // Set ahead of RestartLevel, so the option is in place when the level is built.
        game.gameOptions->useCheckPoints = options.useCheckPoints;
        game.RestartLevel(options.level, options.checkPointCellIndex);
        RegionManager& region = *game.regionManager;
        EnemyManager& enemies = *game.enemyManager;

        // Checked only after the build, because the check points are looked up in the finished
        // region.
        if (!region.GetCheckPointAtCellIndex(options.checkPointCellIndex)) {
            err << "spinbrawl: level " << options.level << " has no check point on cell "
                << options.checkPointCellIndex << "; " << CommandLine::UsageLine() << "\n";
            status = EXIT_USAGE;
        } else {
            Json dump;
            dump["level"] = options.level;
            dump["tier"] = game.levelInfo.tier;
            dump["checkPointCellIndex"] = options.checkPointCellIndex;
            dump["useCheckPoints"] = options.useCheckPoints;
            dump["cellSize"] = Number(region.cellSize);
            dump["cells"] = Cells(region);
            // Always true when the restart cell is 0, as the check above has already found that
            // zone; for a later restart cell it is a real question.
            dump["startPoint"] = region.GetCheckPointAtCellIndex(0) != nullptr;
            Json checkPoints = Json::array();
            // Cell 0 is left out because startPoint reports it. Zones on cells 0, 4 and 8 give a
            // true startPoint and two entries, 4 and 8.
            for (const CheckPointZone* zone : region.CheckPointZones())
                if (zone->cellIndex > 0) checkPoints.push_back(Json{{"cellIndex", zone->cellIndex}});
            dump["checkPoints"] = std::move(checkPoints);
            dump["groups"] = Groups(enemies);
            dump["enemies"] = Enemies(enemies);
            dump["coins"] = Coins(region);
            dump["propSets"] = PropSets(region);
            dump["rewardTargets"] = RewardTargets(region, options.level);
            dump["totalEnemyCount"] = enemies.TotalEnemyCount();
            dump["defeatedEnemyCount"] = enemies.defeatedEnemyCount;
            // Both forms hold the same data; the json option changes only the layout.
            out << (options.json ? dump.dump() : dump.dump(2)) << "\n";
        }
    }
    return status;
}
