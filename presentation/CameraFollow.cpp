/*
 * Moves the rig towards the target's position plus an offset and an optional look-ahead, smoothed
 * over fixed steps. Start saves the offset as the default, which the reward game's framing
 * overrides and RestoreDefaultState brings back. The fixed step does nothing while Target()
 * returns null.
 */
#include "presentation/CameraFollow.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"

using engine::Vector3;

void CameraFollow::Start() { _defaultOffset = offset; }

void CameraFollow::SetTarget(engine::Transform* target) {
    _target = target;
    _targetObject = target ? target->gameObject : nullptr;
    if (target) transform->SetPosition(target->Position());
}

// The raw _target would dangle once its object is destroyed, so the Ref is what gets tested.
engine::Transform* CameraFollow::Target() const { return _targetObject ? _target : nullptr; }

void CameraFollow::FixedUpdate() {
    engine::Transform* target = Target();
    if (!target) return;
    Vector3 desired = target->Position() + offset;
    // With the default range of 1 to 3, a forwardScale of 0.5 looks 2 units ahead.
    if (forwardEnabled) desired += target->Forward() * engine::Mathf::Lerp(minForward, maxForward, forwardScale);
    // _moveVelocity has to persist between steps for the motion to stay smooth; Infinity leaves
    // the speed uncapped.
    transform->SetPosition(Vector3::SmoothDamp(transform->Position(), desired, _moveVelocity, smooth,
                                               engine::Mathf::Infinity, engine::Time::DeltaTime()));
}

void CameraFollow::ChangeStateForRewardGame() {
    offset.y = GameOptions::OFFSET_Y_FOR_REWARD_GAME;
    offset.z = GameOptions::OFFSET_Z_FOR_REWARD_GAME;
    forwardEnabled = false;
}

void CameraFollow::RestoreDefaultState() {
    offset = _defaultOffset;
    forwardEnabled = true;
}
