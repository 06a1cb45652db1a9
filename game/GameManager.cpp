/*
 * Carries a level from setup to its end and on to the next start. Init wires the managers and
 * creates the hero, so it must run before RestartLevel, which builds the level and places the
 * hero. A win passes through LevelCompleted, RewardGameEnded and ContinueToNextLevel; a knock-down
 * offers a revive, and refusing it leads to GameOver. Both ends come back to RestartLevel through
 * a delayed routine. levelInfo holds the current level, while _checkPointCellIndex, _levelTrials
 * and _checkPointLevel decide where a retry starts and how much help it gets.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "actors/ChargeControl.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "actors/ProjectileManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/AdsHelper.h"
#include "game/ComboManager.h"
#include "game/GameOptions.h"
#include "game/SkinData.h"
#include "game/SkinManager.h"
#include "game/UpgradeManager.h"
#include "level/CheckPointZone.h"
#include "level/Coin.h"
#include "level/LevelBuild.h"
#include "level/RegionManager.h"
#include "presentation/AudioHub.h"
#include "presentation/CameraFollow.h"
#include "presentation/EnvironmentConfig.h"
#include "presentation/EnvironmentManager.h"
#include "presentation/FXManager.h"
#include "presentation/ThemeManager.h"
#include "storage/PlayerData.h"
#include "services/VeltoMob.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"
#include "util/AutoPooler.h"

namespace {

constexpr int TWEEN_CAPACITY = 1024;
constexpr int SEQUENCE_CAPACITY = 50;

} // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() {
    // Coin::coinPool points at the pool owned here and would dangle once this object is gone. The
    // comparison leaves alone a pool that another controller has installed since.
    if (_coinPool && Coin::coinPool == _coinPool.get()) Coin::coinPool = nullptr;
}

void GameManager::Init() {
    environmentManager->Init();
    regionManager->Init();
    enemyManager->Init();
    if (projectileManager) projectileManager->Init();
    if (upgradeManager) upgradeManager->Init();

    const PlayerData& data = PlayerData::Instance();
    // The stored number is the level to play next, so a record at level 5 means 4 completed
    // levels.
    const int completedLevels = data.levelNumber - 1;
    skinManager->Init(completedLevels);

    _uiManager = UIManager::instance;
    if (_uiManager) _uiManager->Init(upgradeManager, skinManager, data.coins, completedLevels);

    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);

    levelInfo.ChangeLevel(0);

    engine::GameObject* hero = engine::Instantiate(playerTemplate, engine::Vector3{}, engine::Quaternion::Identity());
    player = hero->GetComponent<Player>();
    if (skinManager->currentSkin) player->UpdateSkin(*skinManager->currentSkin);
    player->BindCameraFollow(CameraFollow::instance);

    _playerChargeControl = hero->GetComponent<ChargeControl>();
    _playerController = hero->GetComponent<PlayerController>();
    _playerController->timeScaleManager = fxManager->timeScaleManager;

    // These bind to the hero's root and fever effect, so they have to follow its creation above.
    fxManager->Init(player->root);
    if (comboManager) comboManager->Init(player);

    _coinPool = std::make_unique<Velto::Pooling::AutoPooler>(coinTemplate, GameOptions::POOL_INIT_COIN_NUMBER);
    // This only publishes the pool; ownership stays with _coinPool.
    Coin::coinPool = _coinPool.get();

    // Makes the next RestartLevel build with showEntrance set. That call clears the flag, so
    // retries of the same level are built without it.
    _hasJustEnteredLevel = true;
}

// The order of steps matters: ChangeLevel comes first because the tier in levelInfo selects the
// environment, and the theme is updated before UpdateEnvironment, which takes the resulting
// themeColor.
const EnvironmentConfig& GameManager::BuildLevel(int level, int checkPointCellIndex, bool showEntrance) {
    levelInfo.ChangeLevel(level);
    static const EnvironmentConfig s_bare{}; // no backdrop at all, when the catalogue is empty
    const EnvironmentConfig* found = environmentManager->GetEnvironmentConfig(levelInfo.tier);
    const EnvironmentConfig& config = found ? *found : s_bare;
    // A config can impose its own colour; otherwise the theme follows from the level, the tier and
    // the hue step.
    if (config.overrideEnvironmentColor) themeManager->UpdateTheme(config.environmentColor);
    else themeManager->UpdateTheme(level, levelInfo.tier, GameOptions::HUE_INCREMENT_PER_INDEX);
    environmentManager->UpdateEnvironment(config, themeManager->themeColor);

    LevelBuild::Request request;
    request.level = level;
    request.tier = levelInfo.tier;
    request.checkPointCellIndex = checkPointCellIndex;
    request.useCheckPoints = gameOptions->useCheckPoints;
    request.showEntrance = showEntrance;
    LevelBuild::Run(*enemyManager, *regionManager, config, request);
    return config;
}

void GameManager::RestartLevel(int level) {
    if (level < 1 || level > PlayerData::MAX_LEVEL_NUMBER) {
        engine::Log::Error("There is no level ", level, "; levels run from 1 to ", PlayerData::MAX_LEVEL_NUMBER);
        // A bad number still gives a level to play: 0 becomes 1, and a number past the maximum
        // becomes the maximum.
        level = std::clamp(level, 1, PlayerData::MAX_LEVEL_NUMBER);
    }
    // A check point and the failed trials belong to the level they were made in. Whatever path
    // starts another level (the move to the next one, a replay after the level was won and the
    // level number already raised, the level browser), it starts from its first cell with no
    // failure counted. levelInfo cannot tell: winning raises it before the next start.
    if (level != _checkPointLevel) {
        _checkPointCellIndex = 0;
        _levelTrials = 0;
        _checkPointLevel = level;
    }
    // On a retry the kept cell index is passed in, so an attempt that reached the check point at
    // cell 6 is rebuilt to start from there.
    BuildLevel(level, _checkPointCellIndex, _hasJustEnteredLevel);
    _hasJustEnteredLevel = false;
    // Enemy shots of the last attempt go back to their pool; the hero's end by themselves.
    if (projectileManager) projectileManager->ClearAllProjectiles();
    // A knock-down during the reward game (a projectile still in flight) restarts the level with
    // the reward game never ended; forgetting it here lets the next attempt complete the level,
    // and the camera leaves the reward game's framing.
    if (_rewardGameStarted) {
        _rewardGameStarted = false;
        if (CameraFollow::instance) CameraFollow::instance->RestoreDefaultState();
    }

    // Read after the build, which sets up this attempt's enemies. It is the divisor for the
    // progress bar, so the fallback below has to read it again after rebuilding.
    _totalEnemyCount = static_cast<float>(enemyManager->TotalEnemyCount());
    _activeZone = regionManager->GetCheckPointAtCellIndex(_checkPointCellIndex);
    if (!_activeZone && _checkPointCellIndex != 0) {
        // Cannot happen while check points follow their level; should it, a level with every cell
        // hidden and nowhere to stand is no game: it starts again from its first cell.
        engine::Log::Error("No check point at cell ", _checkPointCellIndex, " of level ", level,
                           "; the level starts from its first cell");
        _checkPointCellIndex = 0;
        BuildLevel(level, 0, false);
        _totalEnemyCount = static_cast<float>(enemyManager->TotalEnemyCount());
        _activeZone = regionManager->GetCheckPointAtCellIndex(0);
    }
    // Uses _activeZone, which must be settled for this build by now.
    PlacePlayer();
    _playerChargeControl->ReleaseCharge();
    ResetCoinUnits();
    if (comboManager) {
        comboManager->comboCount = 0;
        comboManager->UpdateState();
    }
    if (_uiManager) _uiManager->UpdateLevel(level, themeManager->themeColor);
    UpdateLevelProgress();

    const int bonusChests = DetermineBonusChestCount();
    // The chests go to the cell after the one the hero starts from.
    if (bonusChests >= 1) regionManager->DropBonusChests(_checkPointCellIndex + 1, bonusChests);
    if (hintManager && hintManager->NeedsShowingHint()) hintManager->StartHints(hintUI, _playerChargeControl, player);

    _runningLevel = true;
    VeltoMob::OnGameStarted(std::to_string(level));
}

// The hero's present position serves as the spawn point unless an active zone supplies its own.
void GameManager::PlacePlayer() {
    engine::Vector3 spawn = PlayerPosition();
    if (_activeZone) {
        spawn = _activeZone->SpawnPosition();
    } else {
        // The hero still gets up and takes the finger where it stands, so the game never waits on
        // a hero that cannot move.
        engine::Log::Error("No check point at cell ", _checkPointCellIndex, " to place the hero");
    }
    player->Reset(spawn);
    _playerController->StartController();
    enemyManager->UpdatePlayer(player->root);
}

// Gives the origin as long as Init has not created the hero.
engine::Vector3 GameManager::PlayerPosition() const {
    return player ? player->root->Position() : engine::Vector3{};
}

// Shows the defeated share of the level's enemies: 3 of 12 gives 0.25.
void GameManager::UpdateLevelProgress() {
    if (!_uiManager) return;
    // A level without enemies counts as done rather than dividing by zero.
    const float fraction =
        _totalEnemyCount > 0.0f ? static_cast<float>(enemyManager->defeatedEnemyCount) / _totalEnemyCount : 1.0f;
    _uiManager->UpdateLevelProgress(fraction);
}

void GameManager::PlayerEnterCheckPointZone(CheckPointZone* zone) {
    // Only a zone further on than the current one counts as progress. Walking back from cell 8 to
    // cell 4 still activates that zone and opens the panel, but neither moves the check point nor
    // restores hit points.
    if (zone->cellIndex > _checkPointCellIndex) {
        _activeZone = zone;
        _checkPointCellIndex = zone->cellIndex;
        if (_uiManager) _uiManager->ShowCheckPointTips();
        player->hitPoints = GameOptions::PLAYER_MAX_HIT_POINTS;
        player->UpdateMaterialColor();
        fxManager->PlayUpgradeFx();
    }
    zone->SetActivated(true);
    if (_uiManager) _uiManager->ShowCenterPanel();
}

void GameManager::PlayerExitCheckPointZone(CheckPointZone* zone) {
    zone->SetActivated(false);
    if (_uiManager) _uiManager->HideCenterPanel();
}

// Turns failed attempts into an expected number of chests, limits it by level, and settles the
// fractional part by a random draw. Levels 1 and 2 and a first attempt get none.
int GameManager::DetermineBonusChestCount() {
    const int level = levelInfo.level;
    const int trials = _levelTrials;
    if (level < 3 || trials < 1) return 0;
    float expectation;
    // Attempts 1, 3 and 5 give 0.1, and 2 and 4 give 1.0. From the sixth on the value climbs
    // steadily: 1.1 at 6, 1.35 at 7, 1.6 at 8.
    if (trials <= 5) expectation = trials % 2 == 1 ? 0.1f : 1.0f;
    else expectation = 1.1f + 0.25f * static_cast<float>(trials - 6);
    // Each upgrade the player cannot afford adds a quarter chest, so lacking coins for both adds
    // 0.5.
    if (upgradeManager && !upgradeManager->CanAffordAttackUpgrade()) expectation += 0.25f;
    if (upgradeManager && !upgradeManager->CanAffordDefenseUpgrade()) expectation += 0.25f;

    int cap = 1;
    // The LEVEL_BONUS_NUMBER test comes first, so a level that meets both limits gets the cap of
    // 3.
    if (level >= GameOptions::LEVEL_BONUS_NUMBER) cap = 3;
    else if (level >= GameOptions::HARD_LEVEL_START_NUMBER) cap = 2;
    // Reaching the cap skips the draw: an expectation of 1.6 under a cap of 1 gives exactly 1.
    if (expectation >= static_cast<float>(cap)) return cap;

    const float whole = std::floor(expectation);
    const float r = engine::Random::Value();
    // With an expectation of 1.35 and a cap of 2, a draw below 0.35 gives 2 chests and any other
    // gives 1. The result cannot pass the cap, because the expectation is below it here.
    return static_cast<int>(whole) + (r < expectation - whole ? 1 : 0);
}

int GameManager::DetermineRewardChestCount() const {
    const int level = levelInfo.level;
    // Both bounds are inclusive: level 85 gives one chest and 86 two, level 150 gives two and 151
    // three.
    if (level <= 85) return 1;
    if (level <= 150) return 2;
    return 3;
}

void GameManager::ResetCoinUnits() {
    _coinUnitText.reset();
    coinUnits = 1;
}

void GameManager::LevelCompleted() {
    // A repeated call stops here, before a second set of targets is created. The flag stays set
    // until RewardGameEnded or a restart clears it.
    if (_rewardGameStarted) return;
    _rewardGameStarted = true;
    regionManager->CreateRewardTargets(levelInfo.level);
    regionManager->CreateRewardBallStand();
    player->hitPoints = GameOptions::PLAYER_MAX_HIT_POINTS;
    player->UpdateMaterialColor();
    fxManager->PlayDefaultSlowMotionEffect();
    if (AudioHub::instance) AudioHub::instance->PlayRandomSound(SoundEffectType::LevelComplete);
    if (CameraFollow::instance) CameraFollow::instance->ChangeStateForRewardGame();
}

void GameManager::RewardGameEnded() {
    if (!_rewardGameStarted) {
        engine::Log::Error("Reward game is not started but try to end it!");
        return;
    }
    _rewardGameStarted = false;
    if (CameraFollow::instance) CameraFollow::instance->RestoreDefaultState();
    regionManager->ClearRewardTargets();
    regionManager->ClearRewardBallStand();
    regionManager->DropRewardChests(DetermineRewardChestCount());
    // The level is won, so its failures no longer earn bonus chests.
    _levelTrials = 0;
    if (AudioHub::instance) AudioHub::instance->PlayRandomSound(SoundEffectType::LevelComplete);
    fxManager->PlayWinFx(PlayerPosition());

    // Taken before IncreaseLevel below, so that skin progress and the finish event refer to the
    // level just won.
    const int level = levelInfo.level;
    const SkinUnlockProgress progress = skinManager->SkinUnlockProgressForLevel(level);
    if (progress.skinData) {
        if (_uiManager) _uiManager->ShowSkinProgress(progress);
        if (progress.newUnlocked) StartRoutine(ChangeNewSkin(progress.skinData));
    }
    VeltoMob::OnGameFinished(std::to_string(level));
    levelInfo.IncreaseLevel();
    // This changes the record in memory only; AppManager writes it out when the app loses focus.
    PlayerData::Instance().levelNumber = levelInfo.level;
}

// Only the pointer is kept across the wait, so the skin data must outlive it.
engine::Routine GameManager::ChangeNewSkin(const SkinData* skin) {
    co_await engine::WaitForSeconds{GameOptions::PLAYER_CHANGE_NEW_SKIN_DELAY};
    player->UpdateSkin(*skin);
    fxManager->PlayUpgradeFx();
}

void GameManager::CheckSkinChange() {
    // Comparing ids avoids dressing the hero again when the selection has not changed.
    if (skinManager->currentSkin && player->skinId != PlayerData::Instance().selectedSkinId)
        player->UpdateSkin(*skinManager->currentSkin);
}

// Expects RewardGameEnded to have raised levelInfo already, since the routine started here
// restarts whatever level it holds. The controller stays stopped until PlacePlayer starts it
// again.
void GameManager::ContinueToNextLevel() {
    _hasJustEnteredLevel = true;
    _runningLevel = false;
    _checkPointCellIndex = 0;
    _playerController->StopController();
    if (_uiManager) {
        _uiManager->HideCoinUnits();
        _uiManager->HideSkinProgress();
        _uiManager->ShowCoverLayer(themeManager->backgroundColor);
    }
    StartRoutine(TransitionToNewLevel());
}

// The cover layer shown by the caller stays up through the wait and the rebuild, so the change of
// level happens behind it.
engine::Routine GameManager::TransitionToNewLevel() {
    co_await engine::WaitForSeconds{GameOptions::LEVEL_TRANSITION_WAIT};
    RestartLevel(levelInfo.level);
    if (_uiManager) _uiManager->HideCoverLayer();
    // The new level is already running during this wait; the ad request comes after it and is
    // subject to the cool-down.
    co_await engine::WaitForSeconds{_waitAd};
    AdsHelper::Instance().ShowFullscreenAdIfNeeded();
}

// Takes control away and leaves the outcome to the revive panel, which appears after the delay;
// AcceptRevive and RefuseRevive are the two ways on.
void GameManager::EnemyKnocksPlayerDown(engine::Vector3 direction) {
    player->FallDown(direction);
    _playerController->StopController();
    fxManager->PlayLevelTransitionSlowMotionEffect();
    StartRoutine(ShowReviveUI(GameOptions::PLAYER_REVIVE_DELAY));
}

engine::Routine GameManager::ShowReviveUI(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (_uiManager) _uiManager->ShowRevivePanel();
}

void GameManager::AcceptRevive() {
    VeltoMob::TrackCustomEvent("Revive", "lv_" + std::to_string(levelInfo.level));
    StartRoutine(RevivePlayer());
}

engine::Routine GameManager::RevivePlayer() {
    // Passing the current position makes the hero get up where it fell. The level, its enemies and
    // the failure count are untouched.
    player->Reset(PlayerPosition());
    _playerController->StartController();
    fxManager->PlayReviveFx();
    _hasReviveInvincible = true;
    co_await engine::WaitForSeconds{GameOptions::PLAYER_REVIVE_INVINCIBLE_TIME};
    _hasReviveInvincible = false;
}

void GameManager::RefuseRevive() { GameOver(); }

void GameManager::GameOver() {
    // Counted before the restart, which reads it to decide on bonus chests and keeps it while the
    // level stays the same.
    _levelTrials += 1;
    if (comboManager) {
        comboManager->comboCount = 0;
        comboManager->UpdateState();
    }
    _runningLevel = false;
    VeltoMob::OnGameFailed(std::to_string(levelInfo.level), "");
    StartRoutine(DelayedGameRestart());
}

// The restart comes two _waitAd waits after the loss, with the ad request between them, whether or
// not the cool-down let that request through.
engine::Routine GameManager::DelayedGameRestart() {
    co_await engine::WaitForSeconds{_waitAd};
    AdsHelper::Instance().ShowFullscreenAdIfNeeded();
    co_await engine::WaitForSeconds{_waitAd};
    RestartLevel(levelInfo.level);
}

engine::Routine GameManager::ShowFullscreenAd() {
    co_await engine::WaitForSeconds{_waitAd};
    AdsHelper::Instance().ShowFullscreenAdIfNeeded();
}
