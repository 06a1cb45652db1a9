/*
 * Builds and tracks a level's enemies. UpdateWithLevel sets the weighted kinds and attacker quotas
 * that later calls read, so it comes before CreateEnemyGroup, which draws a group, picks a gap,
 * lays out positions and spawns an enemy at each. Live enemies go into _enemies; DefeatEnemy moves
 * one from that list to the defeat count, and ForgetEnemy drops it from the attack slots as well.
 * FixedUpdate looks at intervals for enemies below the ground. Materials come from one cache keyed
 * by text, filled on first request or in advance by PrepareEnemyMaterials.
 */
#include "actors/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/Enemy.h"
#include "actors/EnemyAlert.h"
#include "actors/Follower.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/GroundCell.h"
#include "presentation/ColorTools.h"

namespace {

using engine::Vector3;

struct BossGroup {
    int count;
    EnemyType type;
};

/// The boss group of levels 1 to 30, by level - 1; every boss group stands in a circle.
constexpr BossGroup BOSS_GROUPS[30] = {
    {5, EnemyType::BasicMelee},     {1, EnemyType::Big},           {10, EnemyType::BasicRanged},
    {3, EnemyType::Big},            {5, EnemyType::FastMelee},     {3, EnemyType::Big},
    {10, EnemyType::FastMelee},     {5, EnemyType::BasicMelee},    {10, EnemyType::BasicMelee},
    {1, EnemyType::Giant},          {10, EnemyType::Big},          {1, EnemyType::Giant},
    {5, EnemyType::BasicRanged},    {10, EnemyType::BasicRanged},  {1, EnemyType::Rapid},
    {10, EnemyType::Big},           {1, EnemyType::Giant},         {1, EnemyType::SpecialRanged},
    {10, EnemyType::FastMelee},     {1, EnemyType::SpecialMelee},  {1, EnemyType::Giant},
    {1, EnemyType::Rapid},          {3, EnemyType::SpecialRanged}, {10, EnemyType::BasicMelee},
    {3, EnemyType::SpecialMelee},   {10, EnemyType::BasicRanged},  {10, EnemyType::FastMelee},
    {2, EnemyType::Giant},          {3, EnemyType::Rapid},         {1, EnemyType::Titan},
};
// Must match the length of BOSS_GROUPS, as it bounds the index into it. DeterminEnemyGroup also
// uses it as the last level at which an ordinary Giant comes alone.
constexpr int BOSS_TABLE_LEVELS = 30;

/// Squared distance on the ground plane and in height alike, world units squared.
float SqrDistance(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }

// Erases the first match and keeps the rest in order, which CurrentEnemies promises. An absent
// enemy is no error: ForgetEnemy may run after DefeatEnemy has already taken it out.
void RemoveOne(std::vector<Enemy*>& list, Enemy* enemy) {
    auto it = std::find(list.begin(), list.end(), enemy);
    if (it != list.end()) list.erase(it);
}

} // namespace

EnemyManager::EnemyManager()
    : _matColor01Id(engine::Shader::PropertyToID("_Color01")),
      _matColor02Id(engine::Shader::PropertyToID("_Color02")),
      _matColor03Id(engine::Shader::PropertyToID("_Color03")),
      _gyroMatColorId(engine::Shader::PropertyToID("_Color")) {
    Init();
}

EnemyManager::~EnemyManager() = default;

void EnemyManager::Init() {
    _groupPositions.clear();
    _groupPositions.reserve(GROUP_POSITION_CAPACITY);
    _enemies.clear();
    _enemies.reserve(ENEMY_CAPACITY);
    _groups.clear();
    _groups.reserve(GROUP_RECORD_CAPACITY);
    _meleeAttackers.clear();
    _rangedAttackers.clear();
    _meleeAttackers.reserve(8);
    _rangedAttackers.reserve(8);
}

// Leaves _enemies as it is, so enemies of the level before must be cleared first or they count
// towards this one. The defeat count is zeroed here because already defeated groups add to it
// while the level is built.
void EnemyManager::UpdateWithLevel(int level, int tier) {
    _level = level;
    _tier = tier;
    UdpateEnemyTypeWeightedList(level);
    UpdateAttackerQuota(level);
    defeatedEnemyCount = 0;
    _meleeAttackers.clear();
    _rangedAttackers.clear();
    _groups.clear();
    _fallOffCheckWait = 0.0f; // each level looks at the same steps, whatever was played before
}

