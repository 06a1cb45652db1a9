#pragma once
// The light of lit surfaces: the ambient light plus the first directional light in two soft toon
// bands (a face turned to the light takes all of it, a face turned away keeps a share), so tops
// read as painted toys. The numbers live here once: the shader pastes them in as GLSL and the
// game and its tests read the same model back in C++.
#include "engine/math/Color.h"

/// The share of the directional light a face turned away from it still gets.
#define SPINBRAWL_TOON_SHADED_SHARE 0.45
/// The facing (cosine between the normal and the way to the light) where the shaded band starts
/// to blend into the lit one, and where the lit band is reached.
#define SPINBRAWL_TOON_BAND_FROM 0.15
#define SPINBRAWL_TOON_BAND_TO 0.35

#define SPINBRAWL_TOON_TEXT(x) #x
#define SPINBRAWL_TOON_NUMBER(x) SPINBRAWL_TOON_TEXT(x)

/// GLSL for a fragment shader: `vec3 ToonLight(float facing, vec3 ambient, vec3 lightColor)`, the
/// factor a surface colour is multiplied by, the same as ToonShading::LightOn.
#define SPINBRAWL_GLSL_TOON                                                                                   \
    "vec3 ToonLight(float facing, vec3 ambient, vec3 lightColor) {\n"                                         \
    "    float band = mix(" SPINBRAWL_TOON_NUMBER(SPINBRAWL_TOON_SHADED_SHARE) ", 1.0, smoothstep("            \
    SPINBRAWL_TOON_NUMBER(SPINBRAWL_TOON_BAND_FROM) ", " SPINBRAWL_TOON_NUMBER(SPINBRAWL_TOON_BAND_TO)         \
    ", facing));\n"                                                                                           \
    "    return ambient + lightColor * band;\n"                                                               \
    "}\n"

namespace engine {

class ToonShading {
public:
    static constexpr float SHADED_SHARE = static_cast<float>(SPINBRAWL_TOON_SHADED_SHARE);
    static constexpr float BAND_FROM = static_cast<float>(SPINBRAWL_TOON_BAND_FROM);
    static constexpr float BAND_TO = static_cast<float>(SPINBRAWL_TOON_BAND_TO);

    /// What a lit surface colour is multiplied by (per channel, before the fog) on a face whose
    /// facing is the cosine between its normal and the way to the light (below 0 counts as 0).
    static Color LightOn(float facing, Color ambient, Color lightColor);
};

} // namespace engine
