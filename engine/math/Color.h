#pragma once
// A linear RGBA colour, each channel in 0..1.

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b) {}
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    /// All four channels; t is clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t);
    static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    /// Opaque colour from hue, saturation and value, each in [0, 1]; the hue wraps (1 is red again).
    static Color HSVToRGB(float h, float s, float v);
    /// Hue, saturation and value in [0, 1] of the colour's RGB channels (alpha is ignored).
    static void RGBToHSV(Color color, float& h, float& s, float& v);

    /// Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
/// Component-wise product (tinting).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
/// Exact comparison.
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

} // namespace engine
