// Enemy reactions to being hit: the hit streak, the stun slide, the bounce, the blow-up flight and
// its landing or fall, recovery, defeat and the enemy's own contacts.
#include <cmath>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyAnimation.h"
#include "actors/EnemyManager.h"
#include "actors/GyroRotating.h"
#include "actors/Player.h"
#include "actors/RangeDetector.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "presentation/AudioHub.h"

using engine::Vector3;

namespace {

/// Slide lengths of a stun, world units.
constexpr float STUN_DISTANCE_PLAYER_COLLISION = 1.5f;
constexpr float STUN_DISTANCE_STOPPING_PLAYER = 2.0f;
constexpr float STUN_DISTANCE = 4.0f;
constexpr float BOUNCE_BACK_DISTANCE = 2.0f; ///< world units
/// A hit that knocks the enemy out sends it this much further.
constexpr float DEATH_POWER_SCALE = 1.25f;
/// Local Euler x of the model lying on the ground, degrees.
constexpr float DEAD_MODEL_ANGLE_X = 55.0f;

/// The unit direction along the ground, or zero when direction has no part along it. Blows and
/// run-ins come from the height of the hero's attack or body, so their directions lean.
Vector3 AlongTheGround(Vector3 direction) { return Vector3(direction.x, 0.0f, direction.z).Normalized(); }

/// A stun or bounce slide: across the ground only, the height left to the body standing on it.
void SlideTo(engine::Transform* transform, Vector3 target, float duration) {
    engine::Tween::MoveX(transform, target.x, duration);
    engine::Tween::MoveZ(transform, target.z, duration);
}

} // namespace

void Enemy::TakeDamage(float damage) {
    hitPoints -= damage;
    UpdateMaterialColor();
}

void Enemy::BecomePushed(Vector3 direction, float power, float damage) {
    hitPoints -= damage;

    const float now = engine::Time::GameTime();
    if (now - _timeLastPushed > GameOptions::ENEMY_HURT_STREAK_PRESERVE_TIME) _hitStreak = 0;
    _timeLastPushed = now;
    _hitStreak += power < 1.0f ? GameOptions::NORMAL_HIT_STREAK : GameOptions::FULL_CHARGE_HIT_STREAK;
    if (_hitStreak >= _hitStreakThreshold) hitPoints = 0.0f;

    UpdateMaterialColor();
    ResetRigidbodySpeed();
    pushPower = power;

    if (hitPoints < _blowUpResistHPThreshold) {
        BlowUp(direction, power);
        return;
    }
    bool stopPlayer = false;
    if (engine::Transform* hero = PlayerTransform()) {
        Player* player = hero->gameObject->GetComponentInParent<Player>();
        stopPlayer = player && player->currentAttack && player->currentAttack->canBeStoppedByEnemies &&
                     damage < _damageThresholdForStoppingPlayer;
        if (stopPlayer) player->StopAttackMovement();
    }
    BecomeStunned(direction, false, stopPlayer);
}

void Enemy::BecomeStunned(Vector3 direction, bool playerCollision, bool stopPlayer) {
    engine::Log::Debug("Stun: ", gameObject->Name());
    if (!_isWary) BecomeAwareOfPlayer();
    if (enemyManager) enemyManager->UnregisterAttacker(this);

    _isStunned = true;
    _currentAttackTime = 0.0f;
    _currentRecoveryTime = GameOptions::ENEMY_STUN_DURATION;
    _isRecovering = true;
    _isPreparingAttack = false;

    // The slide is the stun's whole motion: a run-in's shove must not carry the enemy on.
    ResetRigidbodySpeed();
    engine::Tween::KillTarget(transform);
    const float distance = playerCollision ? STUN_DISTANCE_PLAYER_COLLISION
                           : stopPlayer    ? STUN_DISTANCE_STOPPING_PLAYER
                                           : STUN_DISTANCE;
    const Vector3 slide = AlongTheGround(direction);
    const Vector3 target = transform->Position() + slide * distance;
    if (slide != Vector3::Zero() && enemyManager && !enemyManager->IsPointOutOfGround(target))
        SlideTo(transform, target, GameOptions::ENEMY_STUN_MOVE_DURATION);

    if (_animator) _animator->SetTrigger(EnemyAnimation::RESET_ID);
    _shouldMove = false;
}

