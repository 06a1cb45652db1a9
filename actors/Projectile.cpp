/*
 * Flies a shot without gravity until a contact or its timer ends it, then sets off its explosion,
 * if it has one, and gives it back to its pool or destroys it. Fire and Reflect both raise _flying
 * and restart the timer, and both the timer and EndTest finish through FinishLife. While _flying
 * is down, contacts and further endings are ignored. The other body's layer picks the collision
 * rule, the shot's own layer tells hero shots from enemy ones, and hits are handed to GameManager.
 */
#include "actors/Projectile.h"

#include "actors/Enemy.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/HapticLevel.h"
#include "game/Layers.h"
#include "presentation/AudioHub.h"
#include "presentation/FXManager.h"
#include "presentation/HapticManager.h"
#include "util/AutoPooler.h"

namespace {
/// Pitch levels of the sound that follows the reflect ding, by the shot's hit style.
constexpr int REFLECT_SLASH_PITCH_LEVEL = 16;
constexpr int REFLECT_IMPACT_PITCH_LEVEL = 6;
} // namespace

void Projectile::Awake() {
    _rigidbody = gameObject->GetComponent<engine::Rigidbody>();
    if (_rigidbody) _rigidbody->SetUseGravity(false);
}

void Projectile::OnDisable() {
    _flying = false;
    // A handle kept from this flight would make the next ResetExpiration stop a routine that is no
    // longer its own.
    _expireRoutine = {};
}

// Reflect moves the shot to the hero's layer and Fire leaves the layer alone, so a reused shot
// needs this call before it flies for an enemy again.
void Projectile::SetAsEnemyProjectile() { gameObject->SetLayer(Layers::ENEMY_PROJECTILE); }

// Set direction, speed and lifeTime first: the velocity is computed and the timer started from
// them here.
void Projectile::Fire() {
    ++_firedCount;
    reflected = false;
    _flying = true;
    if (trailRenderer) trailRenderer->Clear();
    ResetExpiration();
}

// Sets velocity and stops spin, but does not turn the transform; Reflect does that itself.
void Projectile::UpdateHeadingAndVelocity() {
    if (!_rigidbody) return;
    _rigidbody->SetVelocity(direction * speed);
    _rigidbody->SetAngularVelocity(engine::Vector3::Zero());
}

void Projectile::ResetExpiration() {
    UpdateHeadingAndVelocity();
    // Without this, the timer of an earlier start would cut the new flight short.
    if (_expireRoutine) StopRoutine(_expireRoutine);
    _expireRoutine = StartRoutine(Expire());
}

engine::Routine Projectile::Expire() {
    co_await engine::WaitForSeconds{lifeTime};
    // This routine is ending: FinishLife must not stop it from inside.
    _expireRoutine = {};
    FinishLife();
}

void Projectile::Reflect(int playerHitID, engine::Vector3 reflectDirection, FXManager* fxManager, bool boosted) {
    // A shot that ended earlier in the same physics step is back in its pool and stays there.
    if (!gameObject->ActiveInHierarchy()) return;
    if (reflectDirection.SqrMagnitude() > 0.0f) transform->SetForward(reflectDirection);
    direction = reflectDirection;
    hitID = playerHitID;
    reflected = true;
    if (boosted) {
        speed = GameOptions::REFLECT_BOOSTED_SPEED;
        // Changes the stored damage, so 10 becomes 20, and a second boosted reflection would make
        // it 40.
        damage *= 2.0f;
    } else {
        speed = GameOptions::REFLECT_SPEED;
    }
    gameObject->SetLayer(Layers::PLAYER_PROJECTILE);
    _flying = true;
    UpdateHeadingAndVelocity();
    // The reflected shot gets a whole new lifetime: with lifeTime 3, one reflected after 2 seconds
    // can last until 5.
    ResetExpiration();

    if (fxManager) {
        fxManager->PlayBlowParticles(transform->Position(), reflectDirection, FXStrength::Low);
        fxManager->PlayDefaultSlowMotionEffect();
    }
    if (HapticManager* haptics = HapticManager::instance) haptics->PlayHapticFeedback(HapticLevel::Light);
    if (AudioHub* audio = AudioHub::instance) {
        audio->PlaySoundWithRandomPitch(SoundEffectType::ReflectDing);
        if (hitStyle == HitStyle::Slash)
            audio->PlaySound(SoundEffectType::Slash, REFLECT_SLASH_PITCH_LEVEL);
        else
            audio->PlaySound(SoundEffectType::Button, REFLECT_IMPACT_PITCH_LEVEL);
    }
}

void Projectile::CreateExplosion() {
    if (!hasExplosion) return;
    if (FXManager* fx = FXManager::instance)
        fx->PlayExplosionFX(explosionFX, transform->Position(), explosionStrength, explosionSize);
}

void Projectile::FinishLife() {
    // Two contacts of one step (an enemy and the ground, say) must not explode or free it twice.
    if (!_flying) return;
    // Lowered before the explosion and the release, so a repeated call stops at the check above.
    _flying = false;
    CreateExplosion();
    if (!pooler) {
        engine::Destroy(gameObject);
        return;
    }
    if (_expireRoutine) StopRoutine(_expireRoutine);
    pooler->Free(gameObject);
}

void Projectile::EndTest() {
    const float currentSpeed = _rigidbody ? _rigidbody->Velocity().Magnitude() : 0.0f;
    // The comparison is strict: with a minimum of 2, a shot slowed to 1.5 ends and one at exactly
    // 2 flies on.
    if (shouldFinishOnCollision || currentSpeed < minSpeedToStayAlive) FinishLife();
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (!_flying) return;
    GameManager* game = GameManager::instance;
    engine::GameObject* other = collision.gameObject;
    switch (collision.Layer()) {
    case Layers::PLAYER:
        // The hero's rules reflect the shot or end it.
        if (game) game->EnemyProjectileHitsPlayer(this);
        return;
    case Layers::ENEMY:
        if (Enemy* enemy = other ? other->GetComponentInParent<Enemy>() : nullptr) {
            if (game) game->ProjectileHitsEnemy(this, enemy);
        } else {
            engine::Log::Error("Failed to find Enemy!");
        }
        if (piercesEnemies) {
            // The contact may have slowed or turned the shot, so a piercing one gets its full
            // velocity back.
            UpdateHeadingAndVelocity();
            return;
        }
        EndTest();
        return;
    case Layers::MOVABLE_PROP:
        if (piercesProps) {
            UpdateHeadingAndVelocity();
            CreateExplosion();
            return;
        }
        EndTest();
        return;
    // The hero shot handles this pair in its own ENEMY_PROJECTILE case, so the hit is reported
    // once.
    case Layers::PLAYER_PROJECTILE: return;
    case Layers::ENEMY_PROJECTILE: {
        // Only a hero shot sends an enemy shot back; two enemy shots pass each other by.
        if (gameObject->Layer() != Layers::PLAYER_PROJECTILE) return;
        if (Projectile* enemyShot = other ? other->GetComponentInParent<Projectile>() : nullptr) {
            if (game) game->ProjectileHitsProjectile(this, enemyShot);
        }
        if (piercesProjectiles) {
            UpdateHeadingAndVelocity();
            return;
        }
        EndTest();
        return;
    }
    default: EndTest(); return;
    }
}
