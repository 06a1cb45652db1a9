/*
 * Checks and stores the settings that shape game time, and resets the shared static state.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void Time::SetTimeScale(float scale) {
    // The negated comparison also rejects NaN, which scale < 0 would let through; 0 passes.
    if (!(scale >= 0) || !std::isfinite(scale)) throw std::invalid_argument("time scale < 0");
    s_timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) throw std::invalid_argument("fixed delta time <= 0");
    s_fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    // Infinity passes here, unlike in the other setters, and lifts the limit on long frames.
    if (!(seconds > 0)) throw std::invalid_argument("maximum delta time <= 0");
    s_maximumDeltaTime = seconds;
}

void Time::Reset() {
    s_time = s_fixedTime = s_realTime = 0;
    s_deltaTime = s_unscaledDeltaTime = 0;
    s_timeScale = 1;
    s_fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    s_maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
    s_frameCount = s_fixedStepCount = 0;
    s_inFixedStep = false;
}

} // namespace engine