// Rebuilds the list from nothing for each level. Below level 4 it holds BasicMelee alone and needs
// no sorting. Level 12, for example, gets BasicMelee 16, BasicRanged 16, Big 8 and FastMelee 8,
// and stops at Giant, which waits for level 16.
void EnemyManager::UdpateEnemyTypeWeightedList(int level) {
    _typeWeightedList.Clear();
    _typeWeightedList.Add(EnemyType::BasicMelee, 16);
    if (level < 4) return;
    _typeWeightedList.Add(EnemyType::BasicRanged, level >= 9 ? 16 : 8);
    if (level >= 6) {
        _typeWeightedList.Add(EnemyType::Big, 8);
        // Each later kind joins only once the one before it has.
        struct Step {
            int fromLevel;
            EnemyType type;
            int weight;
        };
        static constexpr Step STEPS[] = {
            {11, EnemyType::FastMelee, 8},     {16, EnemyType::Giant, 4}, {26, EnemyType::SpecialMelee, 4},
            {31, EnemyType::SpecialRanged, 4}, {36, EnemyType::Rapid, 2}, {41, EnemyType::Titan, 2},
        };
        for (const Step& step : STEPS) {
            // Stopping at the first step not yet reached is right only while STEPS stays in
            // ascending order of fromLevel.
            if (level < step.fromLevel) break;
            _typeWeightedList.Add(step.type, step.weight);
        }
    }
    _typeWeightedList.Sort();
}

void EnemyManager::UpdateAttackerQuota(int level) {
    const int quota = level <= 10 ? 1 : (level <= 25 ? 2 : 3);
    _meleeAttackerQuota = quota;
    _rangedAttackerQuota = quota;
}

// Sets a formation only for the three small kinds of an ordinary group; all others keep the
// default of EnemyGroupData. Though const, it advances the shared random generator, and the number
// of draws depends on the branch taken.
EnemyGroupData EnemyManager::DeterminEnemyGroup(bool isBoss) const {
    EnemyGroupData data;
    if (isBoss) {
        // Table levels make no draw at all: level 7 reads entry 6, ten FastMelee. Levels outside 1
        // to 30 fall through to a random kind.
        if (_level >= 1 && _level <= BOSS_TABLE_LEVELS) {
            const BossGroup& boss = BOSS_GROUPS[_level - 1];
            data.enemyType = boss.type;
            data.enemyCount = boss.count;
            return data;
        }
        // Relies on Range leaving out its upper bound, since TotalCount is no kind of enemy.
        data.enemyType = static_cast<EnemyType>(engine::Random::Range(0, static_cast<int>(EnemyType::TotalCount)));
        switch (data.enemyType) {
        case EnemyType::BasicMelee:
        case EnemyType::BasicRanged:
        case EnemyType::Big:
        case EnemyType::FastMelee: data.enemyCount = 10; break;
        case EnemyType::Rapid:
        case EnemyType::SpecialMelee: data.enemyCount = engine::Random::Value() < 0.25f ? 1 : 3; break;
        case EnemyType::SpecialRanged:
        case EnemyType::Giant: data.enemyCount = engine::Random::Value() < 0.25f ? 1 : 2; break;
        case EnemyType::Titan: data.enemyCount = engine::Random::Value() < 0.1f ? 2 : 1; break;
        case EnemyType::TotalCount: break;
        }
        return data;
    }

    data.enemyType = _typeWeightedList.GetNext();
    switch (data.enemyType) {
    case EnemyType::Big: data.enemyCount = engine::Random::Range(1, 5); break;
    case EnemyType::Rapid:
    case EnemyType::Titan: data.enemyCount = 1; break;
    // Up to level 30 the count is fixed and costs no draw; later levels spend one on it.
    case EnemyType::Giant: data.enemyCount = _level <= BOSS_TABLE_LEVELS ? 1 : engine::Random::Range(1, 4); break;
    case EnemyType::SpecialRanged:
    case EnemyType::SpecialMelee: data.enemyCount = engine::Random::Range(1, 4); break;
    case EnemyType::BasicMelee:
    case EnemyType::BasicRanged:
    case EnemyType::FastMelee: {
        data.enemyCount = engine::Random::Range(5, 11);
        // Drawn after the count, and that order belongs to the seeded sequence: swapping the two
        // would change the groups a seed gives. A quarter of the range gives a rectangle, the next
        // quarter a triangle, and the upper half keeps the default.
        const float v = engine::Random::Value();
        if (v < 0.25f)
            data.formationType = FormationType::Rectangle;
        else if (v < 0.5f)
            data.formationType = FormationType::Triangle;
        break;
    }
    case EnemyType::TotalCount: break;
    }
    return data;
}