void Enemy::BounceBack(Vector3 direction) {
    ResetRigidbodySpeed();
    engine::Tween::KillTarget(transform);
    const Vector3 slide = AlongTheGround(direction);
    const Vector3 target = transform->Position() - slide * BOUNCE_BACK_DISTANCE;
    if (slide != Vector3::Zero() && enemyManager && !enemyManager->IsPointOutOfGround(target))
        SlideTo(transform, target, GameOptions::ENEMY_BOUNCE_BACK_DURATION);
}

void Enemy::BlowUp(Vector3 direction, float power) {
    _isRecovering = false;
    _isBlownUp = true;
    if (hitPoints <= 0.0f) {
        Die(false);
        power *= DEATH_POWER_SCALE;
    }

    if (enemyManager) {
        enemyManager->UnregisterAttacker(this);
        enemyManager->EnemyMakeAlert(this);
    }
    if (attack) attack->DisableHitCollision();
    StopAI();
    if (defeatTrails) defeatTrails->SetActive(true);
    if (attackRangeDetector) attackRangeDetector->StopDetecting();
    if (otherRangeDectector) otherRangeDectector->StopDetecting();
    if (_rigidbody) _rigidbody->SetKinematic(true);
    engine::Tween::KillTarget(transform);

    // Faces where the blow came from and leans back into the flight.
    if (direction.SqrMagnitude() > 0.0f) transform->SetForward(-direction);
    transform->SetLocalRotation(transform->LocalRotation() * engine::Quaternion::Euler(GameOptions::GYRO_BLOW_UP_ANGLE_X, 0.0f, 0.0f));

    transform->SetPosition(transform->Position() + direction);
    const Vector3 flightEnd = transform->Position() + direction * (power * GameOptions::ENEMY_BLOW_UP_DISTANCE);
    _hitGroundPosition = flightEnd + direction * power;
    _disappearPosition = _hitGroundPosition + direction * (GameOptions::ENEMY_DISAPPEAR_DISTANCE * power);

    // The flight moves in the physics step so that the contacts it makes on the way are seen.
    engine::Tween::MoveX(transform, flightEnd.x, GameOptions::ENEMY_BLOW_UP_DURATION)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Fixed);
    engine::Tween::MoveZ(transform, flightEnd.z, GameOptions::ENEMY_BLOW_UP_DURATION)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Fixed);
    engine::Tween::LocalMoveY(transform, GameOptions::ENEMY_BLOW_UP_MOVE_Y, GameOptions::ENEMY_BLOW_UP_DURATION)
        .SetEase(engine::Ease::InCubic)
        .SetUpdate(engine::UpdateType::Fixed);

    if (_animator) {
        _animator->SetInteger(EnemyAnimation::STATE_ID, EnemyAnimation::HIT_STATE_GETHIT);
        _animator->SetTrigger(EnemyAnimation::GET_HIT_ID);
    }
    _shouldMove = false;

    StopRoutine(_blowUpRoutine);
    _blowUpRoutine = StartRoutine(FinishBlowUp());
}

