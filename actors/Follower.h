#pragma once
// Carries its object along with a target, catching up ten times per second of game time rather
// than every frame (the moving enemy alert needs no more).
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

class Follower : public engine::Component {
public:
    static constexpr float FOLLOW_INTERVAL = 0.1f; ///< seconds of game time between catch-ups

    /// Moves to the target at once and then every FOLLOW_INTERVAL, until this object is destroyed
    /// or the target is.
    void StartFollowTarget(engine::Transform* target);

private:
    engine::Routine Follow();

    engine::Transform* _target = nullptr;
    engine::Ref<engine::GameObject> _targetObject;
    engine::RoutineHandle _following;
};