// Picks the gap by size, in steps that differ by formation: a rectangle of 10 takes the minimum
// gap, one of 5 to 9 the normal gap and a smaller one the maximum. For a triangle the normal gap
// covers 4 to 6, the sizes laid out in three rows.
float EnemyManager::GapForFormation(FormationType formation, int count) {
    switch (formation) {
    case FormationType::Rectangle:
        if (count > 9) return GameOptions::ENEMY_FORM_RECT_MIN_GAP;
        if (count >= 5) return GameOptions::ENEMY_FORM_NORMAL_GAP;
        return GameOptions::ENEMY_FORM_RECT_MAX_GAP;
    case FormationType::Triangle:
        if (count > 6) return GameOptions::ENEMY_FORM_TRIANGLE_MIN_GAP;
        if (count >= 4) return GameOptions::ENEMY_FORM_NORMAL_GAP;
        return GameOptions::ENEMY_FORM_TRIANGLE_MAX_GAP;
    case FormationType::Circle: break;
    }
    // For a circle this serves as the radius, whatever the count, so enemies in a bigger group
    // stand closer together along the ring.
    return GameOptions::ENEMY_FORM_CIRCLE_GAP;
}

// Fills and returns _groupPositions, so a caller must finish with one result before asking for
// another. Only a circle of two or more draws from the random generator.
const std::vector<Vector3>& EnemyManager::GetPositionsForFormation(FormationType formation, int positionCount,
                                                                   float gapSize) {
    _groupPositions.clear();
    const float g = gapSize;
    // A lone enemy stands on the centre itself, whatever the formation, and no angle is drawn for
    // it.
    if (positionCount == 1) {
        _groupPositions.push_back(Vector3::Zero());
        return _groupPositions;
    }
    if (positionCount < 1) return _groupPositions;

    switch (formation) {
    case FormationType::Circle: {
        // One draw turns the whole ring by up to half a turn, and the enemies are spread evenly
        // from there. With three enemies and v = 0.5 the angles are 90, 210 and 330 degrees.
        const float v = engine::Random::Value();
        const float step = 360.0f / static_cast<float>(positionCount);
        for (int i = 0; i < positionCount; ++i) {
            const float angle = v * 180.0f + step * static_cast<float>(i);
            _groupPositions.push_back(engine::Quaternion::AngleAxis(angle, Vector3::Up()) * Vector3::Forward() * g);
        }
        break;
    }
    case FormationType::Rectangle: {
        // The row count is rounded up so that the grid has room for everyone. Seven enemies take 3
        // columns and (7 + 2) / 3 = 3 rows, filled 3, 3 and 1; the last one stands at x = -g, z =
        // g.
        const int columns = positionCount <= 6 ? 2 : (positionCount <= 9 ? 3 : 4);
        const int rows = (positionCount + columns - 1) / columns;
        for (int i = 0; i < rows && static_cast<int>(_groupPositions.size()) < positionCount; ++i) {
            // Taking off half the total depth centres the rows on zero: three rows lie at -g, 0
            // and g. The columns are centred in the same way below.
            const float z = static_cast<float>(i) * g - static_cast<float>(rows - 1) * g / 2.0f;
            for (int j = 0; j < columns && static_cast<int>(_groupPositions.size()) < positionCount; ++j) {
                const float x = static_cast<float>(j) * g - static_cast<float>(columns - 1) * g / 2.0f;
                _groupPositions.push_back({x, 0.0f, z});
            }
        }
        break;
    }
    case FormationType::Triangle: {
        // Row b holds b + 1 enemies, so 2, 3, 4 and 5 rows have room for 3, 6, 10 and 15. Eight
        // enemies take four rows, filled 1, 2, 3 and 2.
        const int rows = positionCount < 4 ? 2 : (positionCount <= 6 ? 3 : (positionCount <= 10 ? 4 : 5));
        for (int b = 0; b < rows && static_cast<int>(_groupPositions.size()) < positionCount; ++b) {
            const float z = static_cast<float>(b) * g - static_cast<float>(rows - 1) * g / 2.0f;
            for (int i = 0; i <= b && static_cast<int>(_groupPositions.size()) < positionCount; ++i) {
                // Centres each row on its full width, so a last row that is not full starts at its
                // left end: with two enemies in row 3 they stand at -1.5g and -0.5g.
                const float x = static_cast<float>(i) * g - static_cast<float>(b) * g / 2.0f;
                _groupPositions.push_back({x, 0.0f, z});
            }
        }
        break;
    }
    }

    // Of the three layouts only the triangle can run short, with more than 15 enemies, because its
    // rows stop at five. The positions found are still returned.
    if (static_cast<int>(_groupPositions.size()) < positionCount) {
        engine::Log::Error("Something wrong about group positions! ", ToString(formation), "; count: ", positionCount,
                           "; gap: ", g);
        engine::Log::Error("Current position count: ", _groupPositions.size());
    }
    return _groupPositions;
}

