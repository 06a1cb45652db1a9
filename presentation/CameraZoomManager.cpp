/*
 * Records each zoom request and, when an offset point is set, replaces the running tween sequence
 * with a new out, hold and back sequence.
 */
#include "presentation/CameraZoomManager.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"

void CameraZoomManager::Start() {
    // offsetPoint has to be assigned before Start, or the rest depth stays 0 and zooms would aim
    // at that.
    if (offsetPoint) _defaultDistance = offsetPoint->LocalPosition().z;
}

void CameraZoomManager::PlayZoomOutEffect(float distanceMultiplier, float delay, float duration, engine::Ease ease) {
    _lastZoomOut = {distanceMultiplier, delay, duration, ease};
    _zoomOutCount++;
    if (!offsetPoint) return;

    using engine::Mathf;
    using engine::Tween;
    _zoomOutSequence.Kill();
    _zoomOutSequence = Tween::NewSequence();
    // Both targets derive from the saved rest depth, not the current one, so interrupted zooms
    // don't compound: rest -10 with multiplier 1.2 aims at -12 from wherever the last zoom
    // stopped.
    _zoomOutSequence.AppendInterval(delay)
        .Append(Tween::LocalMoveZ(offsetPoint, _defaultDistance * distanceMultiplier, duration).SetEase(ease))
        .AppendInterval(Mathf::Max(duration, GameOptions::MIN_ZOOM_OUT_DURATION))
        .Append(Tween::LocalMoveZ(offsetPoint, _defaultDistance,
                                  Mathf::Max(GameOptions::MIN_ZOOM_IN_BACK_DURATION, 2.0f * duration))
                    .SetEase(GameOptions::ZOOM_IN_BACK_EASE));
}
