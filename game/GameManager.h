#pragma once
// The game controller: every rule of the game meets here. Actors detect a contact by the other
// object's layer and call the handler named after source and target; the handlers decide.
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"
#include "game/LevelInfo.h"
#include "game/FXStrength.h"
#include "game/HitStyle.h"

class Attack;
class ChargeControl;
class ComboManager;
class EnemyManager;
class EnvironmentManager;
class FXManager;
class GameOptions;
class HintManager;
class UIHint;
class Player;
class PlayerController;
class RegionManager;
class SkinManager;
class ThemeManager;
class UIManager;
class UpgradeManager;
struct EnvironmentConfig;
struct SkinData;
namespace Velto::Pooling {
class AutoPooler;
}
class CheckPointZone;
class Chest;
class Coin;
class Enemy;
class Explosion;
class Projectile;
class ProjectileManager;

namespace engine {
class Rigidbody;
}

class GameManager : public engine::Component, public engine::Published<GameManager> {
public:
    // Contacts reported by the hero.
    void PlayerCollidesEnemy(Enemy* enemy);
    void PlayerEnterCheckPointZone(CheckPointZone* zone);
    void PlayerExitCheckPointZone(CheckPointZone* zone);

    // Contacts reported by attack volumes.
    void PlayerAttackHitsEnemy(Attack* attack, Enemy* enemy);
    void PlayerAttackHitsMovableProp(Attack* attack, engine::Rigidbody* propBody);
    void EnemyAttackHitsPlayer(Enemy* enemy, Attack* attack);

    // Reported by enemies.
    /// An enemy died (enemyFalls: it left the path); reported once per enemy.
    void EnemyDefeated(Enemy* enemy, bool enemyFalls);
    /// A flung enemy ran into another.
    void EnemyCollided(Enemy* pushingEnemy, Enemy* pushedEnemy);
    /// A movable prop ran into an enemy that is not blown up; it hurts only with enough momentum
    /// (GameManagerProps.cpp, with the hero's blows on props).
    void MovablePropHitsEnemy(engine::Rigidbody* propBody, Enemy* enemy);

    // Reported by the level exit when the hero steps into it.
    void ContinueToNextLevel();

    // Chests, coins and the reward game (GameManagerHits.cpp).
    /// A hero blow opened a chest (or a prop or hero projectile ran into it).
    void PlayerAttackHitsChest(Chest* chest);
    void PlayerBumpIntoChest(Chest* chest);
    void PlayerOpenRewardChest();
    /// A hero blow on the reward ball: the level closes down to its last cell and the ball flies.
    void PlayerAttackHitsRewardBall(Attack* attack, engine::Rigidbody* ballBody);
    /// A broken reward target adds its value to the coins each collected coin is worth.
    void RewardTargetHit(int targetValue);
    /// A coin finished its flight to the hero.
    void PlayerCollectedCoin(Coin* coin);

    // Projectiles and explosions (GameManagerProjectiles.cpp).
    /// A hero shot hit an enemy: a reflected shot deals REFLECT_DAMAGE_SCALE times its damage,
    /// at least REFLECT_MIN_DAMAGE; the push power is the damage clamped to the shot's range.
    void ProjectileHitsEnemy(Projectile* projectile, Enemy* enemy);
    /// A hero shot sends an enemy shot back along its own flight.
    void ProjectileHitsProjectile(Projectile* playerProjectile, Projectile* enemyProjectile);
    /// An attacking hero reflects the shot (boosted at damage 1 or more); otherwise it ends and
    /// hits the hero unless the hero is invincible.
    void EnemyProjectileHitsPlayer(Projectile* projectile);
    /// A ranged enemy fires from position along direction (unit) at speedScale x
    /// ENEMY_PROJECTILE_DEFAULT_SPEED.
    void EnemyShootProjectile(Enemy* enemy, engine::Vector3 position, engine::Vector3 direction, float speedScale);
    /// A blast pushes an enemy away from its centre with its strength as damage.
    void ExplosionHitsEnemy(Explosion* explosion, Enemy* enemy);
    /// A blast sends a shot away from its centre as a hero shot.
    void ExplosionHitsProjectile(Explosion* explosion, Projectile* projectile);
    /// A hero shot reached the reward ball: the level closes down to its last cell.
    void ProjectileHitsRewardBall(Projectile* projectile, engine::Rigidbody* ballBody);

    // Steps shared by the hit handlers (GameManagerHits.cpp).
    /// No level running, attacking, post-revive invincibility, the drag's grace period, or dead.
    bool IsPlayerInvincible() const;
    /// The core of every enemy hit: combo, blow effect, damage from the combo and upgrade levels,
    /// then the enemy's push. direction is a unit vector in world space.
    void PushEnemy(Enemy* enemy, engine::Vector3 direction, float power, float damage, float minDamageScale,
                   float maxDamageScale, HitStyle hitStyle);
    /// An impulse of power x PROP_FORCE_SCALE along direction; a grounded body is lifted slightly.
    void PushMovableProp(engine::Rigidbody* propBody, engine::Vector3 direction, float power);
    void ProcessBlowFX(engine::Vector3 blowPosition, engine::Vector3 direction, float power, HitStyle hitStyle);
    /// The fever plays the default slow motion at every hit.
    void CheckForFeverSlowMoFX();
    /// damage in hit points (full health is 1); direction is where the hero is thrown.
    void PlayerGetHit(engine::Vector3 direction, float damage);

