/*
 * Turns a top by keeping its Euler angles in _angles and writing all three to the target whenever
 * one changes. Spin advances y each frame, while SetStableState and Stop set the tilt in x, so
 * both can act during a spin without losing each other's part.
 */
#include "actors/GyroRotating.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"

engine::Transform* GyroRotating::Target() const { return _target ? _target : transform; }

void GyroRotating::Start() {
    _angles = Target()->LocalEulerAngles();
    SetStableState(true);
    if (rotateOnStart) StartRotating();
}

void GyroRotating::ApplyAngles() { Target()->SetLocalEulerAngles(_angles); }

void GyroRotating::SetStableState(bool isStable) {
    _rotateSpeed = isStable ? GameOptions::GYRO_ROTATE_SPEED : GameOptions::GYRO_UNSTABLE_ROTATE_SPEED;
    _angles.x = isStable ? 0.0f : GameOptions::GYRO_UNSTABLE_ANGLE_X;
    ApplyAngles();
}

void GyroRotating::StartRotating() {
    // The running check keeps two routines from both adding to _angles.y and doubling the speed.
    if (_rotating.IsRunning() || !IsActiveAndEnabled()) return;
    _rotating = StartRoutine(Spin());
}

void GyroRotating::StopRotating() {
    if (_rotating.IsRunning()) StopRoutine(_rotating);
}

void GyroRotating::Stop(float angleX) {
    _angles.x = angleX;
    ApplyAngles();
    StopRotating();
}

engine::Routine GyroRotating::Spin() {
    for (;;) {
        // Kept in 0..360 so that a top spinning for a whole session never loses float precision.
        _angles.y = engine::Mathf::Repeat(_angles.y + _rotateSpeed * engine::Time::DeltaTime(), 360.0f);
        ApplyAngles();
        co_await engine::WaitForNextFrame{};
    }
}
