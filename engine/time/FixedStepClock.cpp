#include "engine/time/FixedStepClock.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {
// Tolerance for comparing accumulated times, far below any step length the game uses, so that
// 50 steps of 0.02 s fit exactly into one second of frames despite rounding.
constexpr double TIME_EPSILON = 1e-7;
} // namespace

void FixedStepClock::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    Time::s_frameCount++;
    Time::s_unscaledDeltaTime = static_cast<float>(realSeconds);
    Time::s_realTime += realSeconds;
    double gameDelta = std::min(realSeconds * Time::s_timeScale, static_cast<double>(Time::s_maximumDeltaTime));
    Time::s_deltaTime = static_cast<float>(gameDelta);
    _frameTargetTime = Time::s_time + gameDelta;
}

bool FixedStepClock::BeginFixedStep() {
    double step = Time::s_fixedDeltaTime;
    if (Time::s_fixedTime + step > _frameTargetTime + TIME_EPSILON) return false;
    Time::s_fixedTime += step;
    Time::s_fixedStepCount++;
    Time::s_inFixedStep = true;
    return true;
}

void FixedStepClock::EndFixedStep() { Time::s_inFixedStep = false; }

void FixedStepClock::EndFixedSteps() {
    Time::s_inFixedStep = false;
    Time::s_time = _frameTargetTime;
}

} // namespace engine