    // The numbers of a push, before the upgrade scale.
    /// Up to the fever the attack's damage range, extrapolated above power 1; in fever the combo's
    /// own range times power.
    static float PushDamage(int comboCount, float power, float damage, float minDamageScale, float maxDamageScale);
    /// In fever a weak push is raised towards COMBO_ADJUST_POWER_THRESHOLD as the combo grows.
    static float FeverPushPower(int comboCount, float power);
    static FXStrength BlowStrength(float power);
    /// Sound pitch level of a blow: half the combo, 0..10.
    static int BlowPitchLevel(int comboCount);

    // The level lifecycle (GameManager.cpp): start-up, (re)starts, check points, the reward game,
    // the move to the next level, knock-down, revive and game over.
    GameManager();
    ~GameManager() override;

    GameOptions* gameOptions = nullptr;
    EnvironmentManager* environmentManager = nullptr;
    ThemeManager* themeManager = nullptr;
    RegionManager* regionManager = nullptr;
    EnemyManager* enemyManager = nullptr;
    ProjectileManager* projectileManager = nullptr;
    FXManager* fxManager = nullptr;
    ComboManager* comboManager = nullptr;
    SkinManager* skinManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    HintManager* hintManager = nullptr;
    /// The tutorial's hint layer (on the HUD's canvas) that the hint manager drives.
    UIHint* hintUI = nullptr;
    engine::Template playerTemplate; ///< the hero
    engine::Template coinTemplate;   ///< every coin of the shared pool
    LevelInfo levelInfo;
    int coinUnits = 1; ///< coins each collected coin is worth; 1 at every level start
    Player* player = nullptr;

    /// Once at game start, before the first RestartLevel: the managers in order, the hero, the
    /// shared coin pool.
    void Init();
    /// Builds the level under its seed from the last check point reached and places the hero.
    void RestartLevel(int level);
    /// The part of a (re)start up to the end of the seeded build: the level and tier, the tier's
    /// environment and theme, then LevelBuild. Returns the environment the level was built with.
    const EnvironmentConfig& BuildLevel(int level, int checkPointCellIndex, bool showEntrance);
    void PlacePlayer();
    /// The progress bar: defeated enemies over the level's enemies.
    void UpdateLevelProgress();
    /// Extra chests after failures: none below level 3 or without a failure.
    int DetermineBonusChestCount();
    /// Chests after the reward game, by the level just completed.
    int DetermineRewardChestCount() const;
    void ResetCoinUnits();
    /// The last enemy fell: the reward game starts (once).
    void LevelCompleted();
    /// The reward ball left its stand: chests drop, the level counts as won.
    void RewardGameEnded();
    /// The skin page closed: the hero wears the selected skin.
    void CheckSkinChange();
    /// The hero was knocked down along direction; the revive panel follows.
    void EnemyKnocksPlayerDown(engine::Vector3 direction);
    void AcceptRevive();
    void RefuseRevive();
    /// A failed trial: the level is rebuilt from the last check point after the ad pacing.
    void GameOver();

    engine::Vector3 PlayerPosition() const;
    bool IsRunningLevel() const { return _runningLevel; }
    bool HasReviveInvincible() const { return _hasReviveInvincible; }
    bool IsRewardGameStarted() const { return _rewardGameStarted; }
    int LevelTrials() const { return _levelTrials; }
    int CheckPointCellIndex() const { return _checkPointCellIndex; }
    /// Enemies of the level's build, the whole the progress bar measures defeats against.
    int LevelEnemyCount() const { return static_cast<int>(_totalEnemyCount); }
    CheckPointZone* ActiveZone() const { return _activeZone; }
    const std::optional<std::string>& CoinUnitText() const { return _coinUnitText; }

private:
    engine::Routine ShowFullscreenAd();
    engine::Routine ShowReviveUI(float delay);
    engine::Routine RevivePlayer();
    engine::Routine ChangeNewSkin(const SkinData* skin);
    engine::Routine TransitionToNewLevel();
    engine::Routine DelayedGameRestart();

    CheckPointZone* _activeZone = nullptr;
    int _checkPointCellIndex = 0;
    int _checkPointLevel = 0; ///< the level _checkPointCellIndex and _levelTrials belong to
    bool _runningLevel = false;
    bool _hasReviveInvincible = false;
    bool _hasJustEnteredLevel = false;
    bool _rewardGameStarted = false;
    ChargeControl* _playerChargeControl = nullptr;
    PlayerController* _playerController = nullptr;
    UIManager* _uiManager = nullptr;
    int _levelTrials = 0;
    float _totalEnemyCount = 0.0f;
    std::optional<std::string> _coinUnitText; ///< shown with collected coins in the reward game
    float _waitAd = 0.5f; ///< seconds of game time before and after an ad request
    std::unique_ptr<Velto::Pooling::AutoPooler> _coinPool; ///< published as Coin::coinPool
};
