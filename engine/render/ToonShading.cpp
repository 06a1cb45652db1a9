#include "engine/render/ToonShading.h"

#include <algorithm>

namespace engine {

Color ToonShading::LightOn(float facing, Color ambient, Color lightColor) {
    // GLSL's smoothstep, so the C++ model matches the shader to the last band.
    const float t = std::clamp((std::max(facing, 0.0f) - BAND_FROM) / (BAND_TO - BAND_FROM), 0.0f, 1.0f);
    const float band = SHADED_SHARE + (1.0f - SHADED_SHARE) * t * t * (3.0f - 2.0f * t);
    Color light = ambient + lightColor * band;
    light.a = 1.0f;
    return light;
}

} // namespace engine
