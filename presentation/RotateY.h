#pragma once
// Spins a transform steadily about its own up axis (backdrop props that turn slowly), at a
// rate in game time so slow motion slows it too.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class RotateY : public engine::Component {
public:
    float speed = 60.0f; ///< degrees per second of game time

    /// The transform to spin; this object's own when none is set before its first frame.
    engine::Transform* target = nullptr;

protected:
    void Start() override;
    void Update() override;
};
