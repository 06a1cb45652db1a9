#pragma once
// The one owner of the running level's enemies. At each level start it sets up the table of
// enemy kinds and the attacker quotas for the level; while the level is built it chooses, lays out
// and creates one group per call of CreateEnemyGroup; during play it keeps the living enemies and
// the defeat count, grants attack slots, places the alerts that wake enemies, tells whether a
// point still lies over the ground and hands out the shared materials whose colour shows tier,
// kind and remaining hit points.
//
// Every random draw of group choice, layout and enemy set-up comes from the game-wide generator
// in a fixed order, so a level seed always yields the same groups.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/EnemyConfig.h"
#include "actors/EnemyGroupData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"
#include "game/EnemyType.h"
#include "game/FormationType.h"
#include "util/WeightedList.h"

class Enemy;
class EnemyAlert;
class GroundCell;

namespace engine {
class Material;
class Transform;
} // namespace engine

class EnemyManager : public engine::Component, public engine::Published<EnemyManager> {
public:
    static constexpr int ENEMY_CAPACITY = 256;         ///< living enemies held without growing
    static constexpr int GROUP_POSITION_CAPACITY = 10; ///< the largest group
    static constexpr int GROUP_RECORD_CAPACITY = 128;  ///< groups of the largest level, with room
    /// Seconds of game time between two looks for living enemies that left the path. A falling
    /// body drops about 2 units in that time, well short of mattering to where its coins fly from.
    static constexpr float FALL_OFF_CHECK_INTERVAL = 0.25f;

    /// One group as CreateEnemyGroup made it, for level dumps and tools.
    struct GroupRecord {
        int cellIndex = 0;
        EnemyGroupData group;
        bool isBoss = false;
        bool alreadyDefeated = false;
        engine::Vector3 centerOnCell; ///< the offset from the cell's centre the group stands around
    };

    // Design data, wired by the game's content.
    engine::Template enemyTemplate; ///< builds an object carrying an Enemy
    std::vector<EnemyConfig> configs; ///< one per kind, indexed by EnemyType value
    /// Body materials indexed by EnemyConfig::materialIndex; not owned, they live for the run.
    std::vector<const engine::Material*> baseMaterials;
    const engine::Material* gyroBaseMaterial = nullptr; ///< material of enemy tops; not owned
    /// Hit point levels at which an enemy's colour steps darker, highest first.
    std::vector<float> materialHpThresholds{1.0f, 0.7f, 0.35f, 0.0f};
    engine::Template enemyAlertTemplate; ///< builds an object carrying an EnemyAlert

    /// Enemies defeated in this level, counted before they leave (already defeated groups too).
    int defeatedEnemyCount = 0;

    EnemyManager();
    ~EnemyManager() override;

    /// Once at game start: the reused lists; the material cache survives later calls.
    void Init();
    /// At each level start, after ClearTheRestOfEnemies and before the level is built.
    void UpdateWithLevel(int level, int tier);
    /// Chooses one group, lays it out around centerOnCell (an offset from the cell's centre) and
    /// creates its enemies. An already defeated group makes every draw of a live one, adds its
    /// size to the defeat count and leaves no enemy behind. Logs and creates fewer enemies when
    /// the formation cannot hold the group.
    void CreateEnemyGroup(GroundCell* cell, engine::Vector3 centerOnCell, bool alreadyDefeated, bool isBoss);

    /// Destroys every living enemy (at the end of the frame) and forgets them.
    void ClearTheRestOfEnemies();
    /// Counts an enemy made with CreateEnemy outside a group (the model gallery) among the
    /// current ones, so that it is cleared, counted and watched like the rest.
    void AddToCurrentEnemies(Enemy* enemy);
    /// No living enemy is a boss, on screen or within 30 units of the hero.
    bool AreRestOfEnemiesIrrelevant() const;
    void DefeatEnemy(Enemy* enemy);
    /// An enemy is going away: it leaves the living list and the attack slots without counting
    /// as defeated (a defeat is counted by DefeatEnemy before that).
    void ForgetEnemy(Enemy* enemy);
    /// The hero was placed: the moving alert is created on the first call and follows it.
    void UpdatePlayer(engine::Transform* player);
    /// The hero's transform as last given to UpdatePlayer, or null.
    engine::Transform* PlayerTransform() const { return _player; }

    // Attack slots: at most the quota of melee and as many ranged attackers at a time. The
    // enemy's rangedEnemy flag is read at each call.
    void RegisterAttacker(Enemy* enemy);
    void UnregisterAttacker(Enemy* enemy);
    bool WillExceedAttackerQuota(const Enemy* attacker) const;

    /// Wakes the enemies around this one, at most once per ENEMY_ALERT_COOL_DOWN_TIME and only
    /// near the hero.
    void EnemyMakeAlert(Enemy* enemy);
    /// Nothing of the ground lies under the point (a probe from 1 unit above, 5 units down).
    bool IsPointOutOfGround(engine::Vector3 point) const;
    /// Every living enemy found below the ground is defeated as a fall and removed, whatever it
    /// was doing: one that left the path alive would otherwise fall for ever, uncounted, and the
    /// level could never end. Run every FALL_OFF_CHECK_INTERVAL.
    void DefeatFallenEnemies();

