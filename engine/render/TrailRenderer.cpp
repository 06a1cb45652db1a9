/*
 * Records the object's path in a fixed ring of timed points, oldest at _first. LateUpdate drops
 * expired points, then may append the current position; WorldBounds encloses what remains.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() : Renderer(RendererKind::Trail) {}

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

const TrailRenderer::Point& TrailRenderer::GetPoint(int index) const {
    return _points[static_cast<std::size_t>((_first + Mathf::Clamp(index, 0, MAX_POINTS - 1)) % MAX_POINTS)];
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds(transform->Position(), Vector3::Zero());
    for (int i = 0; i < _count; ++i) bounds.Encapsulate(GetPoint(i).position);
    bounds.Expand(Mathf::Max(startWidth, endWidth) * 0.5f);
    return bounds;
}

// Unused by the bounds here: the points are already in world space, so WorldBounds is overridden
// instead.
Bounds TrailRenderer::LocalBounds() const { return Bounds(); }

void TrailRenderer::LateUpdate() {
    const float now = Time::GameTime();
    // Points are stored in time order, so the loop can stop at the first young one. It runs before
    // the emitting check so a stopped trail still fades out.
    while (_count > 0 && now - GetPoint(0).time > time) {
        _first = (_first + 1) % MAX_POINTS;
        --_count;
    }
    if (!emitting) return;
    const Vector3 position = transform->Position();
    if (_count > 0 && Vector3::Distance(GetPoint(_count - 1).position, position) < minVertexDistance) return;
    // When full, the oldest point gives up its slot to the new one.
    if (_count == MAX_POINTS) {
        _first = (_first + 1) % MAX_POINTS;
        --_count;
    }
    _points[static_cast<std::size_t>((_first + _count) % MAX_POINTS)] = {position, now};
    ++_count;
}

} // namespace engine
