#pragma once
// The blast of an explosion effect: a sphere trigger that is live for EXPLOSION_COLLISOIN_TIME
// of game time after each Restart. What enters it in that window is pushed (enemies, through the
// game controller), sent back (projectiles, likewise), thrown (movable props) or set off
// (explosive props, which also make this blast stronger and wider, so barrels set each other off
// in a chain). The effects manager places it from its pools and takes it back.
//
// What the player sees follows the sphere: the sparks fly about sparkReach radii in their life
// and grow with the radius, and the flash spans the sphere.
#include "actors/ExplosionType.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class FxPulse;

namespace engine {
class ParticleSystem;
class SphereCollider;
} // namespace engine

class Explosion : public engine::Component, public engine::PhysicsEvents {
public:
    float strength = 1.0f; ///< damage dealt to enemies; scales the force on props
    ExplosionType explosionType = ExplosionType::Ballistic;
    bool canBeBoostedByExplosives = true;
    bool propExplosion = false; ///< the blast of a prop: adds the explosion slow motion

    /// The burst of sparks, its start size that of a blast of radius 1; replayed at each Restart.
    engine::ParticleSystem* sparks = nullptr;
    /// How far the sparks fly in their life, in sphere radii.
    float sparkReach = 1.0f;
    /// The flash of the blast; replayed at each Restart.
    FxPulse* flash = nullptr;
    /// The flash's width at full growth, in sphere radii.
    float flashSpan = 2.0f;

    /// strength as above; size is the sphere's radius, world units, which the sparks and the
    /// flash follow.
    void UpdateStrength(float newStrength, float size);
    /// Plays the blast's sound (and slow motion), sparks and flash and makes the sphere live for
    /// its window.
    void Restart();

    /// The sphere's radius, world units (0 without a sphere).
    float Radius() const;
    /// True while the sphere is live.
    bool IsLive() const;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine LiveWindow();
    /// Sizes the sparks and the flash to a sphere of radius (world units).
    void FitLook(float radius);

    engine::SphereCollider* _collider = nullptr;
    engine::RoutineHandle _liveRoutine;
};
