#include "engine/render/Frustum.h"

#include "engine/math/Matrix4x4.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Each plane is a sum or difference of the matrix rows (Gribb and Hartmann): a clip-space
    // point is inside when -w <= x, y, z <= w, which is one linear inequality per side.
    Frustum frustum;
    auto row = [&m](int r, float out[4]) {
        for (int c = 0; c < 4; ++c) out[c] = m(r, c);
    };
    float r0[4], r1[4], r2[4], r3[4];
    row(0, r0), row(1, r1), row(2, r2), row(3, r3);
    auto set = [&frustum, &r3](int side, const float r[4], float sign) {
        const float a = r3[0] + sign * r[0], b = r3[1] + sign * r[1], c = r3[2] + sign * r[2], d = r3[3] + sign * r[3];
        const float length = Mathf::Sqrt(a * a + b * b + c * c);
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        frustum.planes[side] = Plane(Vector3(a * scale, b * scale, c * scale), d * scale);
    };
    set(LEFT_PLANE, r0, 1.0f);
    set(RIGHT_PLANE, r0, -1.0f);
    set(BOTTOM_PLANE, r1, 1.0f);
    set(TOP_PLANE, r1, -1.0f);
    set(NEAR_PLANE, r2, 1.0f);
    set(FAR_PLANE, r2, -1.0f);
    return frustum;
}

namespace {
bool Outside(const Plane& plane, const Bounds& bounds) {
    // The box reaches at most this far towards the plane's inside from its centre.
    const float reach = bounds.extents.x * Mathf::Abs(plane.normal.x) + bounds.extents.y * Mathf::Abs(plane.normal.y) +
                        bounds.extents.z * Mathf::Abs(plane.normal.z);
    return plane.GetDistanceToPoint(bounds.center) + reach < 0.0f;
}
} // namespace

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Plane& plane : planes)
        if (Outside(plane, bounds)) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& bounds, std::uint8_t& firstPlane) const {
    const int first = firstPlane < PLANE_COUNT ? firstPlane : 0;
    if (Outside(planes[first], bounds)) {
        firstPlane = static_cast<std::uint8_t>(first);
        return false;
    }
    for (int side = 0; side < PLANE_COUNT; ++side) {
        if (side == first || !Outside(planes[side], bounds)) continue;
        firstPlane = static_cast<std::uint8_t>(side);
        return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(point) < 0.0f) return false;
    return true;
}

} // namespace engine
