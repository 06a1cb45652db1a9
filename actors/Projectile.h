#pragma once
// A shot: a pooled physics body that flies in a straight line without gravity. The hero's ranged
// attacks fire it, ranged enemies fire it through the game controller. It tells what it touched
// by the other object's layer and hands the contact to the game controller; it ends on its first
// collision unless it pierces that kind of object or is still fast enough, or when its lifetime
// runs out, and may leave an explosion behind.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/ExplosionFX.h"
#include "game/HitStyle.h"

class FXManager;

namespace engine {
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace Velto::Pooling {
class AutoPooler;
}

class Projectile : public engine::Component, public engine::PhysicsEvents {
public:
    engine::Vector3 direction; ///< unit flight direction
    float speed = 0.0f;        ///< world units per second
    float damage = 0.0f;
    float minDamageScale = 1.0f;
    float maxDamageScale = 1.0f;
    /// The hit rules clamp the damage into [minPower, maxPower] to get the push power.
    float minPower = 0.4f;
    float maxPower = 1.0f;
    float powerScale = 1.0f;
    int hitID = 0;
    HitStyle hitStyle = HitStyle::Slash;
    /// World units per second: a shot that does not end on collision ends when a contact leaves
    /// it slower than this.
    float minSpeedToStayAlive = 4.0f;
    /// Sent back by the hero; cleared by Fire, so a shot reused from its pool starts plain.
    bool reflected = false;
    bool piercesEnemies = false;
    bool piercesProjectiles = false;
    bool piercesProps = false;
    bool shouldFinishOnCollision = true;
    bool hasExplosion = false; ///< leave an explosion when the projectile ends
    ExplosionFX explosionFX = ExplosionFX::Barrel;
    float explosionStrength = 1.0f;
    float explosionSize = 1.0f; ///< radius of the explosion's sphere, world units
    float lifeTime = 2.5f;      ///< seconds of game time
    /// Optional trail under the shot, cleared at every fire; not owned.
    engine::TrailRenderer* trailRenderer = nullptr;
    /// The pool this object belongs to, or null (then it is destroyed when it ends); not owned.
    Velto::Pooling::AutoPooler* pooler = nullptr;

    /// Puts the object on the enemy projectile layer.
    void SetAsEnemyProjectile();
    /// Starts the flight with the fields as they are set now.
    void Fire();
    /// Sends the shot along reflectDirection as a hero shot with the hero's hit id: at
    /// REFLECT_BOOSTED_SPEED with double damage when boosted, else at REFLECT_SPEED, for a full
    /// new lifetime, with its blow particles, slow motion, haptic and sounds.
    void Reflect(int playerHitID, engine::Vector3 reflectDirection, FXManager* fxManager, bool boosted);
    /// Leaves the explosion (if any) and goes back to the pool, or is destroyed without one.
    /// Once per flight: a shot that has ended already ignores the call.
    void FinishLife();
    /// Plays this shot's explosion at its position, if it has one.
    void CreateExplosion();
    /// Velocity = direction x speed, no spin.
    void UpdateHeadingAndVelocity();
    /// Restores the velocity and restarts the lifetime.
    void ResetExpiration();

    /// True from Fire or Reflect until the shot ends.
    bool IsFlying() const { return _flying; }
    /// Times this object was fired since it was created.
    int FiredCount() const { return _firedCount; }

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Awake() override;
    /// Back in its pool (or deactivated): no longer flying, its lifetime gone with it.
    void OnDisable() override;

private:
    engine::Routine Expire();
    /// Ends the shot unless it keeps flying after a contact (see shouldFinishOnCollision).
    void EndTest();

    engine::Rigidbody* _rigidbody = nullptr;
    engine::RoutineHandle _expireRoutine;
    bool _flying = false;
    int _firedCount = 0;
};
