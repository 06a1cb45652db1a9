#pragma once
// Spins a transform steadily about its own up axis (backdrop props that turn slowly), at a
// rate in game time so slow motion slows it too.
//
// A backdrop grid holds hundreds of spinning props and most are out of view at any time:
// while the renderer on this object is off screen the turn is only summed up, and it is applied
// in one go the moment the renderer comes into view, before it is drawn. What is seen turns
// exactly as if it had turned every frame; unseen props cost no placement updates.
#include "engine/render/VisibilityEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class RotateY : public engine::Component, public engine::VisibilityEvents {
public:
    float speed = 60.0f; ///< degrees per second of game time
    /// The transform to spin; this object's own when none is set before its first frame.
    engine::Transform* target = nullptr;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Start() override;
    void Update() override;

private:
    void Turn(float degrees);

    bool _offScreen = false;   ///< told so by this object's renderer; never without one
    float _pendingDegrees = 0.0f; ///< turned while off screen, not yet applied
};