engine::Routine Enemy::FinishBlowUp() {
    co_await engine::WaitForSeconds{GameOptions::ENEMY_BLOW_UP_DURATION};
    if (enemyManager) enemyManager->EnemyMakeAlert(this);

    if (!enemyManager || enemyManager->IsPointOutOfGround(_hitGroundPosition)) {
        engine::Tween::KillTarget(transform);
        engine::Tween::MoveX(transform, _disappearPosition.x, GameOptions::ENEMY_FALL_OFF_DURATION)
            .SetEase(engine::Ease::Linear);
        engine::Tween::MoveZ(transform, _disappearPosition.z, GameOptions::ENEMY_FALL_OFF_DURATION)
            .SetEase(engine::Ease::Linear);
        engine::Tween::MoveY(transform, GameOptions::ENEMY_FALL_OFF_POS_Y, GameOptions::ENEMY_FALL_OFF_DURATION)
            .SetEase(engine::Ease::InSine)
            .OnComplete([this] { DestroyEnemy(); });
        if (_collider) _collider->SetEnabled(false);
        Die(true);
        co_return;
    }

    if (_rigidbody) _rigidbody->SetKinematic(false);
    // Back under the physics at rest: the landing tweens below are its only motion.
    ResetRigidbodySpeed();
    engine::Tween::KillTarget(transform);
    engine::Tween::MoveX(transform, _hitGroundPosition.x, GameOptions::ENEMY_HIT_GROUND_DURATION);
    engine::Tween::MoveZ(transform, _hitGroundPosition.z, GameOptions::ENEMY_HIT_GROUND_DURATION);

    if (_isDead) {
        LandDead();
        co_return;
    }
    const Vector3 euler = transform->LocalEulerAngles();
    transform->SetLocalEulerAngles({0.0f, euler.y, euler.z});
    if (_animator) _animator->SetInteger(EnemyAnimation::STATE_ID, EnemyAnimation::HIT_STATE_UNSTABLE);
    if (gyroRotating) gyroRotating->SetStableState(false);
    StopRoutine(_resumeStableRoutine);
    const float delay = engine::Random::Range(GameOptions::ENEMY_ON_GROUND_MIN_TIME, GameOptions::ENEMY_ON_GROUND_MAX_TIME);
    _resumeStableRoutine = StartRoutine(ResumeStableOnTheGround(delay));
}

void Enemy::LandDead() {
    if (_model) {
        const Vector3 euler = _model->LocalEulerAngles();
        _model->SetLocalEulerAngles({DEAD_MODEL_ANGLE_X, euler.y, euler.z});
    }
    if (_collider) _collider->gameObject->SetLayer(Layers::DEAD);
    if (gyroRotating) {
        gyroRotating->StopRotating();
        gyroRotating->SetEnabled(false);
        engine::Tween::LocalMoveY(gyroRotating->transform, GameOptions::GYRO_DOWN_ON_GOURND_MOVE_Y,
                                  GameOptions::ENEMY_HIT_GROUND_DURATION);
    }
    if (_model && enemyManager) {
        const ModelData& modelData = enemyManager->GetModelData(enemyType);
        engine::Tween::LocalMove(_model, modelData.diePosition, modelData.dieDuration).SetEase(engine::Ease::InSine);
    }
    if (_animator) _animator->SetTrigger(EnemyAnimation::DIE_ID);
    const Vector3 euler = transform->LocalEulerAngles();
    transform->SetLocalEulerAngles({GameOptions::GYRO_DOWN_ON_GROUND_ANGLE_X, euler.y, euler.z});

    const float lieTime = engine::Random::Range(GameOptions::ENEMY_ON_GROUND_MIN_TIME, GameOptions::ENEMY_ON_GROUND_MAX_TIME);
    engine::Tween::MoveY(transform, GameOptions::ENEMY_BURY_MOVE_Y, GameOptions::ENEMY_BURY_DURATION)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(lieTime)
        .OnComplete([this] { DestroyEnemy(); });
}

engine::Routine Enemy::ResumeStableOnTheGround(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (_isDead) co_return;
    // Whatever shoved it while it wobbled stops here; from now on the AI moves it.
    ResetRigidbodySpeed();
    if (defeatTrails) defeatTrails->SetActive(false);
    _playerInRange = false;
    _currentAttackTime = 0.0f;
    _currentRecoveryTime = 0.0f;
    if (gyroRotating) gyroRotating->SetStableState(true);
    if (_animator) _animator->SetInteger(EnemyAnimation::STATE_ID, EnemyAnimation::HIT_STATE_NONE);
    _shouldMove = true;
    _isRecovering = false;
    _isBlownUp = false;
    _isStunned = false;
    _isPreparingAttack = false;
    _resumeStableRoutine = {};
    BecomeAwareOfPlayer();
}