// Draws the group first, then the layout, then creates the enemies one by one; this order fixes
// which random draw goes to which use.
void EnemyManager::CreateEnemyGroup(GroundCell* cell, Vector3 centerOnCell, bool alreadyDefeated, bool isBoss) {
    if (!cell) {
        engine::Log::Error("CreateEnemyGroup without a ground cell");
        return;
    }
    const EnemyGroupData group = DeterminEnemyGroup(isBoss);
    // Recorded before any enemy is made, so the record holds the drawn size even if some enemies
    // fail to be created.
    _groups.push_back({cell->cellIndex, group, isBoss, alreadyDefeated, centerOnCell});

    const float gap = GapForFormation(group.formationType, group.enemyCount);
    // This refers to the shared buffer, so nothing called in the loop below may lay out another
    // group.
    const std::vector<Vector3>& positions = GetPositionsForFormation(group.formationType, group.enemyCount, gap);
    // Adds the drawn size at once, not the number of enemies built and destroyed below.
    if (alreadyDefeated) defeatedEnemyCount += group.enemyCount;

    // Elite follows from the formation alone: any group that is not a circle is elite.
    const bool isElite = group.formationType != FormationType::Circle;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Enemy* enemy = CreateEnemy(cell, static_cast<int>(i), positions[i] + centerOnCell, group.enemyType, isElite,
                                   isBoss);
        if (!enemy) continue;
        if (alreadyDefeated) {
            // Made only for its draws, so that a rebuild from a check point draws as a first visit.
            enemy->gameObject->GetScene()->DestroyImmediate(enemy->gameObject);
        } else {
            _enemies.push_back(enemy);
        }
    }
}

// Returns the enemy without listing it: the caller adds it to _enemies, or destroys it for a group
// already defeated. The cell must not be null. On failure it logs, leaves no object behind and
// returns null.
Enemy* EnemyManager::CreateEnemy(GroundCell* cell, int index, Vector3 positionOnCell, EnemyType enemyType,
                                 bool isElite, bool isBoss) {
    const Vector3 position = cell->transform->Position() + positionOnCell;
    engine::GameObject* object = engine::Instantiate(enemyTemplate, position, engine::Quaternion::Identity());
    if (!object) {
        engine::Log::Error("Failed to create an enemy from template '", enemyTemplate.name, "'");
        return nullptr;
    }
    Enemy* enemy = object->GetComponent<Enemy>();
    if (!enemy) {
        engine::Log::Error("Enemy template '", enemyTemplate.name, "' builds no Enemy");
        object->GetScene()->DestroyImmediate(object);
        return nullptr;
    }
    // "<cell name> - Enemy <index>", put together without a heap string.
    char suffix[24];
    // The fixed text takes 9 characters, an int at most 11 and the terminator 1, so 21 of the 24
    // bytes suffice and the returned length is what was really written.
    const int suffixLength = std::snprintf(suffix, sizeof suffix, " - Enemy %d", index);
    engine::PooledString name(cell->gameObject->Name());
    name.append(suffix, static_cast<std::size_t>(suffixLength));
    object->SetName(name);
    enemy->enemyManager = this;
    enemy->cellIndex = cell->cellIndex;
    // Init comes last, so the manager and the cell index are already in place when it runs.
    enemy->Init(enemyType, _tier, isElite, isBoss);
    return enemy;
}

