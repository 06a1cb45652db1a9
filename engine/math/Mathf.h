#pragma once
// Scalar helpers in the vocabulary the game code is written in. Angles are in degrees unless a
// name says radians.
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal); used as the floor of relative comparisons.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int i) { return i < 0 ? -i : i; }
    /// 1 for zero and positive values, -1 for negative ones (never 0).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    /// Trigonometry works in radians, as the standard library does.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    /// Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, -0.5 -> -0).
    /// Independent of the floating-point rounding mode.
    static float Round(float f);
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Lerp between two angles (degrees) along the shorter way round; t is clamped.
    static float LerpAngle(float a, float b, float t);
    /// Shortest signed difference from current to target, in degrees within [-180, 180].
    static float DeltaAngle(float current, float target);
    /// Wraps t into [0, length].
    static float Repeat(float t, float length);
    /// Runs t back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// Hermite ease between from and to on clamped t: from + (to - from) * t * t * (3 - 2t).
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        return from + (to - from) * t * t * (3.0f - 2.0f * t);
    }
    /// Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles in degrees, along the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// Critically damped spring towards target that reaches it in about smoothTime seconds, moves
    /// at most maxSpeed units per second and never overshoots. currentVelocity (units per second)
    /// carries the spring's state between calls; deltaTime is the step in seconds.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = 0.02f);
    /// SmoothDamp for angles in degrees, along the shorter way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = 0.02f);

    /// Equal within a relative tolerance of one in a million (with a floor near zero).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
};

} // namespace engine
