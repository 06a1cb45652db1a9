/*
 * Turns the target by speed times the frame's game time, or adds that angle to a pending sum while
 * off screen. The visibility callbacks switch between the two paths, and coming into view applies
 * the sum.
 */
#include "presentation/RotateY.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void RotateY::Start() {
    if (!target) target = transform;
}

void RotateY::Update() {
    const float degrees = speed * engine::Time::DeltaTime();
    if (_offScreen) {
        // Whole turns change nothing; keeping the sum small keeps it exact.
        _pendingDegrees = engine::Mathf::Repeat(_pendingDegrees + degrees, 360.0f);
        return;
    }
    Turn(degrees);
}

void RotateY::OnBecameVisible() {
    _offScreen = false;
    if (_pendingDegrees == 0.0f) return;
    Turn(_pendingDegrees);
    _pendingDegrees = 0.0f;
}

void RotateY::OnBecameInvisible() { _offScreen = true; }

void RotateY::Turn(float degrees) {
    // Visibility can change before Start has filled in the target.
    if (!target) return; // not started yet
    target->SetLocalRotation(target->LocalRotation() * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()));
}