// Removal and count go together, so TotalEnemyCount stays the same when a listed enemy is
// defeated. The count rises even for an enemy not in the list, so call this once per defeat.
// Attack slots are left alone.
void EnemyManager::DefeatEnemy(Enemy* enemy) {
    RemoveOne(_enemies, enemy);
    defeatedEnemyCount += 1;
}

// The three lists hold plain pointers, so this has to run before the enemy is gone or they would
// keep a dangling one.
void EnemyManager::ForgetEnemy(Enemy* enemy) {
    RemoveOne(_enemies, enemy);
    RemoveOne(_meleeAttackers, enemy);
    RemoveOne(_rangedAttackers, enemy);
}

// Relies on Destroy being deferred: an immediate one could lead to ForgetEnemy and erase from
// _enemies during the walk. The defeat count does not change.
void EnemyManager::ClearTheRestOfEnemies() {
    for (Enemy* enemy : _enemies) engine::Destroy(enemy->gameObject);
    _enemies.clear();
}

void EnemyManager::AddToCurrentEnemies(Enemy* enemy) {
    // A second entry would count the enemy twice, and RemoveOne would take out only one of them.
    if (enemy && std::find(_enemies.begin(), _enemies.end(), enemy) == _enemies.end()) _enemies.push_back(enemy);
}

// True for an empty list. Without a player the distance test is skipped, and only the boss and
// visibility tests decide.
bool EnemyManager::AreRestOfEnemiesIrrelevant() const {
    for (const Enemy* enemy : _enemies) {
        if (enemy->isBoss || enemy->IsVisible()) return false;
        if (_player && SqrDistance(enemy->transform->Position(), _player->Position()) <
                           GameOptions::ENEMY_IRRELEVANT_SQR_DISTANCE)
            return false;
    }
    return true;
}

// Null only forgets the player, after which EnemyMakeAlert does nothing. A moving alert that
// exists is put at the new position at once.
void EnemyManager::UpdatePlayer(engine::Transform* player) {
    _player = player;
    if (!player) return;
    if (EnemyAlert* moving = _movingAlert.Get()) {
        moving->transform->SetPosition(player->Position());
        return;
    }
    engine::GameObject* object =
        engine::Instantiate(enemyAlertTemplate, player->Position(), engine::Quaternion::Identity());
    EnemyAlert* alert = object ? object->GetComponent<EnemyAlert>() : nullptr;
    if (!alert || !alert->sphereCollider) {
        engine::Log::Error("Enemy alert template '", enemyAlertTemplate.name, "' builds no EnemyAlert with a sphere");
        if (object) engine::Destroy(object);
        return;
    }
    object->SetName("Moving Enemy Alert");
    alert->sphereCollider->SetRadius(GameOptions::ENEMY_MOVING_ALERT_RADIUS);
    alert->sphereCollider->SetEnabled(true);
    object->AddComponent<Follower>()->StartFollowTarget(player);
    // Stored only after everything has worked, so after a failed build the next call with a player
    // tries again.
    _movingAlert = alert;
}

EnemyAlert* EnemyManager::ShortAlert() const { return _enemyAlert.Get(); }

EnemyAlert* EnemyManager::MovingAlert() const { return _movingAlert.Get(); }

// Checks neither quota nor duplicates: the limit holds only if WillExceedAttackerQuota is asked
// first, and registering twice takes two slots.
void EnemyManager::RegisterAttacker(Enemy* enemy) {
    (enemy->rangedEnemy ? _rangedAttackers : _meleeAttackers).push_back(enemy);
}

void EnemyManager::UnregisterAttacker(Enemy* enemy) {
    // Both lists: a Rapid enemy may have switched kind since it took its slot.
    RemoveOne(_rangedAttackers, enemy);
    RemoveOne(_meleeAttackers, enemy);
}

// Asks whether one more attacker would be too many, hence the >=. With a quota of 2 it is false
// for 0 or 1 attackers and true from 2 on. An attacker already registered counts against itself.
bool EnemyManager::WillExceedAttackerQuota(const Enemy* attacker) const {
    if (attacker->rangedEnemy) return static_cast<int>(_rangedAttackers.size()) >= _rangedAttackerQuota;
    return static_cast<int>(_meleeAttackers.size()) >= _meleeAttackerQuota;
}

