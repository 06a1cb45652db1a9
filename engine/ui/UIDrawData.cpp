/*
 * Turns the laid-out canvases into one vertex list and one index list. Build empties both, lays
 * the canvases out, then lets the enabled, visible graphics append themselves in element order.
 * The shape methods all go through Add, which returns the index of the new vertex, and Triangle,
 * which joins such indices, so an index holds only until the next Clear.
 */
#include "engine/ui/UIDrawData.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

UIDrawData::UIDrawData() {
    _vertices.reserve(4096);
    _indices.reserve(8192);
}

void UIDrawData::Clear() {
    _vertices.clear();
    _indices.clear();
    _elements = 0;
}

void UIDrawData::Build() {
    Clear();
    // Layout has to come first: the alpha, rect and scale that the graphics read while appending
    // are results of the last layout.
    Canvas::LayoutAll();
    for (const Canvas* canvas : Canvas::All())
        for (RectTransform* rect : canvas->Elements()) {
            UIGraphic* graphic = rect->gameObject->GetComponent<UIGraphic>();
            if (!graphic || !graphic->Enabled() || rect->Alpha() <= 0.0f) continue;
            // A graphic may append nothing, as an empty text does, so it counts as an element only
            // if the index list grew.
            const std::size_t before = _indices.size();
            graphic->Append(*this, *rect, rect->Alpha());
            if (_indices.size() != before) ++_elements;
        }
}

std::uint32_t UIDrawData::Add(float x, float y, Color color, float u, float v, float glyph) {
    _vertices.push_back({{x, y}, {u, v}, {color.r, color.g, color.b, color.a}, glyph});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UIDrawData::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void UIDrawData::AddQuad(const UIScreenRect& r, Color color) {
    // The corners run counter-clockwise from the bottom left, and the two triangles share the
    // diagonal from a to c, which keeps the winding of both the same.
    const std::uint32_t a = Add(r.min.x, r.min.y, color), b = Add(r.max.x, r.min.y, color);
    const std::uint32_t c = Add(r.max.x, r.max.y, color), d = Add(r.min.x, r.max.y, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void UIDrawData::AddGlyph(const UIScreenRect& r, float u0, float v0, float u1, float v1, Color color) {
    // Atlas rows run top-down: the quad's top edge samples v0.
    const std::uint32_t a = Add(r.min.x, r.min.y, color, u0, v1, 1.0f), b = Add(r.max.x, r.min.y, color, u1, v1, 1.0f);
    const std::uint32_t c = Add(r.max.x, r.max.y, color, u1, v0, 1.0f), d = Add(r.min.x, r.max.y, color, u0, v0, 1.0f);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void UIDrawData::AddRoundedRect(const UIScreenRect& r, float radius, int cornerSegments, Color color) {
    const Vector2 size = r.Size();
    // A corner can take at most half the shorter side: in a 100 by 20 rect a radius of 30 becomes
    // 10, and the short ends turn into half circles.
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius <= 0.0f || cornerSegments < 1) {
        AddQuad(r, color);
        return;
    }
    // A fan from the centre round the outline: four corner arcs joined by straight edges.
    const Vector2 center = r.Center();
    const std::uint32_t hub = Add(center.x, center.y, color);
    // The arc centres go counter-clockwise from the top right, to match arcs that start at 0, 90,
    // 180 and 270 degrees. In another order the outline would cross itself.
    const Vector2 corners[4] = {{r.max.x - radius, r.max.y - radius}, {r.min.x + radius, r.max.y - radius},
                                {r.min.x + radius, r.min.y + radius}, {r.max.x - radius, r.min.y + radius}};
    const std::uint32_t first = static_cast<std::uint32_t>(_vertices.size());
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= cornerSegments; ++i) {
            // With 6 segments, corner 1 and i = 3 give 1.5 quarter turns, or 135 degrees. Both
            // ends of an arc are added, so each corner has 7 points, and a straight edge appears
            // where one arc's last point meets the next arc's first.
            const float angle = 1.5707963f * (static_cast<float>(corner) + static_cast<float>(i) / cornerSegments);
            Add(corners[corner].x + std::cos(angle) * radius, corners[corner].y + std::sin(angle) * radius, color);
        }
    const std::uint32_t count = static_cast<std::uint32_t>(_vertices.size()) - first;
    // The modulo closes the fan: with 28 outline points, the last triangle joins point 27 to point
    // 0.
    for (std::uint32_t i = 0; i < count; ++i) Triangle(hub, first + i, first + (i + 1) % count);
}

void UIDrawData::AddArc(const UIScreenRect& r, float innerFraction, float startAngle, float sweep, int fullSegments,
                        Color color) {
    constexpr float TURN = 6.2831853f;
    sweep = std::clamp(sweep, -TURN, TURN);
    // The segment count follows the sweep and rounds up: one radian at 48 segments a turn needs
    // 7.6 and gets 8. At least one segment keeps the divisions by segments below valid when the
    // sweep is 0.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / TURN * fullSegments)));
    const Vector2 c = r.Center();
    const float rx = r.Size().x * 0.5f, ry = r.Size().y * 0.5f;
    // A whole turn ends on the very vertices it began with: the end angle's sine and cosine round
    // differently from the start's, and the sliver between them would show as a hairline crack.
    const bool closed = std::fabs(sweep) >= TURN;
    // Without a hole the sector is a fan round one centre vertex; with one it is a strip between
    // two rims, handled further down.
    if (innerFraction <= 0.0f) {
        const std::uint32_t hub = Add(c.x, c.y, color);
        const std::uint32_t first = Add(c.x + std::cos(startAngle) * rx, c.y + std::sin(startAngle) * ry, color);
        std::uint32_t previous = first;
        for (int i = 1; i <= segments; ++i) {
            const float angle = startAngle + sweep * static_cast<float>(i) / segments;
            const std::uint32_t next = (closed && i == segments)
                                           ? first
                                           : Add(c.x + std::cos(angle) * rx, c.y + std::sin(angle) * ry, color);
            Triangle(hub, previous, next);
            previous = next;
        }
        return;
    }
    // The strip starts with one outer and one inner vertex. Each step adds the next pair, or
    // reuses this first pair to close a whole turn, and fills the gap with two triangles.
    const std::uint32_t firstOuter = Add(c.x + std::cos(startAngle) * rx, c.y + std::sin(startAngle) * ry, color);
    const std::uint32_t firstInner =
        Add(c.x + std::cos(startAngle) * rx * innerFraction, c.y + std::sin(startAngle) * ry * innerFraction, color);
    std::uint32_t outer = firstOuter;
    std::uint32_t inner = firstInner;
    for (int i = 1; i <= segments; ++i) {
        const float angle = startAngle + sweep * static_cast<float>(i) / segments;
        const bool last = closed && i == segments;
        const std::uint32_t o = last ? firstOuter : Add(c.x + std::cos(angle) * rx, c.y + std::sin(angle) * ry, color);
        const std::uint32_t n =
            last ? firstInner
                 : Add(c.x + std::cos(angle) * rx * innerFraction, c.y + std::sin(angle) * ry * innerFraction, color);
        Triangle(inner, outer, o);
        Triangle(inner, o, n);
        outer = o;
        inner = n;
    }
}

} // namespace engine
