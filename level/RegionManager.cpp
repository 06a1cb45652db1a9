#include "level/RegionManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"
#include "level/CheckPointZone.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/GroundCellPathExtensions.h"
#include "level/GroundCellType.h"
#include "level/MovementBlocker.h"
#include "presentation/EnvironmentConfig.h"
#include "util/AutoPooler.h"

namespace {

// Level length L, in cells between the start cell and the boss cell.
constexpr int NOVICE_LEVEL_LENGTH_BASE = 6;
constexpr int EASY_MIN_LEVEL_LENGTH = 8;
constexpr int EASY_MAX_LEVEL_LENGTH = 20; ///< excluded
constexpr int HARD_MIN_LEVEL_LENGTH = 10;
constexpr int HARD_MAX_LEVEL_LOOP = 20;   ///< the hard band's upper bound cycles over this many levels
constexpr int HARD_MAX_LEVEL_LENGTH_BASE = 24;
/// Cells of the longest chain: a length of 63 (r = 42 in the hard band) plus the start and boss cells.
constexpr std::size_t LONGEST_CHAIN = 65;
/// Check points of the longest chain, plus the start zone.
constexpr std::size_t MOST_ZONES = 6;
constexpr int CHEST_POOL_SIZE = 3;
/// Seconds before the entrance gate starts sliding away.
constexpr float LEVEL_ENTRANCE_MOVE_DELAY = 0.1f;
/// The level's first populated cell; cells 1 and 2 stay empty as a run-up.
constexpr int FIRST_POPULATED_CELL = 3;
/// Below this level a cell holds at most one group.
constexpr int MULTI_SLOT_LEVEL = 3;

} // namespace

RegionManager::RegionManager() = default;

RegionManager::~RegionManager() {
    if (Chest::chestPool == _chestPool.get()) Chest::chestPool = nullptr;
}

void RegionManager::Init() {
    _cells.clear();
    _slotsToUse.clear();
    _checkPointZones.clear();
    // Room for the longest chain and its zones, so that rebuilds do not grow these lists.
    _cells.reserve(LONGEST_CHAIN);
    _slotsToUse.reserve(4);
    _checkPointZones.reserve(MOST_ZONES);

    const float u = cellSize / 6.0f;
    const float h = u * 0.5f;
    auto slot = [this](SlotOnGroundCell s) -> engine::Vector3& { return _slotBasePositions[static_cast<std::size_t>(s)]; };
    slot(SlotOnGroundCell::Center) = {h, 0.0f, h};
    slot(SlotOnGroundCell::Top) = {h, 0.0f, u};
    slot(SlotOnGroundCell::Bottom) = {h, 0.0f, -u};
    slot(SlotOnGroundCell::Left) = {-u, 0.0f, h};
    slot(SlotOnGroundCell::Right) = {u, 0.0f, h};
    slot(SlotOnGroundCell::TopLeft) = {-u, 0.0f, u};
    slot(SlotOnGroundCell::TopRight) = {u, 0.0f, u};
    slot(SlotOnGroundCell::BottomLeft) = {-u, 0.0f, -u};
    slot(SlotOnGroundCell::BottomRight) = {u, 0.0f, -u};

    // The lists are shuffled under their own fixed seed, so their order is the same on every run
    // and no level's draws depend on when Init ran.
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(GameOptions::RANDOM_SEED);
    _defaultSlotList.Clear();
    _defaultSlotList.Add(1, 5);
    _defaultSlotList.Add(0, 8);
    _defaultSlotList.Add(2, 3);
    _defaultSlotList.Add(3, 2);
    _defaultSlotList.Add(4, 1);
    _defaultSlotList.Sort();
    _neverZeroSlotList.Clear();
    _neverZeroSlotList.Add(1, 8);
    _neverZeroSlotList.Add(2, 6);
    _neverZeroSlotList.Add(3, 4);
    _neverZeroSlotList.Add(4, 2);
    _neverZeroSlotList.Sort();
    engine::Random::SetState(saved);

    if (!_chestPool) {
        _chestPool = std::make_unique<Velto::Pooling::AutoPooler>(chestTemplate, CHEST_POOL_SIZE);
        Chest::chestPool = _chestPool.get();
    }
}

