// The hit rules: every contact that matters ends in one of these handlers, which decide push
// power, damage, combo, effects and sounds and tell the actors what to do.
#include <algorithm>
#include <string>

#include "actors/Attack.h"
#include "actors/ChargeControl.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/UpgradeManager.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/RegionManager.h"
#include "presentation/AudioHub.h"
#include "presentation/FXManager.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

using engine::Mathf;
using engine::Vector3;

namespace {
/// Pitch level of a chest opened by a blow.
constexpr int CHEST_HIT_PITCH_LEVEL = 4;
/// Pitch level of the bump when the hero runs into an enemy.
constexpr int ENEMY_BUMP_PITCH_LEVEL = -2;
/// How far the blow effect shows in front of what was hit, along the push, world units.
constexpr float BLOW_FX_OFFSET = 0.5f;
/// A flung enemy hands on half the power it was pushed with.
constexpr float COLLIDED_POWER_SCALE = 0.5f;
/// A blow at least this strong moves the reward ball out of the hero's way at once.
constexpr float BALL_NUDGE_POWER = 0.4f;
constexpr float BALL_NUDGE_DISTANCE = 1.0f; ///< world units
/// Below this height (world units) a body counts as grounded and is lifted slightly when pushed.
constexpr float GROUNDED_PROP_HEIGHT = 0.3f;
constexpr float STRONG_PROP_PUSH = 0.75f;
constexpr float STRONG_PROP_LIFT = 0.1f; ///< vertical component of a strong push's direction
constexpr float WEAK_PROP_LIFT = 0.05f;
} // namespace

float GameManager::PushDamage(int comboCount, float power, float damage, float minDamageScale,
                              float maxDamageScale) {
    if (comboCount <= GameOptions::COMBO_NUMBER_BUFF) {
        return Mathf::LerpUnclamped(minDamageScale, maxDamageScale, power) * damage;
    }
    const float feverSpan = static_cast<float>(GameOptions::COMBO_NUMBER_FOR_MAX_DAMAGE - GameOptions::COMBO_NUMBER_BUFF);
    const float fraction = static_cast<float>(comboCount - GameOptions::COMBO_NUMBER_BUFF) / feverSpan;
    return Mathf::LerpUnclamped(GameOptions::COMBO_MIN_DAMAGE_SCALE, GameOptions::COMBO_MAX_DAMAGE_SCALE, fraction) * power;
}

float GameManager::FeverPushPower(int comboCount, float power) {
    if (comboCount <= GameOptions::COMBO_NUMBER_BUFF || power >= GameOptions::COMBO_ADJUST_POWER_THRESHOLD) return power;
    const float fraction =
        static_cast<float>(comboCount - GameOptions::COMBO_NUMBER_BUFF) / GameOptions::COMBO_NUMBER_TO_ADJUST_POWER;
    return std::min(GameOptions::COMBO_ADJUST_POWER_THRESHOLD,
                    Mathf::Lerp(1.0f, GameOptions::COMBO_ADJUST_POWER_THRESHOLD, fraction) * power);
}

FXStrength GameManager::BlowStrength(float power) {
    if (power >= 0.95f) return FXStrength::Max;
    if (power >= 0.75f) return FXStrength::High;
    if (power >= 0.5f) return FXStrength::Medium;
    return FXStrength::Low;
}

int GameManager::BlowPitchLevel(int comboCount) { return std::min(std::max(comboCount, 1) / 2, 10); }

bool GameManager::IsPlayerInvincible() const {
    return !_runningLevel || player->IsAttacking() || _hasReviveInvincible || _playerController->IsInGracePeriod() ||
           player->IsDead();
}

void GameManager::PushEnemy(Enemy* enemy, Vector3 direction, float power, float damage, float minDamageScale,
                            float maxDamageScale, HitStyle hitStyle) {
    comboManager->IncreaseComboCount();
    const int count = comboManager->comboCount;
    if (comboManager->JustOnFire()) fxManager->PlayDefaultSlowMotionEffect();
    ProcessBlowFX(enemy->transform->Position() + direction * BLOW_FX_OFFSET, direction, power, hitStyle);
    float d = PushDamage(count, power, damage, minDamageScale, maxDamageScale);
    // The damage and the blow take the power from before the fever raises it; the push takes the raised one.
    const float pushPower = FeverPushPower(count, power);
    d *= upgradeManager->PlayerDamageScale(enemy);
    enemy->BecomePushed(direction, pushPower, d);
}

void GameManager::ProcessBlowFX(Vector3 blowPosition, Vector3 direction, float power, HitStyle hitStyle) {
    fxManager->PlayBlowFX(blowPosition, direction, BlowStrength(power), BlowPitchLevel(comboManager->comboCount),
                          hitStyle);
}

void GameManager::CheckForFeverSlowMoFX() {
    if (comboManager->IsOnFire()) fxManager->PlayDefaultSlowMotionEffect();
}

void GameManager::PlayerAttackHitsEnemy(Attack* attack, Enemy* enemy) {
    if (!_runningLevel || attack->hitID == enemy->lastHitID) return;
    enemy->lastHitID = attack->hitID;
    const Vector3 direction = (enemy->transform->Position() - attack->originOfImpact).Normalized();
    const float power = std::max(attack->power, attack->minPower) * attack->powerScale;
    CheckForFeverSlowMoFX();
    PushEnemy(enemy, direction, power, attack->damage, attack->minDamageScale, attack->maxDamageScale, attack->hitStyle);
}

