#pragma once
// The blast of an explosion effect: a sphere trigger that is live for EXPLOSION_COLLISOIN_TIME
// of game time after each Restart. What enters it in that window is pushed (enemies, through the
// game controller), sent back (projectiles, likewise), thrown (movable props) or set off
// (explosive props, which also make this blast stronger and wider, so barrels set each other off
// in a chain). The effects manager places it from its pools and takes it back.
#include "actors/ExplosionType.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SphereCollider;
}

class Explosion : public engine::Component, public engine::PhysicsEvents {
public:
    float strength = 1.0f; ///< damage dealt to enemies; scales the force on props
    ExplosionType explosionType = ExplosionType::Ballistic;
    bool canBeBoostedByExplosives = true;
    bool propExplosion = false; ///< the blast of a prop: adds the explosion slow motion

    /// strength as above; size is the sphere's radius, world units.
    void UpdateStrength(float newStrength, float size);
    /// Plays the blast's sound (and slow motion) and makes the sphere live for its window.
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

    engine::SphereCollider* _collider = nullptr;
    engine::RoutineHandle _liveRoutine;
};
