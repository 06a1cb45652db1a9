#include "engine/render/GLEffectsGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

/// Two places closer than this (world units) are one: the head sitting on the newest point.
constexpr float SAME_PLACE = 1e-4f;
/// Below this alpha nothing shows.
constexpr float INVISIBLE = 1.0f / 512.0f;

void Store(Vector3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Store(Color c, float out[4]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

} // namespace

GLEffectsGeometry::GLEffectsGeometry() {
    _particles.reserve(2048);
    _ribbons.reserve(8192);
    _texts.reserve(2048);
}

void GLEffectsGeometry::Begin(const Camera& camera) {
    _particles.clear();
    _ribbons.clear();
    _texts.clear();
    _culledSystems = 0;
    _eye = camera.transform->Position();
    _right = camera.transform->Right();
    _up = camera.transform->Up();
    _forward = camera.transform->Forward();
    _frustum = camera.GetFrustum();
}

void GLEffectsGeometry::AddParticles(const ParticleSystem& system) {
    const auto& particles = system.Particles();
    if (particles.empty()) return;
    const bool local = system.main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? system.transform->LocalToWorldMatrix() : Matrix4x4::Identity();

    // Added first, then taken back if the box around them all is out of view: the world
    // positions are needed for drawing anyway, so the test costs one box.
    const std::size_t first = _particles.size();
    Vector3 low, high;
    float largest = 0.0f;
    for (const ParticleSystem::Particle& p : particles) {
        const float left = p.lifetime - p.age;
        const float fade = p.lifetime > 0.0f ? Mathf::Clamp01(left / (PARTICLE_FADE * p.lifetime)) : 0.0f;
        const float alpha = p.color.a * fade;
        if (alpha <= INVISIBLE || p.size <= 0.0f) continue;
        const Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        if (_particles.size() == first) {
            low = high = at;
        } else {
            low = Vector3::Min(low, at);
            high = Vector3::Max(high, at);
        }
        largest = Mathf::Max(largest, p.size);
        ParticleInstance& instance = _particles.emplace_back();
        Store(at, instance.center);
        instance.size = p.size;
        Store(p.color.WithAlpha(alpha), instance.color);
        instance.depth = Vector3::Dot(at - _eye, _forward);
    }
    if (_particles.size() == first) return;
    Bounds box = Bounds::FromMinMax(low, high);
    box.Expand(largest * 0.5f);
    if (!_frustum.Intersects(box)) {
        _particles.resize(first);
        ++_culledSystems;
    }
}

void GLEffectsGeometry::AddTrail(const TrailRenderer& trail) {
    // The places and their fractions along the ribbon are gathered first, in order: the ring
    // buffer's indexing and the neighbours' lookups then cost nothing per corner.
    std::array<Vector3, TrailRenderer::MAX_POINTS + 1> places;
    std::array<float, TrailRenderer::MAX_POINTS + 1> along;
    const int count = trail.PointCount();
    const float now = Time::GameTime();
    const float oldestAge = count > 0 ? now - trail.GetPoint(0).time : 0.0f;
    for (int i = 0; i < count; ++i) {
        const TrailRenderer::Point& point = trail.GetPoint(i);
        places[static_cast<std::size_t>(i)] = point.position;
        // By age, so the shape holds still as the trail grows and ages; the oldest point is the
        // tail (end width and colour).
        along[static_cast<std::size_t>(i)] = oldestAge > 0.0f ? 1.0f - Mathf::Clamp01((now - point.time) / oldestAge) : -1.0f;
    }
    // The head is the object itself (start width and colour), unless it sits on the newest point.
    const Vector3 head = trail.transform->Position();
    int total = count;
    if (count == 0 || (places[static_cast<std::size_t>(count - 1)] - head).SqrMagnitude() > SAME_PLACE * SAME_PLACE) {
        places[static_cast<std::size_t>(total)] = head;
        along[static_cast<std::size_t>(total)] = 1.0f;
        ++total;
    }
    if (total < 2) return;
    if (oldestAge <= 0.0f) // all recorded at once: evenly by place instead
        for (int i = 0; i < count; ++i) along[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(total - 1);

    Color tint = Color::White();
    if (const Material* material = trail.SharedMaterial(); material && material->HasProperty(Material::MAIN_COLOR))
        tint = material->MainColor();
    const Color tail = trail.endColor * tint;
    const Color front = trail.startColor * tint;

    Vector3 side = _right;
    Vector3 lastLeft, lastRight;
    Color lastColor;
    for (int i = 0; i < total; ++i) {
        const Vector3 at = places[static_cast<std::size_t>(i)];
        const Vector3 direction = places[static_cast<std::size_t>(std::min(i + 1, total - 1))] - places[static_cast<std::size_t>(std::max(i - 1, 0))];
        const Vector3 turned = Vector3::Cross(direction, _eye - at);
        // Seen end-on (or a point repeated) keeps the last side rather than a made-up one.
        if (const float length = turned.SqrMagnitude(); length > 1e-12f) side = turned * (1.0f / std::sqrt(length));
        const float t = along[static_cast<std::size_t>(i)];
        const float halfWidth = 0.5f * (trail.endWidth + (trail.startWidth - trail.endWidth) * t);
        const Color color = Color::LerpUnclamped(tail, front, t);
        const Vector3 left = at - side * halfWidth;
        const Vector3 right = at + side * halfWidth;
        if (i > 0) {
            const Vector3 corners[CORNERS] = {lastLeft, lastRight, right, left};
            const float across[CORNERS] = {-1.0f, 1.0f, 1.0f, -1.0f};
            const Color colors[CORNERS] = {lastColor, lastColor, color, color};
            for (int c = 0; c < CORNERS; ++c) {
                RibbonVertex& vertex = _ribbons.emplace_back();
                Store(corners[c], vertex.position);
                vertex.across = across[c];
                Store(colors[c], vertex.color);
            }
        }
        lastLeft = left;
        lastRight = right;
        lastColor = color;
    }
}

void GLEffectsGeometry::AddText(const TextRenderer& text, FontAtlas& font) {
    if (text.text.empty() || !font.HasFont() || font.LineHeight() <= 0.0f) return;
    if (text.color.a <= INVISIBLE) return;
    const std::string_view all = text.text;
    const float lineHeight = font.LineHeight();
    const float perPixel = text.characterSize * Mathf::Abs(text.transform->LossyScale().y) / lineHeight;
    if (perPixel <= 0.0f) return;

    // The block of lines is centred on the object: horizontally each line on its own, vertically
    // the span from the first line's ascender to the last line's descender.
    const int lines = 1 + static_cast<int>(std::count(all.begin(), all.end(), '\n'));
    const float middle = 0.5f * (font.Ascender() + font.Descender() - static_cast<float>(lines - 1) * lineHeight);
    const Vector3 origin = text.transform->Position();
    const Color fill = text.color;
    // The outline fades with the text.
    const Color outline = text.outlineColor.WithAlpha(text.outlineColor.a * text.color.a);
    constexpr float TEXEL = 1.0f / static_cast<float>(FontAtlas::ATLAS_SIZE);

    std::size_t lineStart = 0;
    for (int line = 0; line < lines; ++line) {
        std::size_t lineEnd = all.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = all.size();
        const std::string_view row = all.substr(lineStart, lineEnd - lineStart);
        float pen = -0.5f * font.MeasureWidth(row);
        const float baseline = -static_cast<float>(line) * lineHeight - middle;
        for (std::size_t i = 0; i < row.size();) {
            const FontAtlas::Glyph* glyph = font.GetGlyph(FontAtlas::DecodeUtf8(row, i));
            if (!glyph) continue;
            if (glyph->width > 0) {
                const float x0 = (pen + static_cast<float>(glyph->bearingX)) * perPixel;
                const float x1 = x0 + static_cast<float>(glyph->width) * perPixel;
                const float y1 = (baseline + static_cast<float>(glyph->bearingY)) * perPixel;
                const float y0 = y1 - static_cast<float>(glyph->height) * perPixel;
                const float u0 = static_cast<float>(glyph->atlasX) * TEXEL;
                const float u1 = static_cast<float>(glyph->atlasX + glyph->width) * TEXEL;
                const float v0 = static_cast<float>(glyph->atlasY) * TEXEL;
                const float v1 = static_cast<float>(glyph->atlasY + glyph->height) * TEXEL;
                // Bottom-left, top-left, top-right, bottom-right.
                const float xs[CORNERS] = {x0, x0, x1, x1};
                const float ys[CORNERS] = {y0, y1, y1, y0};
                const float us[CORNERS] = {u0, u0, u1, u1};
                const float vs[CORNERS] = {v1, v0, v0, v1};
                for (int c = 0; c < CORNERS; ++c) {
                    TextVertex& vertex = _texts.emplace_back();
                    Store(origin + _right * xs[c] + _up * ys[c], vertex.position);
                    vertex.uv[0] = us[c];
                    vertex.uv[1] = vs[c];
                    Store(fill, vertex.color);
                    Store(outline, vertex.outline);
                }
            }
            pen += glyph->advance;
        }
        lineStart = lineEnd + 1;
    }
}

void GLEffectsGeometry::Finish() {
    std::sort(_particles.begin(), _particles.end(),
              [](const ParticleInstance& a, const ParticleInstance& b) { return a.depth > b.depth; });
}

} // namespace engine