void EnemyManager::EnemyMakeAlert(Enemy* enemy) {
    const float now = engine::Time::GameTime();
    if (now - _lastAlertTime <= GameOptions::ENEMY_ALERT_COOL_DOWN_TIME) return;
    if (!_player) return;
    const Vector3 position = enemy->transform->Position();
    if (SqrDistance(position, _player->Position()) >= GameOptions::ENEMY_ALERT_SQR_DISTANCE) return;
    // Set after the distance test, so an enemy too far off does not use up the cool-down, but
    // before the build, so a broken template logs its error at most once per cool-down.
    _lastAlertTime = now;
    if (!_enemyAlert) {
        engine::GameObject* object = engine::Instantiate(enemyAlertTemplate, position, engine::Quaternion::Identity());
        EnemyAlert* alert = object ? object->GetComponent<EnemyAlert>() : nullptr;
        if (!alert) {
            engine::Log::Error("Enemy alert template '", enemyAlertTemplate.name, "' builds no EnemyAlert");
            if (object) engine::Destroy(object);
            return;
        }
        object->SetName("Enemy Alert");
        _enemyAlert = alert;
    }
    _enemyAlert->TriggerAlert(position, GameOptions::ENEMY_ALERT_RADIUS);
}

bool EnemyManager::IsPointOutOfGround(Vector3 point) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return true; // no world, no ground
    // Starting 1 unit higher lets a point on the surface, or slightly under it, still find the
    // ground.
    return !world->Raycast({point.x, point.y + 1.0f, point.z}, Vector3::Down(),
                           GameOptions::ENEMY_FALL_OFF_CHECK_DISTANCE,
                           static_cast<std::uint32_t>(Layers::Masks::GROUD_MASK), nullptr);
}

// The first step after UpdateWithLevel looks at once, because the wait starts at zero. The wait is
// then set anew, not added to, so any overshoot is dropped: with steps of 0.02 s a look comes
// every 13 steps, or 0.26 s.
void EnemyManager::FixedUpdate() {
    _fallOffCheckWait -= engine::Time::FixedDeltaTime();
    if (_fallOffCheckWait > 0.0f) return;
    _fallOffCheckWait = FALL_OFF_CHECK_INTERVAL;
    DefeatFallenEnemies();
}

void EnemyManager::DefeatFallenEnemies() {
    // A defeat takes the enemy out of the list, and the last one may end the level and clear the
    // rest, so the walk goes by index and moves on only past an enemy still in its place.
    for (std::size_t i = 0; i < _enemies.size();) {
        Enemy* enemy = _enemies[i];
        if (enemy->IsBelowTheGround()) enemy->FallOutOfTheWorld();
        // Compares the pointer without following it, as the enemy may be on its way out. If B
        // falls out of A, B, C, the index stays at 1 and C is next; if the list was cleared, the
        // loop ends.
        if (i < _enemies.size() && _enemies[i] == enemy) ++i;
    }
}

const ModelData& EnemyManager::GetModelData(EnemyType enemyType) const {
    // Static, so the reference returned for an unknown kind stays valid after the call.
    static const ModelData NONE;
    const auto index = static_cast<std::size_t>(enemyType);
    if (index >= configs.size()) {
        engine::Log::Error("No enemy configuration for ", ToString(enemyType));
        return NONE;
    }
    return configs[index].modelData;
}

// Depends on the thresholds running from highest to lowest, as the first match wins. With the
// default ones 0.5 gives tier 2, 1 or more gives tier 0 and a negative value gives 4.
int EnemyManager::GetMaterialTierIndex(const Enemy* enemy) const {
    const int count = static_cast<int>(materialHpThresholds.size());
    for (int i = 0; i < count; ++i)
        if (enemy->hitPoints >= materialHpThresholds[static_cast<std::size_t>(i)]) return i;
    return count;
}

