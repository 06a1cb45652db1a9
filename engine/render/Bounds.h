#pragma once
// An axis-aligned box in world units (or in a mesh's local space): a centre and half sizes.
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4;

struct Bounds {
    Vector3 center;
    Vector3 extents; ///< half the size along each axis, >= 0

    constexpr Bounds() = default;
    /// size is the full size along each axis.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    /// Grows the box to hold the point (or the other box).
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// Grows each side outwards by amount (the size grows by 2 x amount).
    void Expand(float amount);

    /// Touching boxes intersect (the test is inclusive).
    bool Intersects(const Bounds& other) const;
    bool Contains(Vector3 point) const;

    /// The axis-aligned box that holds this box after transforming it by matrix (an affine
    /// placement such as a transform's local-to-world matrix).
    Bounds Transformed(const Matrix4x4& matrix) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

} // namespace engine
