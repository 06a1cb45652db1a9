#pragma once
// A lightning emitter: strikes at its own position every `interval` seconds of game time, the
// first time in its first frame.
#include "engine/scene/Component.h"

class MovingLightning : public engine::Component {
public:
    float interval = 0.25f; ///< seconds of game time between strikes

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _nextLightingTime = 0.0f; ///< game time of the next strike, seconds
};
