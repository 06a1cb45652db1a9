/*
 * Runs one blow from start to finish by tying three timers to a trigger collider and a projectile
 * pool. InitTimingActions builds the timers from the public lists and has to run before
 * StartAttack, which stores the hit numbers and restarts them. UpdateTimingActions then moves them
 * on, and their callbacks open or close the collider or fire shots. hitID is shared by both kinds
 * of pulse: each one raises it, and a projectile carries the value it was fired with. Contacts
 * arrive in OnTriggerEnter, which sorts them by attack source and layer and hands them to the game
 * controller.
 */
#include "actors/Attack.h"

#include "actors/Enemy.h"
#include "actors/Projectile.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Layers.h"
#include "presentation/HapticManager.h"
#include "util/AutoPooler.h"

namespace {

/// Spread angles this close to zero (degrees) shoot exactly along the direction, so that the
/// middle shot of a fan is not bent by a rounding rotation.
constexpr float STRAIGHT_ANGLE_TOLERANCE = 0.01f;

} // namespace

Attack::Attack() = default;
Attack::~Attack() = default;

void Attack::Awake() {
    _collider = gameObject->GetComponent<engine::Collider>();
    if (!_collider) {
        engine::Log::Warning("Attack '", gameObject->Name(), "' has no hit volume and cannot hit anything");
        return;
    }
    // The volume stays off until the first pulse, so an idle attack that touches something reports
    // no hit. With no collider the later calls skip it, and ranged shots still work.
    _collider->SetEnabled(false);
}

void Attack::OnDestroy() {
    // Once the pool is gone ShootProjectile returns early, so a late pulse cannot reach a
    // destroyed pool.
    if (_projectilePooler) {
        _projectilePooler->Destroy();
        _projectilePooler.reset();
    }
}

// May run again after the timing lists change: the timers are dropped and rebuilt. An existing
// pool is kept, so a new template or pool size has no effect on a second call. The callbacks
// capture this, which holds because the timers are members of the same object.
void Attack::InitTimingActions() {
    _attackPauses.reset();
    _meleePulses.reset();
    _rangedPulses.reset();

    if (!attackPauseTimings.empty()) _attackPauses.emplace(attackPauseTimings, [this] { DisableHitCollision(); });

    int meleeCount = 1;
    _simpleMeleeAttack = attackTimings.empty();
    if (!_simpleMeleeAttack) {
        _meleePulses.emplace(attackTimings, [this] { EnableHitCollision(); });
        meleeCount = static_cast<int>(attackTimings.size());
    }

    int rangedCount = 0;
    _multiAngleRangedAttack = false;
    if (hasRangedAttack) {
        if (projectileTimings.empty()) {
            engine::Log::Error("No projectile timings!");
            // No ranged timer is built in this case, so nothing is fired, yet one id stays
            // reserved.
            rangedCount = 1;
        } else {
            rangedCount = static_cast<int>(projectileTimings.size());
            _rangedPulses.emplace(projectileTimings, [this] { TriggerRangedShot(); });
        }
        _multiAngleRangedAttack = !projectileSpreadAngles.empty();
        if (!_projectilePooler) {
            if (projectileTemplate) {
                _projectilePooler = std::make_unique<Velto::Pooling::AutoPooler>(
                    projectileTemplate, engine::Mathf::Max(projectilePoolInitSize, 0));
            } else {
                engine::Log::Error("Attack '", gameObject->Name(), "' has a ranged attack but no projectile template");
            }
        }
    }

    // Three attackTimings and two projectileTimings give 3 + 2 = 5. With attackTimings empty, the
    // single pulse at start still counts, so the same ranged attack gives 1 + 2 = 3.
    _totalHitCount = meleeCount + rangedCount;
}

void Attack::StartAttack(engine::Vector3 originOfAttackImpact, engine::Vector3 direction, float attackPower,
                         bool fullCharged, int currentHitID) {
    // Has to be set before any pulse, because EnableHitCollision raises it: with 7 passed in, an
    // attack without timings hits as 8.
    hitID = currentHitID;
    power = attackPower;

    originOfImpact = originOfAttackImpact;
    for (engine::ParticleSystem* effect : particleSystems)
        if (effect) effect->Play(true);
    // Without hit timings the volume opens right here and stays open until a pause, if there are
    // any, or FinishAttack closes it.
    if (_simpleMeleeAttack) {
        EnableHitCollision();
    } else if (_meleePulses) {
        _meleePulses->Restart();
    }
    if (_attackPauses) _attackPauses->Restart();

    if (!hasRangedAttack) return;
    // Direction, damage and speed are fixed here for the whole attack; later ranged pulses read
    // these copies, so turning the attacker afterwards does not bend its shots.
    _rangedAttackDirection = direction;
    _projectileDamage = projectileDamage * attackPower;
    // With the default speeds 7 and 10, a power of 0.5 gives 8.5. A full charge takes the maximum
    // speed whatever the power is, while the damage above still scales with attackPower.
    _projectileSpeed = fullCharged ? projectileMaxSpeed
                                   : engine::Mathf::Lerp(projectileMinSpeed, projectileMaxSpeed, attackPower);
    if (_rangedPulses) _rangedPulses->Restart();
}