    const ModelData& GetModelData(EnemyType enemyType) const;
    /// The first threshold the enemy's hit points reach, or the thresholds' count when none.
    int GetMaterialTierIndex(const Enemy* enemy) const;
    /// Shared body material for the enemy's kind, colour and tier: one per key ("2_10_1"),
    /// made on first use and kept for the run. Owned by the manager.
    engine::Material* GetEnemyMaterial(const Enemy* enemy, int tierIndex);
    /// Shared top material, one per key ("g_10_1"). Owned by the manager.
    engine::Material* GetEnemyGyroMaterial(const Enemy* enemy, int tierIndex);
    /// Makes the body (when body) and top (when gyro) materials of every tier the enemy's kind
    /// and colour can show, so that the hits of a fight only look them up. Each kind and colour
    /// is made once a run; later enemies of it cost one short search.
    void PrepareEnemyMaterials(const Enemy* enemy, bool body, bool gyro);
    /// The hue of colorIndex, darker and greyer with each tier; grey past the last threshold.
    engine::Color MaterialColor(int colorIndex, int tierIndex) const;

    // The steps of CreateEnemyGroup, in the order it takes them.
    EnemyGroupData DeterminEnemyGroup(bool isBoss) const;
    /// World units between neighbours of a group of that formation and size.
    static float GapForFormation(FormationType formation, int count);
    /// Positions around the group centre (y = 0). The list is one reused buffer, valid until the
    /// next call.
    const std::vector<engine::Vector3>& GetPositionsForFormation(FormationType formation, int positionCount,
                                                                 float gapSize);
    /// A new enemy on the cell at positionOnCell (from the cell's centre), set up for its kind.
    Enemy* CreateEnemy(GroundCell* cell, int index, engine::Vector3 positionOnCell, EnemyType enemyType,
                       bool isElite, bool isBoss);
    void UpdateAttackerQuota(int level);

    int CurrentEnemyCount() const { return static_cast<int>(_enemies.size()); }
    int TotalEnemyCount() const { return defeatedEnemyCount + CurrentEnemyCount(); }
    /// Living enemies in creation order.
    const std::vector<Enemy*>& CurrentEnemies() const { return _enemies; }
    /// Every group created since the last UpdateWithLevel, in creation order (already defeated
    /// and boss groups included).
    const std::vector<GroupRecord>& CreatedGroups() const { return _groups; }

    int Level() const { return _level; }
    int Tier() const { return _tier; }
    const WeightedList<EnemyType>& TypeWeightedList() const { return _typeWeightedList; }
    int MeleeAttackerQuota() const { return _meleeAttackerQuota; }
    int RangedAttackerQuota() const { return _rangedAttackerQuota; }
    int MeleeAttackerCount() const { return static_cast<int>(_meleeAttackers.size()); }
    int RangedAttackerCount() const { return static_cast<int>(_rangedAttackers.size()); }
    /// Materials made so far (body and top).
    int MaterialCacheSize() const { return static_cast<int>(_materialCache.size()); }
    EnemyAlert* ShortAlert() const;
    EnemyAlert* MovingAlert() const;

protected:
    void FixedUpdate() override;

private:
    void UdpateEnemyTypeWeightedList(int level);
    /// The cached material of key, or a copy of source with the colour properties set, cached.
    engine::Material* CachedMaterial(const char* key, const engine::Material* source, int colorIndex,
                                     int tierIndex, bool isGyro);

    int _level = 0;
    int _tier = 0;
    WeightedList<EnemyType> _typeWeightedList;
    std::vector<engine::Vector3> _groupPositions;
    std::vector<Enemy*> _enemies;
    std::vector<GroupRecord> _groups;
    std::map<std::string, std::unique_ptr<engine::Material>, std::less<>> _materialCache;
    /// Material index and colour index of every body, and colour index of every top (material
    /// index -1), whose tiers PrepareEnemyMaterials has made.
    std::vector<std::pair<int, int>> _preparedBodies;
    std::vector<std::pair<int, int>> _preparedGyros;
    int _matColor01Id = 0;
    int _matColor02Id = 0;
    int _matColor03Id = 0;
    int _gyroMatColorId = 0;
    std::vector<Enemy*> _meleeAttackers;
    std::vector<Enemy*> _rangedAttackers;
    int _meleeAttackerQuota = 1;
    int _rangedAttackerQuota = 1;
    engine::Transform* _player = nullptr;
    engine::Ref<EnemyAlert> _enemyAlert; ///< the one short alert, moved to each new alert
    float _lastAlertTime = -1000.0f; ///< game time of the last short alert, seconds
    engine::Ref<EnemyAlert> _movingAlert; ///< follows the hero, never switched off
    float _fallOffCheckWait = 0.0f; ///< game seconds to the next look for fallen enemies
};