engine::Color EnemyManager::MaterialColor(int colorIndex, int tierIndex) const {
    const float hue = ColorTools::Normalized(static_cast<float>(colorIndex) * GameOptions::HUE_INCREMENT_PER_INDEX);
    const int length = static_cast<int>(materialHpThresholds.size());
    // Answering tier 0 here also covers an empty threshold list, so the division below never has a
    // zero length.
    if (tierIndex <= 0) return engine::Color::HSVToRGB(hue, 0.8f, 1.0f);
    if (tierIndex < length) {
        // With four thresholds, tier 2 gives t = 0.5, so saturation 0.65 and brightness 0.55.
        const float t = static_cast<float>(tierIndex) / static_cast<float>(length);
        return engine::Color::HSVToRGB(hue, engine::Mathf::Lerp(0.8f, 0.5f, t), engine::Mathf::Lerp(0.8f, 0.3f, t));
    }
    return engine::Color::HSVToRGB(hue, 0.0f, 0.4f);
}

// The key uses the configured material index, not the kind, so kinds with the same index share
// materials. A kind without a configuration uses index 0.
engine::Material* EnemyManager::GetEnemyMaterial(const Enemy* enemy, int tierIndex) {
    int materialIndex = 0;
    const auto type = static_cast<std::size_t>(enemy->enemyType);
    if (type < configs.size()) materialIndex = configs[type].materialIndex;
    char key[48];
    std::snprintf(key, sizeof key, "%d_%d_%d", materialIndex, enemy->colorIndex, tierIndex);
    const engine::Material* source = nullptr;
    if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < baseMaterials.size())
        source = baseMaterials[static_cast<std::size_t>(materialIndex)];
    return CachedMaterial(key, source, enemy->colorIndex, tierIndex, false);
}

engine::Material* EnemyManager::GetEnemyGyroMaterial(const Enemy* enemy, int tierIndex) {
    char key[48];
    // The prefix keeps tops apart from bodies in the shared cache, since body keys begin with a
    // number.
    std::snprintf(key, sizeof key, "g_%d_%d", enemy->colorIndex, tierIndex);
    return CachedMaterial(key, gyroBaseMaterial, enemy->colorIndex, tierIndex, true);
}

// Makes one material more than there are thresholds, five by default, because the grey tier past
// the last one counts too. Thresholds have to be final before the first call: a pair already
// prepared is not visited again.
void EnemyManager::PrepareEnemyMaterials(const Enemy* enemy, bool body, bool gyro) {
    const auto type = static_cast<std::size_t>(enemy->enemyType);
    const int materialIndex = type < configs.size() ? configs[type].materialIndex : 0;
    const int tiers = static_cast<int>(materialHpThresholds.size()); // GetMaterialTierIndex gives 0 to tiers
    auto prepare = [&](std::vector<std::pair<int, int>>& prepared, std::pair<int, int> key, auto make) {
        if (std::find(prepared.begin(), prepared.end(), key) != prepared.end()) return;
        for (int tier = 0; tier <= tiers; ++tier) make(tier);
        prepared.push_back(key);
    };
    if (body) prepare(_preparedBodies, {materialIndex, enemy->colorIndex}, [&](int tier) { GetEnemyMaterial(enemy, tier); });
    if (gyro) prepare(_preparedGyros, {-1, enemy->colorIndex}, [&](int tier) { GetEnemyGyroMaterial(enemy, tier); });
}

// The colour is worked out only when a key is first made, so later changes to thresholds or base
// materials do not reach cached entries. A missing source is logged once per key, since the plain
// material made in its place is cached too.
engine::Material* EnemyManager::CachedMaterial(const char* key, const engine::Material* source, int colorIndex,
                                               int tierIndex, bool isGyro) {
    if (auto it = _materialCache.find(std::string_view(key)); it != _materialCache.end()) return it->second.get();
    if (!source) engine::Log::Error("No base material for enemy material ", key);
    // Works on a copy, so the shared base material keeps its own colours.
    auto material = source ? std::make_unique<engine::Material>(*source) : std::make_unique<engine::Material>();
    material->name = key;
    const engine::Color color = MaterialColor(colorIndex, tierIndex);
    if (isGyro) {
        material->SetColor(_gyroMatColorId, color);
    } else {
        material->SetColor(_matColor01Id, color);
        material->SetColor(_matColor02Id, color);
        material->SetColor(_matColor03Id, color);
    }
    // Taken before the move, which leaves the unique_ptr empty. The pointer stays good as the map
    // grows, because the material itself does not move.
    engine::Material* raw = material.get();
    _materialCache.emplace(key, std::move(material));
    return raw;
}