void GameManager::EnemyCollided(Enemy* pushingEnemy, Enemy* pushedEnemy) {
    const Vector3 direction = (pushedEnemy->transform->Position() - pushingEnemy->transform->Position()).Normalized();
    pushingEnemy->ResetRigidbodySpeed();
    // The flung enemy carries the hero's blow on to the next one.
    const Attack* a = player->currentAttack;
    if (!a) {
        engine::Log::Error("A flung enemy hit another but the hero has no attack to carry on!");
        return;
    }
    PushEnemy(pushedEnemy, direction, pushingEnemy->pushPower * COLLIDED_POWER_SCALE, a->damage, a->minDamageScale,
              a->maxDamageScale, HitStyle::Impact);
}

void GameManager::EnemyAttackHitsPlayer(Enemy* enemy, Attack*) {
    if (player->IsAttacking()) {
        if (player->currentAttack->canBeStoppedByEnemies) player->StopAttackMovement();
        return;
    }
    if (IsPlayerInvincible()) return;
    // The enemy attack's own numbers are not used: its strength is the whole damage.
    PlayerGetHit(enemy->transform->Forward(), upgradeManager->EnemyDamageScale(enemy));
}

void GameManager::PlayerCollidesEnemy(Enemy* enemy) {
    const Vector3 direction = (player->transform->Position() - enemy->transform->Position()).Normalized();
    if (enemy->IsUnstunable()) {
        enemy->BounceBack(direction);
        return;
    }
    enemy->BecomeStunned(-direction, true, false);
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, ENEMY_BUMP_PITCH_LEVEL);
    if (player->IsAttacking() || player->IsDead() || IsPlayerInvincible()) return;
    comboManager->ResetCombo();
    _playerChargeControl->ReleaseCharge();
    player->BecomeStunned(direction, GameOptions::PLAYER_RUN_STUN_DISTANCE, GameOptions::PLAYER_RUN_STUN_DURATION);
}

void GameManager::PlayerGetHit(Vector3 direction, float damage) {
    _playerChargeControl->ReleaseCharge();
    player->TakeDamage(damage);
    if (player->hitPoints <= 0.0f) {
        EnemyKnocksPlayerDown(direction);
        return;
    }
    player->BecomeStunned(direction, GameOptions::PLAYER_HIT_STUN_DISTANCE, GameOptions::PLAYER_HIT_STUN_DURATION);
}

void GameManager::EnemyDefeated(Enemy* enemy, bool enemyFalls) {
    regionManager->CreateEnemyCoins(enemy->transform, enemy->CoinDropCount(), enemyFalls);
    enemyManager->DefeatEnemy(enemy);
    UpdateLevelProgress();
    if (enemyManager->CurrentEnemyCount() == 0) {
        LevelCompleted();
        return;
    }
    if (enemy->isBoss && enemyManager->AreRestOfEnemiesIrrelevant()) {
        // The rest leave without counting as defeated, so the progress bar stays short of full.
        enemyManager->ClearTheRestOfEnemies();
        UpdateLevelProgress();
        LevelCompleted();
    }
}

// One physics step can report a chest twice (a blow and a flung prop, or the blow's volume on two
// colliders) before the opened chest stops colliding: only the contact that opens it counts.
void GameManager::PlayerAttackHitsChest(Chest* chest) {
    if (!chest->Open()) return;
    regionManager->CreateChestCoins(chest, levelInfo.level);
    player->StopAttackMovement();
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::HeavyHit, CHEST_HIT_PITCH_LEVEL);
}

void GameManager::PlayerBumpIntoChest(Chest* chest) {
    if (IsPlayerInvincible()) return;
    if (!chest->Open()) return;
    regionManager->CreateChestCoins(chest, levelInfo.level);
    const Vector3 direction = (player->transform->Position() - chest->transform->Position()).Normalized();
    player->BecomeStunned(direction, GameOptions::PLAYER_CHEST_STUN_DISTANCE, GameOptions::PLAYER_CHEST_STUN_DURATION);
}

void GameManager::PlayerAttackHitsRewardBall(Attack* attack, engine::Rigidbody* ballBody) {
    regionManager->CloseLastRegion();
    player->StopAttackMovement();
    comboManager->RefreshComboTime();
    const Vector3 direction = attack->transform->Forward();
    if (attack->power >= BALL_NUDGE_POWER) ballBody->MovePosition(ballBody->Position() + direction * BALL_NUDGE_DISTANCE);
    PushMovableProp(ballBody, direction, attack->power);
}

void GameManager::PushMovableProp(engine::Rigidbody* propBody, Vector3 direction, float power) {
    if (propBody->Position().y < GROUNDED_PROP_HEIGHT) {
        direction.y = power > STRONG_PROP_PUSH ? STRONG_PROP_LIFT : WEAK_PROP_LIFT;
        direction = direction.Normalized();
    }
    propBody->AddForce(direction * power * GameOptions::PROP_FORCE_SCALE, engine::ForceMode::Impulse);
}

void GameManager::PlayerOpenRewardChest() { regionManager->ShowLevelExit(); }

void GameManager::RewardTargetHit(int targetValue) {
    coinUnits += targetValue;
    _coinUnitText = "x" + std::to_string(coinUnits);
    if (_uiManager) _uiManager->ShowCoinUnits(*_coinUnitText);
    fxManager->PlayRewardTargetHitSlowMotionEffect();
}

void GameManager::PlayerCollectedCoin(Coin* coin) {
    // A coin credited without one in the scene (tests, tools) still counts, without its flash.
    if (coin) fxManager->PlayCoinCollectEndFx(coin->transform->Position(), _coinUnitText);
    PlayerData::Instance().AddCoins(coinUnits);
    if (_uiManager) _uiManager->UpdateCoinNumber(PlayerData::Instance().coins);
}
