#pragma once
// Keeps the camera rig trailing the hero and looking ahead along its facing. It moves the world
// position of the object it sits on, once per fixed step, so it keeps pace with the hero's
// physics movement.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Published.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class CameraFollow : public engine::Component, public engine::Published<CameraFollow> {
public:
    /// How far ahead to look, 0..1; the hero keeps it equal to its drag speed scale.
    float forwardScale = 1.0f;
    float minForward = 1.0f;   ///< world units of look-ahead at forwardScale 0
    float maxForward = 3.0f;   ///< world units of look-ahead at forwardScale 1
    bool forwardEnabled = true;
    engine::Vector3 offset;    ///< world units from the followed position to the rig
    float smooth = 0.25f;      ///< seconds of game time the follow takes to settle

    /// Follows this transform (null: nothing) and jumps to its position at once, without the
    /// offset; the smoothing then carries the rig to its offset position.
    void SetTarget(engine::Transform* target);
    /// The followed transform, or null (also once its object was destroyed).
    engine::Transform* Target() const;

    /// The reward game's framing: higher and closer, no look-ahead. RestoreDefaultState undoes it.
    void ChangeStateForRewardGame();
    void RestoreDefaultState();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Transform* _target = nullptr;
    engine::Ref<engine::GameObject> _targetObject; ///< tells when _target died with its object
    engine::Vector3 _defaultOffset;
    engine::Vector3 _moveVelocity; ///< the smoothing's running velocity, units per second
};
