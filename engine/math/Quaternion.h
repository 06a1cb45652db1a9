#pragma once
// Rotations. The world is left-handed (x right, y up, z forward): a positive angle about an axis
// turns clockwise when seen from the axis' tip looking back at the origin, so a positive yaw about
// Up turns Forward towards Right (clockwise seen from above), a positive pitch about Right tips
// Forward down, and a positive roll about Forward turns Right up. Euler angles (degrees) apply z
// first, then x, then y.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Rotation by z degrees about Forward, then x about Right, then y about Up.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation by degrees about axis (need not be unit length; a zero axis gives identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose Forward is forward and whose Up is as close to up as possible. A zero
    /// forward gives identity; an up parallel to forward is replaced by another axis.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Shortest rotation that turns the direction from into the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shorter arc; t is clamped to [0, 1]; result normalised.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Turns from towards to by at most maxDegrees, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    /// Unit-length copy; identity for a (near) zero quaternion.
    static Quaternion Normalize(Quaternion q);

    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }
    /// Component-wise comparison (q and -q are the same rotation but not Equals).
    constexpr bool Equals(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

/// Applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Rotates the vector.
Vector3 operator*(Quaternion q, Vector3 v);

/// Same rotation within float noise (|dot| close to 1, so q and -q compare equal).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

} // namespace engine
