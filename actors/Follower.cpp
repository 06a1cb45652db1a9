/*
 * Copies a target's position at intervals in a routine that each new target replaces.
 */
#include "actors/Follower.h"

#include "engine/scene/GameObject.h"

void Follower::StartFollowTarget(engine::Transform* target) {
    _target = target;
    // Follow tests this reference before touching _target, which may be gone.
    _targetObject = target ? target->gameObject : nullptr;
    StopRoutine(_following);
    if (target) _following = StartRoutine(Follow());
}

engine::Routine Follower::Follow() {
    while (_targetObject) {
        transform->SetPosition(_target->Position());
        co_await engine::WaitForSeconds{FOLLOW_INTERVAL};
    }
}
