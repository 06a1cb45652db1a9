#pragma once
// A ribbon behind a moving object: the world positions it passed through in the last `time`
// seconds of game time, kept in a fixed ring buffer (no allocation after creation). Points are
// recorded in the late update, after the frame's movement.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    /// Points kept at most; when full the oldest is overwritten.
    static constexpr int MAX_POINTS = 128;

    TrailRenderer();

    float time = 0.5f;             ///< seconds of game time a point stays, > 0
    bool emitting = true;          ///< records new points; old ones still age out when false
    float minVertexDistance = 0.1f; ///< world units the object must move before a new point
    float startWidth = 0.5f;       ///< world units at the head (the object)
    float endWidth = 0.0f;         ///< world units at the tail (the oldest point)
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);

    struct Point {
        Vector3 position;
        float time; ///< game time at which it was recorded
    };

    /// Forgets every point (a projectile that is fired again starts a fresh trail).
    void Clear();
    int PointCount() const { return _count; }
    /// index 0 is the oldest point, PointCount() - 1 the newest.
    const Point& GetPoint(int index) const;

    /// The box around the points, widened by the larger width; the object's position when empty.
    Bounds WorldBounds() const override;

protected:
    Bounds LocalBounds() const override;
    void LateUpdate() override;

private:
    std::array<Point, MAX_POINTS> _points{};
    int _first = 0; ///< ring index of the oldest point
    int _count = 0;
};

} // namespace engine
