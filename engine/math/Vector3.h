#pragma once
// A 3-vector of floats: world positions and directions (x right, y up, z forward), in world units.
#include "engine/math/Mathf.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; zero when the vector is too short to have one.
    Vector3 Normalized() const;

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross(Forward, Right) = Up: the axis about which a positive angle turns a towards b.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    /// t is clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// The part of v along onNormal (which need not be unit length); zero for a zero normal.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    /// The part of v in the plane through the origin with the given normal.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    /// Mirrors a direction off a plane with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    /// Unsigned angle between the two directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees, positive when a positive rotation about axis turns from towards to.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    /// Critically damped spring towards target (see Mathf::SmoothDamp); maxSpeed limits the
    /// length of the velocity (units per second), not each component.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = 0.02f);

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
/// Exact comparison.
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

} // namespace engine
