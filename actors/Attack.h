#pragma once
// A blow of an actor: an object with a trigger collider (the hit volume) under the hero or an
// enemy. A started attack runs timed phases: hit pulses switch the volume on, each with a fresh
// hit id, pauses switch it off, and ranged pulses fire projectiles, possibly in a fan. It also
// holds the numbers the hit rules read (power, damage range, hit style) and those of the hero's
// dash. Whatever the volume touches goes to the game controller; the attack applies nothing.
#include <memory>
#include <optional>
#include <vector>

#include "actors/TimingActions.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "game/AttackSource.h"
#include "game/ExplosionFX.h"
#include "game/HapticLevel.h"
#include "game/HitStyle.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Velto::Pooling {
class AutoPooler;
}

class Attack : public engine::Component, public engine::PhysicsEvents {
public:
    Attack();
    ~Attack() override;

    AttackSource attackSource = AttackSource::Player;
    HitStyle hitStyle = HitStyle::Impact; ///< the hit rules choose effects and sounds by it
    /// Id of the current hit: set at start, one more at every hit pulse and every projectile.
    int hitID = 0;
    float power = 0.0f;             ///< power of the current attack, set at start
    engine::Vector3 originOfImpact; ///< the attacker's position at start; enemies are pushed away from it
    float damage = 1.0f;
    float minDamageScale = 0.0f;
    float maxDamageScale = 1.0f;
    /// A melee hit pushes with max(power, minPower) x powerScale; projectiles take all three.
    float minPower = 0.4f;
    float maxPower = 10.0f;
    float powerScale = 1.0f;
    /// Seconds of game time the hero counts as attacking; for an enemy, its lunge.
    float attackDuration = 0.3f;
    float movementDuration = 0.3f; ///< seconds of game time of the hero's dash
    float minMoveDistance = 3.0f;  ///< dash length at no charge (an enemy's lunge), world units
    float maxMoveDistance = 5.0f;  ///< dash length at full charge, world units
    float movementDelay = 0.02f;   ///< seconds of game time before the dash starts
    engine::Ease movementEase = engine::Ease::OutSine;
    float animationSpeed = 1.0f;   ///< written to the hero animator's "LightSpeed" or "HeavySpeed"
    /// Intervals of the hit pulses in seconds of game time; empty means one pulse at start.
    std::vector<float> attackTimings;
    /// Intervals of the pauses that switch the hit volume off, seconds of game time.
    std::vector<float> attackPauseTimings;
    bool canBeStoppedByEnemies = false; ///< an enemy that resists or hits the hero stops the dash
    bool hasRangedAttack = false;
    /// Where projectiles appear; set by the hero from its rider model, which must outlive the
    /// attack or clear it. Null shoots from the attack's own position.
    engine::Transform* shootPoint = nullptr;
    std::vector<float> projectileTimings;      ///< intervals of the ranged pulses, seconds of game time
    std::vector<float> projectileSpreadAngles; ///< yaw angles in degrees; empty is one shot straight ahead
    engine::Template projectileTemplate;       ///< must build an object carrying a Projectile
    int projectilePoolInitSize = 8;
    float projectileDamage = 1.0f;
    float projectileMinSpeed = 7.0f;  ///< world units per second at power 0
    float projectileMaxSpeed = 10.0f; ///< world units per second at power 1 or full charge
    float projectileLifetime = 2.5f;  ///< seconds of game time
    bool projectileHasExplosion = false;
    ExplosionFX explosionFX = ExplosionFX::Barrel;
    float explosionStrength = 1.0f;
    float explosionSize = 4.0f;
    /// Effects played (with their children) when the attack starts; objects under the attack.
    std::vector<engine::ParticleSystem*> particleSystems;
    HapticLevel hapticLevel = HapticLevel::Light; ///< played at every hit pulse

    /// Builds the timers and the projectile pool; the hero calls it right after creating the
    /// attack object.
    void InitTimingActions();
    /// Starts every phase from the beginning (also on a running attack). power is the attack
    /// power of the release; currentHitID the last id the attacker used.
    void StartAttack(engine::Vector3 originOfAttackImpact, engine::Vector3 direction, float power, bool fullCharged,
                     int currentHitID);
    /// Stops every phase and switches the hit volume off.
    void FinishAttack();
    /// Advances the timers by this frame's game time: pulses first, then pauses (so a pause
    /// falling in the same frame as a pulse wins), then ranged pulses. Called every frame.
    void UpdateTimingActions();
    /// Dash length for a charge (clamped to 0..1), world units.
    float MoveDistanceForCharge(float charge) const;

    /// A hit pulse: a fresh hit id, the volume on, a haptic impact.
    void EnableHitCollision();
    /// A pause: the volume off.
    void DisableHitCollision();
    bool IsHitCollisionEnabled() const;

    /// Hit ids one start reserves: one per melee pulse (one without timings) plus one per ranged
    /// pulse. With spread angles every projectile takes an id of its own, so the ids in use can
    /// run past this.
    int TotalHitCount() const { return _totalHitCount; }

    /// The hit volume (the collider on the attack object), or null.
    engine::Collider* HitVolume() const { return _collider; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// One ranged pulse: a projectile along the direction, or one per spread angle.
    void TriggerRangedShot();
    void ShootProjectile(engine::Vector3 direction);

    bool _simpleMeleeAttack = true;
    bool _multiAngleRangedAttack = false;
    engine::Collider* _collider = nullptr;
    engine::Vector3 _rangedAttackDirection;
    float _projectileDamage = 0.0f;
    float _projectileSpeed = 0.0f;
    std::optional<TimingActions> _attackPauses;
    std::optional<TimingActions> _meleePulses;
    std::optional<TimingActions> _rangedPulses;
    int _totalHitCount = 0;
    std::unique_ptr<Velto::Pooling::AutoPooler> _projectilePooler;
};
