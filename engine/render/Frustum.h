#pragma once
// The six planes of a camera's view volume, normals pointing inwards, for culling boxes.
#include <cstdint>

#include "engine/render/Bounds.h"
#include "engine/render/Plane.h"

namespace engine {

struct Matrix4x4;

struct Frustum {
    enum Side { LEFT_PLANE = 0, RIGHT_PLANE, BOTTOM_PLANE, TOP_PLANE, NEAR_PLANE, FAR_PLANE, PLANE_COUNT };

    Plane planes[PLANE_COUNT];

    /// The frustum of a world-to-clip matrix (projection x view, OpenGL clip space).
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    /// False only when the box lies wholly outside one plane. A box near a corner may pass while
    /// outside (the usual conservative test): it costs a draw, never a missing object.
    bool Intersects(const Bounds& bounds) const;
    /// The same answer, trying plane firstPlane (0 to 5) first; when the box is outside, firstPlane
    /// becomes the plane that showed it. A pass over boxes that mostly stay off screen keeps one
    /// hint per box and usually needs one plane instead of several.
    bool Intersects(const Bounds& bounds, std::uint8_t& firstPlane) const;
    bool Contains(Vector3 point) const;
};

} // namespace engine
