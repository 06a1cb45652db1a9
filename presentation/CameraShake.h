#pragma once
// Shakes the local position of the transform it sits on (the inner link of the camera rig) when
// a heavy hit lands. A new shake replaces a running one and always starts from the rest position,
// so shakes never drift. The shake runs on game time, so slow motion slows it too.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class CameraShake : public engine::Component, public engine::Published<CameraShake> {
public:
    /// What the last ShakeCamera asked for.
    struct ShakeRequest {
        float duration = 0.0f; ///< seconds of game time
        engine::Vector3 delta; ///< largest offset per axis, world units
    };

    /// Kills the running shake without completing it, puts the transform back at its rest local
    /// position, then shakes it for shakeDuration seconds with per-axis strength shakeDelta
    /// (10 vibrations, 90 degrees of randomness, fading out).
    void ShakeCamera(float shakeDuration, engine::Vector3 shakeDelta);

    const ShakeRequest& LastShake() const { return _lastShake; }
    int ShakeCount() const { return _shakeCount; }
    /// The local position the shakes start from and return to.
    engine::Vector3 InitPosition() const { return _initPosition; }

protected:
    void Awake() override;

private:
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90.0f; ///< degrees

    engine::Vector3 _initPosition;
    ShakeRequest _lastShake;
    int _shakeCount = 0;
};
