/*
 * Records each shake request, then restarts the shake tween from the local position captured in
 * Awake.
 */
#include "presentation/CameraShake.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

void CameraShake::Awake() { _initPosition = transform->LocalPosition(); }

void CameraShake::ShakeCamera(float shakeDuration, engine::Vector3 shakeDelta) {
    _lastShake = {shakeDuration, shakeDelta};
    _shakeCount++;
    // The kill comes before the reset so the old tween can't move the transform off its rest
    // position again.
    engine::Tween::KillTarget(transform);
    transform->SetLocalPosition(_initPosition);
    engine::Tween::ShakePosition(transform, shakeDuration, shakeDelta, SHAKE_VIBRATO, SHAKE_RANDOMNESS, false, true);
}
