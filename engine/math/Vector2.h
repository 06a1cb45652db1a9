#pragma once
// A 2-vector of floats (screen positions in pixels, UI offsets, planar directions).

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero when the vector is too short to have one.
    Vector2 Normalized() const;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    /// t is clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    /// Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// Unsigned angle between the two directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(Vector2 from, Vector2 to);
    /// Angle in degrees, positive when to lies counter-clockwise of from, [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
/// Exact comparison.
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

} // namespace engine
