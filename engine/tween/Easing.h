#pragma once
// The classic easing formulas, evaluated on a normalised time.
#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    /// Overshoot of the Back curves (about 10 % past the end) and amplitude of the Elastic ones.
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;

    /// Share of the change at time t of a run that lasts 1 (t is clamped to [0, 1]); exactly 0 at
    /// t = 0 and exactly 1 at t = 1 for every curve. Unset evaluates as OutQuad.
    /// overshootOrAmplitude: overshoot of the Back curves, amplitude of the Elastic curves (an
    /// amplitude below 1 counts as 1). period: Elastic period as a share of the run, 0 = the
    /// customary 0.3 (0.45 for InOutElastic).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = DEFAULT_OVERSHOOT, float period = 0.0f);
};

} // namespace engine
