#pragma once
// Spins a top model about its local vertical axis, for the hero and for enemies. A stable top
// stands upright and spins fast; an unstable one tilts and slows down.
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class GyroRotating : public engine::Component {
public:
    /// Start spinning when first active.
    bool rotateOnStart = true;

    /// The transform that spins; null (the default) spins this component's own transform.
    void SetTarget(engine::Transform* target) { _target = target; }

    /// Starts the spin routine if none runs and this component is active and enabled. The
    /// routine turns the target by the current spin speed every frame, in game time, until
    /// stopped.
    void StartRotating();
    void StopRotating();
    bool IsRotating() const { return _rotating.IsRunning(); }
    /// Stable: upright at GYRO_ROTATE_SPEED; unstable: tilted by GYRO_UNSTABLE_ANGLE_X at
    /// GYRO_UNSTABLE_ROTATE_SPEED. Applies the angles at once.
    void SetStableState(bool isStable);
    /// Tilts the top to angleX degrees about its local x and stops the spin (a fallen top).
    void Stop(float angleX);

    float RotateSpeed() const { return _rotateSpeed; } ///< degrees per second

protected:
    void Start() override;

private:
    engine::Transform* Target() const;
    void ApplyAngles();
    engine::Routine Spin();

    engine::Transform* _target = nullptr;
    float _rotateSpeed = 0.0f;  ///< degrees per second of game time
    engine::Vector3 _angles;    ///< local Euler angles in degrees: x tilt, y spin, z
    engine::RoutineHandle _rotating;
};
