/*
 * Opens a sphere trigger for a short window and handles what enters it by layer. Awake finds the
 * sphere and shuts it, Restart plays the effects and opens it, and LiveWindow shuts it again after
 * the wait. The sphere's enabled flag is the one record of being live, so IsLive and
 * OnTriggerEnter go by it. UpdateStrength can change strength and radius even inside the window,
 * and FitLook keeps the visuals in step.
 */
#include "actors/Explosion.h"

#include <algorithm>

#include "actors/Enemy.h"
#include "actors/Projectile.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/AttackSoundEffectType.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/Explosive.h"
#include "presentation/AudioHub.h"
#include "presentation/FXManager.h"
#include "presentation/FxPulse.h"

namespace {
/// One wait for every blast's live window.
const engine::WaitForSeconds s_collisionWait{GameOptions::EXPLOSION_COLLISOIN_TIME};
} // namespace

// Without a sphere the component still plays its sound and visuals; Restart then returns before
// opening a window.
void Explosion::Awake() {
    _collider = gameObject->GetComponent<engine::SphereCollider>();
    if (!_collider) {
        engine::Log::Error("Explosion '", gameObject->Name(), "' has no sphere to blast with");
        return;
    }
    _collider->isTrigger = true;
    _collider->SetEnabled(false);
    FitLook(_collider->Radius());
}

void Explosion::OnDisable() {
    // A blast taken back mid-window stays harmless until its next Restart.
    if (_collider) _collider->SetEnabled(false);
    _liveRoutine = {};
    // Its next placement must not show sparks left from this one.
    if (sparks) sparks->Stop(false, true);
}

void Explosion::UpdateStrength(float newStrength, float size) {
    strength = newStrength;
    if (_collider) _collider->SetRadius(size);
    FitLook(size);
}

// With sparkReach 1, radius 3 and a life of 0.5 s the speed is 3 / 0.5 = 6, which covers 3 units
// before the sparks die. The floor of 1e-3 keeps a zero lifetime from dividing by zero.
void Explosion::FitLook(float radius) {
    if (sparks) {
        sparks->main.startSizeMultiplier = radius;
        // No drag and no gravity on blast sparks: they travel speed x life.
        sparks->main.startSpeed = sparkReach * radius / std::max(sparks->main.startLifetime, 1e-3f);
    }
    if (flash) flash->size = engine::Vector2(flashSpan * radius, flashSpan * radius);
}

float Explosion::Radius() const { return _collider ? _collider->Radius() : 0.0f; }

bool Explosion::IsLive() const { return _collider && _collider->Enabled(); }

void Explosion::Restart() {
    AudioHub* audio = AudioHub::instance;
    switch (explosionType) {
    case ExplosionType::Energy:
        if (audio) audio->PlayAttackSound(AttackSoundEffectType::EnergyExplosion, 0);
        break;
    case ExplosionType::Ballistic:
        // Slow motion is kept to ballistic blasts; propExplosion changes nothing for the other
        // types.
        if (propExplosion)
            if (FXManager* fx = FXManager::instance) fx->PlayExplosionSlowMotionEffect();
        if (audio) audio->PlayAttackSound(AttackSoundEffectType::BigExplosion, 0);
        break;
    case ExplosionType::Silent: break;
    }
    if (sparks) {
        sparks->Stop(false, true);
        sparks->Play(false);
    }
    if (flash) flash->Play();
    if (!_collider) return;
    // A Restart inside an open window must stop the old routine, or its end would shut the sphere
    // before the new window is over.
    if (_liveRoutine) StopRoutine(_liveRoutine);
    _collider->SetEnabled(true);
    _liveRoutine = StartRoutine(LiveWindow());
}

// Needs no null check, since Restart starts it only after finding a sphere.
engine::Routine Explosion::LiveWindow() {
    co_await s_collisionWait;
    _collider->SetEnabled(false);
    _liveRoutine = {};
}

void Explosion::OnTriggerEnter(engine::Collider& other) {
    // Contacts reported after the window has shut do nothing.
    if (!IsLive()) return;
    engine::GameObject* target = other.gameObject;
    GameManager* game = GameManager::instance;
    switch (target->Layer()) {
    case Layers::MOVABLE_PROP: {
        if (Explosive* explosive = target->GetComponentInParent<Explosive>()) {
            // Setting off a barrel feeds the blast: stronger and wider, up to a ceiling.
            const float boosted = std::min(strength * GameOptions::EXPLOSION_BOOST_SCALE,
                                           GameOptions::EXPLOSION_BOOST_MIN_STRENGTH);
            // One boosted value becomes both strength and radius. It is set before Explode so that
            // the prop goes off with the raised strength.
            if (canBeBoostedByExplosives) UpdateStrength(boosted, boosted);
            explosive->Explode(strength);
            return;
        }
        engine::Rigidbody* body = other.AttachedRigidbody();
        // A prop with no rigidbody cannot be thrown and is left alone.
        if (!body) return;
        body->AddExplosionForce(strength * GameOptions::EXPLOSION_BASE_FORCE, transform->Position(), Radius(), 0.0f,
                                engine::ForceMode::Impulse);
        return;
    }
    case Layers::ENEMY:
        if (Enemy* enemy = target->GetComponentInParent<Enemy>()) {
            if (game) game->ExplosionHitsEnemy(this, enemy);
        } else {
            engine::Log::Error("Failed to find Enemy!");
        }
        return;
    case Layers::PLAYER_PROJECTILE:
    case Layers::ENEMY_PROJECTILE:
        if (Projectile* projectile = target->GetComponentInParent<Projectile>()) {
            if (game) game->ExplosionHitsProjectile(this, projectile);
        }
        return;
    default: return;
    }
}
