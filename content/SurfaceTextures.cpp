#include "content/SurfaceTextures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

constexpr int SIDE = 64;
constexpr float TAU = 6.28318530718f;

/// Paints SIDE x SIDE pixels from shade(u, v) in [0, 1] (u, v in [0, 1)); whole-number
/// frequencies in shade keep the edges seamless. low is the trough's grey, 1 the crest's white.
template <typename Shade>
engine::Texture Paint(const char* name, float low, Shade shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIDE) * SIDE * 4);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const float u = static_cast<float>(x) / SIDE, v = static_cast<float>(y) / SIDE;
            const float value = low + (1.0f - low) * engine::Mathf::Clamp01(shade(u, v));
            const auto byte = static_cast<std::uint8_t>(std::lround(value * 255.0f));
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * SIDE + static_cast<std::size_t>(x)) * 4];
            p[0] = p[1] = p[2] = byte;
            p[3] = 255;
        }
    }
    engine::Texture texture(name);
    texture.SetPixels(SIDE, SIDE, std::move(pixels));
    return texture;
}

} // namespace

const engine::Texture& WaterRippleTexture() {
    static const engine::Texture s_texture = Paint("WaterRipples", 0.86f, [](float u, float v) {
        // Two crossing wave trains, squared towards thin bright crests.
        const float a = std::sin(TAU * (2.0f * u + 1.0f * v) + 1.3f * std::sin(TAU * 3.0f * v));
        const float b = std::sin(TAU * (-1.0f * u + 3.0f * v) + 0.9f * std::sin(TAU * 2.0f * u));
        const float crest = 0.5f + 0.25f * (a + b);
        return crest * crest;
    });
    return s_texture;
}

const engine::Texture& FireWaterTexture() {
    static const engine::Texture s_texture = Paint("FireWaterStreaks", 0.78f, [](float u, float v) {
        const float streak = std::sin(TAU * (4.0f * u + 0.6f * std::sin(TAU * 2.0f * v)));
        const float pulse = std::sin(TAU * (1.0f * v + 0.3f * std::sin(TAU * 3.0f * u)));
        return 0.5f + 0.35f * streak + 0.15f * pulse;
    });
    return s_texture;
}

const engine::Texture& GroundTileTexture() {
    static const engine::Texture s_texture = Paint("GroundTile", 0.9f, [](float u, float v) {
        // Distance to the nearest edge in texture widths; the seam is about two pixels wide.
        const float edge = engine::Mathf::Min(engine::Mathf::Min(u, 1.0f - u), engine::Mathf::Min(v, 1.0f - v)) * SIDE;
        return engine::Mathf::SmoothStep(0.0f, 1.0f, (edge - 0.5f) / 2.0f);
    });
    return s_texture;
}

} // namespace content