void RegionManager::ClearRegions() {
    if (_holder) {
        engine::Destroy(_holder->gameObject);
        _holder = nullptr;
    }
    _cells.clear();
    _checkPointZones.clear();
    if (_waterExtras) {
        engine::Destroy(_waterExtras->gameObject);
        _waterExtras = nullptr;
    }
    ClearPropSets();
    // A chest still spraying would put its coins into the next build.
    StopAllRoutines();
    // A restart during the reward game must not leave its targets, ball and arena behind.
    RemoveRewardGame();
    if (Coin::coinPool) Coin::coinPool->FreeAll();
    if (_levelExit) {
        engine::Destroy(_levelExit);
        _levelExit = nullptr;
    }
    if (Chest::chestPool) Chest::chestPool->FreeAll();
}

void RegionManager::BuildRegions(EnemyManager* enemyManager, const EnvironmentConfig& environment, int level,
                                 int checkPointCellIndex, bool useCheckPoints) {
    if (!_holder) _holder = engine::GameObject::Create("Ground")->transform;
    BuildCells(level, checkPointCellIndex);
    if (checkPointCellIndex == 0) CreateStartPoint();
    if (useCheckPoints) PlaceCheckPoints();
    PopulateCells(enemyManager, level, checkPointCellIndex);
    PlaceEnvironmentExtras(environment);
    PlacePropSets(level);
}

void RegionManager::BuildCells(int level, int checkPointCellIndex) {
    int length = 0;
    if (level < GameOptions::EASY_LEVEL_START_NUMBER) {
        length = engine::Mathf::RoundToInt(static_cast<float>(level) * GameOptions::LEVEL_LENGTH_MULTIPLIER) +
                 NOVICE_LEVEL_LENGTH_BASE;
    } else if (level < GameOptions::HARD_LEVEL_START_NUMBER) {
        const int r = engine::Random::Range(EASY_MIN_LEVEL_LENGTH, EASY_MAX_LEVEL_LENGTH);
        length = engine::Mathf::RoundToInt(static_cast<float>(r) * GameOptions::LEVEL_LENGTH_MULTIPLIER);
    } else {
        const int upper = (level - GameOptions::HARD_LEVEL_START_NUMBER) % HARD_MAX_LEVEL_LOOP + HARD_MAX_LEVEL_LENGTH_BASE;
        const int r = engine::Random::Range(HARD_MIN_LEVEL_LENGTH, upper);
        length = engine::Mathf::RoundToInt(static_cast<float>(r) * GameOptions::LEVEL_LENGTH_MULTIPLIER);
    }

    const int count = length + 2;
    engine::Vector2Int coordinate{0, 0};
    GroundCellPath enterSide = GroundCellPath::Down;
    GroundCellPath previousEnterSide = GroundCellPath::Down;
    int minX = 0;
    int maxX = 0;
    for (int i = 0; i < count; ++i) {
        GroundCell* cell = CreateGroundCell(coordinate);
        minX = std::min(minX, coordinate.x);
        maxX = std::max(maxX, coordinate.x);
        if (i > 0) cell->SetAsEnterPath(enterSide);
        if (i < count - 1) {
            // Two straight cells from the start, and the boss cell straight above its predecessor.
            const GroundCellPath exitSide = (i <= 1 || i == count - 2) ? GroundCellPath::Up
                                                                        : cell->PickOnePathClosed(previousEnterSide);
            cell->MarkPathOpen(exitSide);
            coordinate += GroundCellPathExtensions::ToVector2Int(exitSide);
            previousEnterSide = enterSide;
            enterSide = GroundCellPathExtensions::Reversed(exitSide);
        }
        if (i < checkPointCellIndex) {
            cell->gameObject->SetActive(false);
        } else if (i == checkPointCellIndex) {
            // The restart cell is walled behind, so the hero cannot walk back onto hidden cells.
            // The start cell was entered from below, which is already walled.
            cell->MarkPathClosed(i > 0 ? cell->EnterPath() : GroundCellPath::Down);
        }
    }

    const int middle = static_cast<int>(std::floor(static_cast<float>(maxX - minX) * 0.5f + static_cast<float>(minX)));
    engine::Vector3 holderPosition = _holder->Position();
    holderPosition.x = static_cast<float>(-middle) * cellSize;
    _holder->SetPosition(holderPosition);
}

