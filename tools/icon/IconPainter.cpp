#include "tools/icon/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools {

namespace {

/// A colour with straight alpha, channels in [0, 1].
struct Colour {
    float r, g, b, a;
};

constexpr Colour Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

struct Point {
    float x, y; ///< in icon units: 0..1 across, 0..1 down
};

/// Inside a convex polygon given clockwise on screen (y down).
template <std::size_t N>
bool InsidePolygon(const std::array<Point, N>& corners, Point p) {
    for (std::size_t i = 0; i < N; ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % N];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f) return false;
    }
    return true;
}

/// Where p lies against an axis-aligned ellipse: below 1 inside, 1 on its edge.
float EllipseDistance(Point p, Point centre, float radiusX, float radiusY) {
    const float dx = (p.x - centre.x) / radiusX;
    const float dy = (p.y - centre.y) / radiusY;
    return dx * dx + dy * dy;
}

/// Lays `over` on `under` (both straight alpha).
Colour Over(Colour under, Colour over) {
    const float a = over.a + under.a * (1.0f - over.a);
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto mix = [&](float top, float bottom) { return (top * over.a + bottom * under.a * (1.0f - over.a)) / a; };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), a};
}

Colour Shade(Colour colour, float light) {
    return {std::clamp(colour.r * light, 0.0f, 1.0f), std::clamp(colour.g * light, 0.0f, 1.0f),
            std::clamp(colour.b * light, 0.0f, 1.0f), colour.a};
}

// The ground cell: a block whose top face is a diamond, with its two front sides showing.
constexpr Point CELL_TOP = {0.5f, 0.50f}, CELL_RIGHT = {0.92f, 0.69f}, CELL_FRONT = {0.5f, 0.88f}, CELL_LEFT = {0.08f, 0.69f};
constexpr float CELL_DEPTH = 0.08f;
constexpr Colour GRASS = Rgb(0x74, 0xc8, 0x4c);
constexpr Colour GRASS_EDGE = Rgb(0x8e, 0xdb, 0x63);
constexpr Colour SIDE_LEFT = Rgb(0x9a, 0x6a, 0x3e);
constexpr Colour SIDE_RIGHT = Rgb(0x7a, 0x50, 0x2c);

// The top: a cone standing on its tip, a gold rim around its widest part, a dome over it and a
// short handle on the dome.
constexpr Point TIP = {0.5f, 0.70f};
constexpr Point RIM_CENTRE = {0.5f, 0.43f};
constexpr float RIM_RADIUS_X = 0.27f, RIM_RADIUS_Y = 0.085f;
constexpr float DOME_RADIUS_X = 0.21f, DOME_RADIUS_Y = 0.15f;
constexpr Colour BODY = Rgb(0xe8, 0x3a, 0x3a);
constexpr Colour RIM = Rgb(0xff, 0xc6, 0x2b);
constexpr Colour HANDLE = Rgb(0xc9, 0x8a, 0x3c);
constexpr Colour SHADOW = Rgb(0x10, 0x30, 0x10, 0.35f);
constexpr Colour SWISH = Rgb(0x8c, 0xd4, 0xff, 0.9f);

/// The colour at one point of the icon.
Colour Sample(Point p) {
    Colour colour{0, 0, 0, 0};

    const Point cellLeftLow = {CELL_LEFT.x, CELL_LEFT.y + CELL_DEPTH};
    const Point cellFrontLow = {CELL_FRONT.x, CELL_FRONT.y + CELL_DEPTH};
    const Point cellRightLow = {CELL_RIGHT.x, CELL_RIGHT.y + CELL_DEPTH};
    if (InsidePolygon(std::array{CELL_LEFT, CELL_FRONT, cellFrontLow, cellLeftLow}, p)) colour = Over(colour, SIDE_LEFT);
    if (InsidePolygon(std::array{CELL_FRONT, CELL_RIGHT, cellRightLow, cellFrontLow}, p)) colour = Over(colour, SIDE_RIGHT);
    if (InsidePolygon(std::array{CELL_TOP, CELL_RIGHT, CELL_FRONT, CELL_LEFT}, p)) {
        // A lighter border round the face, as the game's cells have.
        const Point centre = {0.5f, (CELL_TOP.y + CELL_FRONT.y) * 0.5f};
        const float halfWidth = CELL_RIGHT.x - centre.x, halfHeight = CELL_FRONT.y - centre.y;
        const float along = std::abs(p.x - centre.x) / halfWidth + std::abs(p.y - centre.y) / halfHeight;
        colour = Over(colour, along > 0.88f ? GRASS_EDGE : GRASS);
    }

    if (EllipseDistance(p, {0.5f, 0.71f}, 0.19f, 0.06f) < 1.0f) colour = Over(colour, SHADOW);

    // The cone, lit from the left.
    const Point rimLeft = {RIM_CENTRE.x - RIM_RADIUS_X, RIM_CENTRE.y}, rimRight = {RIM_CENTRE.x + RIM_RADIUS_X, RIM_CENTRE.y};
    const float across = (p.x - rimLeft.x) / (rimRight.x - rimLeft.x);
    if (InsidePolygon(std::array{rimLeft, rimRight, TIP}, p)) colour = Over(colour, Shade(BODY, 1.15f - 0.5f * across));
    if (EllipseDistance(p, RIM_CENTRE, RIM_RADIUS_X, RIM_RADIUS_Y) < 1.0f)
        colour = Over(colour, Shade(RIM, 1.1f - 0.35f * across));
    if (p.y < RIM_CENTRE.y && EllipseDistance(p, RIM_CENTRE, DOME_RADIUS_X, DOME_RADIUS_Y) < 1.0f) {
        const bool highlight = EllipseDistance(p, {0.43f, 0.35f}, 0.05f, 0.03f) < 1.0f;
        colour = Over(colour, highlight ? Rgb(0xff, 0xb0, 0xa8) : Shade(BODY, 1.2f - 0.45f * across));
    }
    const bool inHandle = std::abs(p.x - 0.5f) < 0.035f && p.y > 0.19f && p.y < RIM_CENTRE.y - DOME_RADIUS_Y + 0.02f;
    if (inHandle || EllipseDistance(p, {0.5f, 0.19f}, 0.035f, 0.02f) < 1.0f) colour = Over(colour, HANDLE);

    // Two swishes round the rim's front, the sign of the spin.
    const float ring = EllipseDistance(p, RIM_CENTRE, 0.37f, 0.14f);
    if (ring > 0.82f && ring < 1.0f && p.y > RIM_CENTRE.y && std::abs(p.x - 0.5f) > 0.12f) colour = Over(colour, SWISH);
    return colour;
}

} // namespace

std::vector<std::uint8_t> IconPainter::Paint(int size) {
    constexpr int SAMPLES = 4; // per side of a pixel
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Averaged with premultiplied alpha, so edges against the clear background stay clean.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Point p = {(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SAMPLES) / static_cast<float>(size),
                                     (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SAMPLES) / static_cast<float>(size)};
                    const Colour c = Sample(p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            rgba[at + 3] = byte(a / (SAMPLES * SAMPLES));
            if (a > 0.0f) {
                rgba[at] = byte(r / a);
                rgba[at + 1] = byte(g / a);
                rgba[at + 2] = byte(b / a);
            }
        }
    }
    return rgba;
}

} // namespace tools
