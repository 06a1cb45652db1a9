#pragma once
// What the UI draws this frame, built on the CPU: coloured triangles in screen pixels (bottom-left
// origin) where each vertex says whether it samples the glyph atlas. Everything goes in one list
// in drawing order, so the window draws the whole UI in one call; the lists keep their memory
// from frame to frame.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIDrawData {
public:
    struct Vertex {
        float position[2];
        float uv[2];
        float color[4];
        float glyph; ///< 1: colour times the atlas coverage, 0: plain colour
    };

    UIDrawData();

    /// Lays out every active canvas and builds its draw lists.
    void Build();
    void Clear();

    void AddQuad(const UIScreenRect& rect, Color color);
    void AddGlyph(const UIScreenRect& rect, float u0, float v0, float u1, float v1, Color color);
    /// A rectangle whose corners are quarter circles of radius pixels.
    void AddRoundedRect(const UIScreenRect& rect, float radius, int cornerSegments, Color color);
    /// A sector of the ellipse inscribed in rect, from startAngle over sweep radians (negative:
    /// clockwise), between innerFraction of the radius and the rim.
    void AddArc(const UIScreenRect& rect, float innerFraction, float startAngle, float sweep, int fullSegments,
                Color color);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    int Elements() const { return _elements; } ///< graphics that added something
    bool Empty() const { return _indices.empty(); }

private:
    std::uint32_t Add(float x, float y, Color color, float u = 0.0f, float v = 0.0f, float glyph = 0.0f);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    int _elements = 0;
};

} // namespace engine
