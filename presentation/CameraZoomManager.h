#pragma once
// Pulls the camera back for a moment when the hero launches an attack: the local depth of the
// rig's offset point (the camera distance) eases out to a multiple of its rest value, holds, and
// eases back, all in game time so slow motion slows it too.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

class CameraZoomManager : public engine::Component, public engine::Published<CameraZoomManager> {
public:
    /// What the last PlayZoomOutEffect asked for (seconds of game time).
    struct ZoomOutRequest {
        float distanceMultiplier = 1.0f;
        float delay = 0.0f;
        float duration = 0.0f;
        engine::Ease ease = engine::Ease::Unset;
    };

    /// The transform whose local z is the camera distance (set in the scene). Without one the
    /// requests are still counted but nothing moves.
    engine::Transform* offsetPoint = nullptr;

    /// Kills a running zoom where it stands, then: wait delay; ease the depth to its rest value ×
    /// distanceMultiplier over duration; hold max(duration, MIN_ZOOM_OUT_DURATION); ease back over
    /// max(MIN_ZOOM_IN_BACK_DURATION, 2 × duration). Rapid attacks keep the camera pulled back.
    void PlayZoomOutEffect(float distanceMultiplier, float delay, float duration, engine::Ease ease);

    const ZoomOutRequest& LastZoomOut() const { return _lastZoomOut; }
    int ZoomOutCount() const { return _zoomOutCount; }
    bool IsZooming() const { return _zoomOutSequence.IsActive(); }

protected:
    void Start() override;

private:
    float _defaultDistance = 0.0f; ///< offsetPoint's local z when first active, world units
    engine::Sequence _zoomOutSequence;
    ZoomOutRequest _lastZoomOut;
    int _zoomOutCount = 0;
};
