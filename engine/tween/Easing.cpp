/*
 * Maps the elapsed share of a run to the share of the change reached, with one closed formula per
 * curve. Evaluate settles both ends first, so the formulas see only times strictly between 0 and
 * 1, then picks the curve; Bounce and Elastic lean on helpers. The in-out curves join a halved in
 * part and a halved out part at 0.5.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;
// The Back curves' overshoot is scaled by this for the in-out variant, so that each half
// overshoots by about as much as the one-sided curves do.
constexpr float IN_OUT_BACK_SCALE = 1.525f;
constexpr float DEFAULT_ELASTIC_PERIOD = 0.3f;
constexpr float DEFAULT_IN_OUT_ELASTIC_PERIOD = 0.45f;

// Four parabolas that meet at 1, the later ones with their low points raised to 0.75, 0.9375 and
// 0.984375, so each rebound is smaller. At t = 0.5 the second applies: 0.5 - 0.5455 = -0.0455, and
// 7.5625 * 0.00207 + 0.75 is about 0.766.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Plays OutBounce backwards and upside down, so the small bounces come first.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

/// Phase shift so that the oscillation starts at zero for the given amplitude.
float ElasticShift(float& amplitude, float period) {
    // asin has no value above 1, so a smaller amplitude is raised to 1, in the caller's variable
    // too; the quarter period is what asin(1) would give.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Makes amplitude * sin(-shift * TWO_PI / period) equal -1, which cancels the + 1 of
    // OutElastic at t = 0. Amplitude 2 and period 0.3 give a shift of 0.025.
    return period / TWO_PI * std::asin(1.0f / amplitude);
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Both ends are answered here because some formulas miss them: InExpo would start at 2^-10,
    // about 0.001.
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    const float s = overshootOrAmplitude;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f) return 2.0f * t * t;
        // Stretches the second half back to 0..1: t = 0.75 becomes 0.5 and yields 0.875, mirroring
        // the 0.125 at t = 0.25.
        t = 2.0f * t - 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        if (t < 0.5f) return 4.0f * t * t * t;
        // Runs from -1 to 0 over the second half, so the cube fades out at the end: t = 0.75
        // becomes -0.5 and yields 0.9375.
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        if (t < 0.5f) return 8.0f * t * t * t * t;
        t = 2.0f * t - 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc:
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
        t = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
        const float p = period > 0.0f ? period : DEFAULT_ELASTIC_PERIOD;
        float a = s;
        const float shift = ElasticShift(a, p);
        t -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * TWO_PI / p));
    }
    case Ease::OutElastic: {
        const float p = period > 0.0f ? period : DEFAULT_ELASTIC_PERIOD;
        float a = s;
        const float shift = ElasticShift(a, p);
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * TWO_PI / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        const float p = period > 0.0f ? period : DEFAULT_IN_OUT_ELASTIC_PERIOD;
        float a = s;
        const float shift = ElasticShift(a, p);
        // Now runs from -1 to 1, its sign choosing the half; both halves give 0.5 at 0.
        t = 2.0f * t - 1.0f;
        if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * TWO_PI / p));
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * TWO_PI / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
        // Negative while t < s / (s + 1), so the default overshoot keeps the value below 0 for
        // about the first 63 % of the run.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
        t -= 1.0f;
        return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack: {
        const float k = s * IN_OUT_BACK_SCALE;
        t *= 2.0f;
        if (t < 1.0f) return 0.5f * (t * t * ((k + 1.0f) * t - k));
        t -= 2.0f;
        return 0.5f * (t * t * ((k + 1.0f) * t + k) + 2.0f);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
        return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    return -t * (t - 2.0f); // an out-of-range value read from data falls back to the default
}

} // namespace engine