GroundCell* RegionManager::CreateGroundCell(engine::Vector2Int coordinate) {
    engine::GameObject* object = engine::Instantiate(groundCellTemplate, _holder);
    object->transform->SetLocalPosition(
        {static_cast<float>(coordinate.x) * cellSize, 0.0f, static_cast<float>(coordinate.y) * cellSize});
    object->SetName("Ground Cell " + std::to_string(_cells.size()));
    GroundCell* cell = object->GetComponent<GroundCell>();
    cell->cellIndex = static_cast<int>(_cells.size());
    cell->cellType = GroundCellType::Empty;
    _cells.push_back(cell);
    return cell;
}

void RegionManager::CreateStartPoint() {
    GroundCell* first = _cells.front();
    engine::GameObject* object = engine::Instantiate(startPointTemplate, first->transform);
    if (auto* zone = object->GetComponentInChildren<CheckPointZone>(true)) {
        zone->cellIndex = 0;
        _checkPointZones.push_back(zone);
    }
    first->cellType = GroundCellType::Reserved;
}

void RegionManager::PlaceCheckPoints() {
    // Each check point has one quiet cell before it and two after it.
    const int count = static_cast<int>(_cells.size());
    for (int k = 0; k < CheckPointCount(count); ++k) {
        const auto j = static_cast<std::size_t>(CheckPointCell(count, k));
        _cells[j - 1]->cellType = GroundCellType::Reserved;
        CreateCheckPoint(_cells[j]);
        _cells[j + 1]->cellType = GroundCellType::Reserved;
        _cells[j + 2]->cellType = GroundCellType::Reserved;
    }
}

void RegionManager::CreateCheckPoint(GroundCell* cell) {
    // A hidden cell before the restart point gets no zone but stays reserved, so that the cells
    // after it are populated exactly as in a build from the start.
    if (cell->gameObject->ActiveSelf()) {
        engine::GameObject* object = engine::Instantiate(checkPointTemplate, cell->transform);
        if (auto* zone = object->GetComponentInChildren<CheckPointZone>(true)) {
            zone->cellIndex = cell->cellIndex;
            _checkPointZones.push_back(zone);
        }
    }
    cell->cellType = GroundCellType::Reserved;
}

void RegionManager::PopulateCells(EnemyManager* enemyManager, int level, int checkPointCellIndex) {
    const int count = static_cast<int>(_cells.size());
    _cells[1]->cellType = GroundCellType::Empty;
    _cells[2]->cellType = GroundCellType::Empty;
    _enemySlotCount = 0;
    _notEnemySlotCount = 0;
    _previousCellSlotCount = 0;
    _coinPadding = cellSize / 10.0f;
    _slotSizeUnit = cellSize / GameOptions::SLOT_UNITS_ON_CELL;
    for (int i = FIRST_POPULATED_CELL; i <= count - 3; ++i)
        PopulateCell(enemyManager, _cells[static_cast<std::size_t>(i)], level, i < checkPointCellIndex);
    _cells[static_cast<std::size_t>(count - 2)]->cellType = GroundCellType::Reserved; // quiet before the boss
    PopulateBoss(enemyManager, _cells.back());
}

