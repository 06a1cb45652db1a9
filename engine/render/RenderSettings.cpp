#include "engine/render/RenderSettings.h"

#include "engine/math/Mathf.h"

namespace engine {

RenderSettings RenderSettings::s_global;

// Distances below zero count as zero, and each mode maps the rest to 0 to 1.
float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0.0f;
    distance = Mathf::Max(distance, 0.0f);
    switch (fogMode) {
    case FogMode::Linear:
        // An empty or reversed range would divide by zero or flip the ramp, so fog becomes a hard
        // step at the end distance.
        if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
        return Mathf::Clamp01((distance - fogStartDistance) / (fogEndDistance - fogStartDistance));
    case FogMode::Exponential:
        return 1.0f - Mathf::Exp(-fogDensity * distance);
    // Squaring keeps near points clearer: at density 0.01, distance 10 gives about 0.01 and
    // distance 100 about 0.63.
    case FogMode::ExponentialSquared: {
        const float d = fogDensity * distance;
        return 1.0f - Mathf::Exp(-d * d);
    }
    }
    return 0.0f;
}

} // namespace engine
