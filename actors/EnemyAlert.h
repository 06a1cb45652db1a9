#pragma once
// A sphere trigger that wakes the enemies it touches. The short alert is switched on for one
// frame at a time wherever an enemy raises it; the moving alert follows the hero and stays on.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SphereCollider;
}

class EnemyAlert : public engine::Component, public engine::PhysicsEvents {
public:
    engine::SphereCollider* sphereCollider = nullptr; ///< the trigger, wired by the template

    /// Moves the volume to position, sets its radius (world units) and switches it on for one
    /// frame; a new alert within that frame moves it and restarts the frame.
    void TriggerAlert(engine::Vector3 position, float radius);

    /// An enemy inside the volume wakes.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine FinishAlert();

    engine::RoutineHandle _finishRoutine;
};