void RegionManager::PopulateCell(EnemyManager* enemyManager, GroundCell* cell, int level, bool alreadyDefeated) {
    if (cell->cellType == GroundCellType::Reserved) return;
    int slotCount = _previousCellSlotCount != 0 ? _defaultSlotList.GetNext() : _neverZeroSlotList.GetNext();
    _slotsToUse.clear();
    if (level < MULTI_SLOT_LEVEL && slotCount > 1) slotCount = 1;
    _previousCellSlotCount = slotCount;

    using S = SlotOnGroundCell;
    switch (slotCount) {
    case 0: cell->cellType = GroundCellType::Empty; return;
    case 1: _slotsToUse.push_back(S::Center); break;
    case 2:
        if (engine::Random::Range(0, 2) == 1) _slotsToUse.insert(_slotsToUse.end(), {S::Top, S::Bottom});
        else _slotsToUse.insert(_slotsToUse.end(), {S::Left, S::Right});
        break;
    case 3:
        // A triangle pointing up, down, left or right.
        switch (engine::Random::Range(0, 4)) {
        case 0: _slotsToUse.insert(_slotsToUse.end(), {S::Top, S::BottomLeft, S::BottomRight}); break;
        case 1: _slotsToUse.insert(_slotsToUse.end(), {S::Bottom, S::TopLeft, S::TopRight}); break;
        case 2: _slotsToUse.insert(_slotsToUse.end(), {S::Left, S::TopRight, S::BottomRight}); break;
        default: _slotsToUse.insert(_slotsToUse.end(), {S::Right, S::TopLeft, S::BottomLeft}); break;
        }
        break;
    default: _slotsToUse.insert(_slotsToUse.end(), {S::TopLeft, S::TopRight, S::BottomLeft, S::BottomRight}); break;
    }

    if (level == 1) {
        cell->cellType = GroundCellType::HasEnemies;
        for (SlotOnGroundCell slot : _slotsToUse)
            enemyManager->CreateEnemyGroup(cell, PositionForSlot(slot), alreadyDefeated, false);
        return;
    }

    // The more enemy cells a level has had, the likelier a coin cell, up to one in two; the first
    // populated cell always holds enemies.
    const float v = engine::Random::Value();
    const float e = static_cast<float>(_enemySlotCount);
    const float n = static_cast<float>(_notEnemySlotCount);
    if (v < e * 0.5f / (e + n + 4.0f)) {
        cell->cellType = GroundCellType::HasCoins;
        for (SlotOnGroundCell slot : _slotsToUse) CreateCoinGroup(cell, slot);
        ++_notEnemySlotCount;
    } else {
        cell->cellType = GroundCellType::HasEnemies;
        for (SlotOnGroundCell slot : _slotsToUse)
            enemyManager->CreateEnemyGroup(cell, PositionForSlot(slot), alreadyDefeated, false);
        ++_enemySlotCount;
    }
}

void RegionManager::PopulateBoss(EnemyManager* enemyManager, GroundCell* cell) {
    cell->cellType = GroundCellType::Reserved;
    enemyManager->CreateEnemyGroup(cell, engine::Vector3::Zero(), false, true);
}

engine::Vector3 RegionManager::PositionForSlot(SlotOnGroundCell slot) {
    engine::Vector3 position = _slotBasePositions[static_cast<std::size_t>(slot)];
    switch (slot) {
    case SlotOnGroundCell::Center:
        position.x *= engine::Random::Range(-1.0f, 1.0f);
        position.z *= engine::Random::Range(-1.0f, 1.0f);
        break;
    case SlotOnGroundCell::Top:
    case SlotOnGroundCell::Bottom: position.x *= engine::Random::Range(-1.0f, 1.0f); break;
    case SlotOnGroundCell::Left:
    case SlotOnGroundCell::Right: position.z *= engine::Random::Range(-1.0f, 1.0f); break;
    default: break;
    }
    return position;
}

void RegionManager::PlaceEnvironmentExtras(const EnvironmentConfig& environment) {
    if (!environment.water.enabled) return;
    if (!_waterExtras) _waterExtras = engine::GameObject::Create("Water Extras")->transform;
    for (GroundCell* cell : _cells) CreateWaveObjects(cell);
    // Stands for the last cell's Down side, open during the level and walled for the reward game.
    GroundCell* last = LastCell();
    engine::GameObject* spare = engine::Instantiate(waveTemplates[0], _waterExtras);
    spare->transform->SetPosition(last->transform->Position() + spare->transform->LocalPosition());
    spare->SetActive(false);
    engine::Vector3 position = _waterExtras->Position();
    position.y = environment.water.offsetY;
    _waterExtras->SetPosition(position);
}

