#pragma once
// Scene-wide look: fog into the background and the ambient light. One global set of values,
// read by the drawing backend each frame.
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f);
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;  ///< world units from the camera, linear fog
    float fogEndDistance = 300.0f;  ///< world units from the camera, linear fog
    float fogDensity = 0.01f;       ///< per world unit, exponential fog
    Color ambientLight = Color(0.4f, 0.4f, 0.4f);

    /// The values in force.
    static RenderSettings& Global() { return s_global; }
    /// Back to the defaults above (tests, scene loads).
    static void Reset() { s_global = RenderSettings{}; }

    /// How much fog covers a point at distance world units from the camera, 0 (none) to 1.
    float FogFactor(float distance) const;

private:
    static RenderSettings s_global;
};

} // namespace engine