// Projectiles already fired are not touched; only further pulses are stopped.
void Attack::FinishAttack() {
    if (_meleePulses) _meleePulses->Stop();
    if (_attackPauses) _attackPauses->Stop();
    DisableHitCollision();
    if (_rangedPulses) _rangedPulses->Stop();
}

void Attack::UpdateTimingActions() {
    const float deltaTime = engine::Time::DeltaTime();
    // When a pulse and a pause fall due together the volume ends up off, but the pulse has still
    // used up a hit id and played its haptic.
    if (_meleePulses) _meleePulses->UpdateTime(deltaTime);
    if (_attackPauses) _attackPauses->UpdateTime(deltaTime);
    if (_rangedPulses) _rangedPulses->UpdateTime(deltaTime);
}

float Attack::MoveDistanceForCharge(float charge) const {
    return engine::Mathf::Lerp(minMoveDistance, maxMoveDistance, charge);
}

void Attack::EnableHitCollision() {
    // The id changes before the volume opens, so contacts are reported under the new one. It also
    // rises when there is no collider.
    ++hitID;
    if (_collider) _collider->SetEnabled(true);
    if (HapticManager* haptics = HapticManager::instance) haptics->PlayHapticFeedback(hapticLevel);
}

void Attack::DisableHitCollision() {
    if (_collider) _collider->SetEnabled(false);
}

bool Attack::IsHitCollisionEnabled() const {
    return _collider && _collider->Enabled();
}

void Attack::TriggerRangedShot() {
    if (!_multiAngleRangedAttack) {
        ShootProjectile(_rangedAttackDirection);
        return;
    }
    // Angles turn the shot about the world's up axis. With angles -15, 0 and 15 and hitID at 4,
    // the three projectiles leave with ids 5, 6 and 7, the second exactly along the stored
    // direction.
    for (float angle : projectileSpreadAngles) {
        if (engine::Mathf::Abs(angle) <= STRAIGHT_ANGLE_TOLERANCE) {
            ShootProjectile(_rangedAttackDirection);
        } else {
            ShootProjectile(engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * _rangedAttackDirection);
        }
    }
}

void Attack::ShootProjectile(engine::Vector3 direction) {
    // Taken before the checks below, so a shot that cannot be built still uses an id.
    ++hitID;
    if (!_projectilePooler) return; // reported when the timers were built
    const engine::Vector3 position = shootPoint ? shootPoint->Position() : transform->Position();
    engine::GameObject* shot =
        _projectilePooler->Get(position, engine::Quaternion::LookRotation(direction, engine::Vector3::Up()));
    auto* projectile = shot->GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("Projectile template '", projectileTemplate.name, "' builds no Projectile");
        // The object goes back to the pool at once; otherwise it would stay checked out with
        // nothing to return it.
        _projectilePooler->Free(shot);
        return;
    }
    // Pooled objects are reused, so these values are written again for each shot, and before Fire.
    // The pool pointer does not own: the pool belongs to this attack and ends with its OnDestroy.
    projectile->pooler = _projectilePooler.get();
    projectile->direction = direction;
    projectile->damage = _projectileDamage;
    projectile->speed = _projectileSpeed;
    projectile->hitID = hitID;
    projectile->minDamageScale = minDamageScale;
    projectile->maxDamageScale = maxDamageScale;
    projectile->minPower = minPower;
    projectile->maxPower = maxPower;
    projectile->powerScale = powerScale;
    projectile->lifeTime = projectileLifetime;
    projectile->hasExplosion = projectileHasExplosion;
    projectile->explosionFX = explosionFX;
    projectile->explosionStrength = explosionStrength;
    projectile->explosionSize = explosionSize;
    projectile->Fire();
}

void Attack::OnTriggerEnter(engine::Collider& other) {
    GameManager* game = GameManager::instance;
    if (!game) return;
    engine::GameObject* target = other.gameObject;
    const int layer = target->Layer();
    // An enemy's attack reacts to the player layer alone, so enemies do not hurt each other or
    // push props. Any other source is handled as the hero's below.
    if (attackSource == AttackSource::Enemy) {
        if (layer != Layers::PLAYER) return;
        if (Enemy* owner = gameObject->GetComponentInParent<Enemy>()) {
            game->EnemyAttackHitsPlayer(owner, this);
        } else {
            engine::Log::Error("Enemy attack '", gameObject->Name(), "' has no Enemy above it");
        }
        return;
    }
    if (layer == Layers::ENEMY) {
        if (Enemy* enemy = target->GetComponentInParent<Enemy>()) {
            game->PlayerAttackHitsEnemy(this, enemy);
        } else {
            engine::Log::Error("Failed to find Enemy!");
        }
    } else if (layer == Layers::MOVABLE_PROP) {
        // A prop whose collider has no rigid body is passed over silently, as there is nothing to
        // push.
        if (engine::Rigidbody* body = other.AttachedRigidbody()) game->PlayerAttackHitsMovableProp(this, body);
    }
}