void RegionManager::CreateWaveObjects(GroundCell* cell) {
    static constexpr std::array<GroundCellPath, 3> WAVE_SIDES{GroundCellPath::Down, GroundCellPath::Left,
                                                              GroundCellPath::Right};
    const engine::Vector3 cellPosition = cell->transform->Position();
    for (std::size_t i = 0; i < WAVE_SIDES.size(); ++i) {
        if (!cell->IsPathClosed(WAVE_SIDES[i])) continue;
        engine::GameObject* wave = engine::Instantiate(waveTemplates[i], _waterExtras);
        wave->transform->SetPosition(cellPosition + wave->transform->LocalPosition());
    }
}

CheckPointZone* RegionManager::GetCheckPointAtCellIndex(int index) const {
    for (CheckPointZone* zone : _checkPointZones)
        if (zone->cellIndex == index) return zone;
    return nullptr;
}

void RegionManager::CloseLastRegion() {
    GroundCell* last = LastCell();
    if (!last) return;
    for (GroundCell* cell : _cells)
        if (cell != last) cell->gameObject->SetActive(false);
    last->MarkPathClosed(GroundCellPath::Down);
    ProcessLastCellExtras();
}

void RegionManager::ProcessLastCellExtras() {
    if (!_waterExtras) return;
    const auto& waves = _waterExtras->Children();
    for (engine::Transform* wave : waves) wave->gameObject->SetActive(false);
    // The last cell's Left and Right waves and the spare Down wave were placed last.
    const std::size_t first = waves.size() >= 3 ? waves.size() - 3 : 0;
    for (std::size_t i = first; i < waves.size(); ++i) waves[i]->gameObject->SetActive(true);
}

void RegionManager::ShowLevelEntrance() {
    if (_cells.empty()) return;
    engine::GameObject* gate = engine::Instantiate(levelEntranceTemplate);
    engine::Vector3 position = _cells.front()->transform->Position();
    position.z -= cellSize * GameOptions::LEVEL_ENTRANCE_OFFSET_SCALE;
    gate->transform->SetPosition(position);
    engine::Tween::MoveZ(gate->transform, -GameOptions::LEVEL_ENTRANCE_MOVE_DISTANCE,
                         GameOptions::LEVEL_EXTRANCE_MOVE_DURATION)
        .SetRelative()
        .SetDelay(LEVEL_ENTRANCE_MOVE_DELAY)
        .SetEase(engine::Ease::InSine)
        .OnComplete([gate] { engine::Destroy(gate); });
}

void RegionManager::ShowLevelExit() {
    GroundCell* last = LastCell();
    if (!last) return;
    if (!_levelExit) _levelExit = engine::Instantiate(levelExitTemplate);
    const engine::Vector3 cellPosition = last->transform->Position();
    const float z = cellPosition.z + cellSize * GameOptions::LEVEL_ENTRANCE_OFFSET_SCALE; // the upper edge
    _levelExit->transform->SetPosition({cellPosition.x, cellPosition.y, z + GameOptions::LEVEL_EXIT_MOVE_DISTANCE});
    engine::Tween::MoveZ(_levelExit->transform, z, GameOptions::LEVEL_EXIT_MOVE_DURATION)
        .SetDelay(GameOptions::LEVEL_EXIT_MOVE_DELAY)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this] { OnLevelExitShowComplete(); });
}

void RegionManager::OnLevelExitShowComplete() {
    GroundCell* last = LastCell();
    if (!last) return;
    // A deactivated trigger reports no exit, so the hero would otherwise stay fenced by the wall.
    engine::GameObject* wall = last->paths[static_cast<std::size_t>(GroundCellPath::Up)];
    if (player && wall)
        if (auto* blocker = wall->GetComponent<MovementBlocker>()) player->RemoveBlocker(blocker);
    last->MarkPathOpen(GroundCellPath::Up);
}