void Enemy::Die(bool fall) {
    if (_isDead) return;
    if (!fall)
        if (AudioHub* audio = AudioHub::instance.Get()) audio->PlaySoundWithRandomPitch(SoundEffectType::EnemyDefeat);
    StopAI();
    _isDead = true;
    ReportDefeat(fall);
}

void Enemy::DestroyEnemy() { engine::Destroy(gameObject); }

void Enemy::ResetRigidbodySpeed() {
    if (!_rigidbody || _rigidbody->IsKinematic()) return;
    _rigidbody->SetVelocity(Vector3::Zero());
    _rigidbody->SetAngularVelocity(Vector3::Zero());
}

void Enemy::StopSliding() {
    if (!_rigidbody || _rigidbody->IsKinematic()) return;
    const Vector3 velocity = _rigidbody->Velocity();
    if (velocity.x != 0.0f || velocity.z != 0.0f) _rigidbody->SetVelocity({0.0f, velocity.y, 0.0f});
}

bool Enemy::IsBelowTheGround() const {
    if (_rigidbody && _rigidbody->IsSleeping()) return false;
    return transform->Position().y < _groundHeight - FELL_OFF_DEPTH;
}

void Enemy::FallOutOfTheWorld() {
    if (_isDead) {
        // Counted already; its own fall or burial removes it when that ends.
        if (!engine::Tween::IsTweening(transform)) DestroyEnemy();
        return;
    }
    if (_collider) _collider->SetEnabled(false);
    Die(true);
    DestroyEnemy();
}

void Enemy::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.thisCollider != _collider) return; // the sensors' contacts are their own
    const int layer = collision.Layer();
    if (layer == Layers::ENEMY) {
        Enemy* other = collision.gameObject ? collision.gameObject->GetComponentInParent<Enemy>() : nullptr;
        if (!other) {
            engine::Log::Error("Failed to get component Enemy!");
            return;
        }
        if (other->_isBlownUp && !_isBlownUp) {
            ReportCollided(other);
        } else if (!other->_isBlownUp) {
            ResetRigidbodySpeed(); // enemies do not shove each other
        }
    } else if (layer == Layers::MOVABLE_PROP && !_isBlownUp && collision.rigidbody) {
        if (GameManager* game = GameManager::instance.Get()) game->MovablePropHitsEnemy(collision.rigidbody, this);
    }
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject->Layer() != Layers::OUTSIDE) return;
    // The sensors under this enemy report here too; only the body reaching the fence counts.
    if (!_collider || !_collider->Bounds().Intersects(other.Bounds())) return;
    if (_isRecovering && _isStunned && hitPoints <= _edgeStumbleResistHPThreshold && !_isDead) {
        // Stumbles over the edge, away from the hero it faces.
        BecomePushed(-transform->Forward(), GameOptions::ENEMY_HIT_OUTSIDE_POWER, GameOptions::ENEMY_HIT_OUTSIDE_DAMAGE);
    } else if (!_isBlownUp) {
        engine::Tween::KillTarget(transform); // a stun slide stops at the fence
    }
}

// The rules of defeats and flung enemies are the game controller's. A scene without one (a tool
// or a test of the enemy alone) has nobody to tell.
void Enemy::ReportDefeat(bool fall) {
    if (GameManager* game = GameManager::instance.Get()) game->EnemyDefeated(this, fall);
}

void Enemy::ReportCollided(Enemy* pushingEnemy) {
    if (GameManager* game = GameManager::instance.Get()) game->EnemyCollided(pushingEnemy, this);
}
