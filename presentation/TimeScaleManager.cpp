#include "presentation/TimeScaleManager.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

// Read here too, so that a restore before the object was ever active still has a valid step.
TimeScaleManager::TimeScaleManager() : _originalFixedDeltaTime(engine::Time::FixedDeltaTime()) {}

void TimeScaleManager::Start() {
    _originalFixedDeltaTime = engine::Time::FixedDeltaTime();
    // Only the scale: the step is whatever the scene was set up with.
    engine::Time::SetTimeScale(defaultTimeScale);
}

void TimeScaleManager::RestoreTimeScale() {
    engine::Time::SetTimeScale(defaultTimeScale);
    engine::Time::SetFixedDeltaTime(_originalFixedDeltaTime);
}

void TimeScaleManager::PlaySlowMotionEffect(float timeScale, float duration, float easeInDuration,
                                            float easeOutDuration) {
    StopRunning();
    _runningRoutine = StartRoutine(SlowMotion(defaultTimeScale, timeScale, easeInDuration, duration, easeOutDuration));
}

void TimeScaleManager::AnimateTimeScale(float timeScale, float duration) {
    StopRunning();
    _runningRoutine = StartRoutine(Ramp(engine::Time::TimeScale(), timeScale, duration));
}

void TimeScaleManager::StopRunning() {
    if (_runningRoutine.IsRunning()) StopRoutine(_runningRoutine);
    _runningRoutine = {};
}

void TimeScaleManager::SetScale(float scale) {
    engine::Time::SetTimeScale(scale);
    // At scale 0 no fixed step runs at all, so the step keeps its last length rather than none.
    if (scale > 0.0f) engine::Time::SetFixedDeltaTime(scale * _originalFixedDeltaTime);
}

engine::Routine TimeScaleManager::SlowMotion(float from, float to, float easeIn, float hold, float easeOut) {
    float elapsed = 0.0f; // seconds of real time since the start
    if (easeIn > 0.0f) {
        while (elapsed < easeIn) {
            SetScale(engine::Mathf::Lerp(from, to, elapsed / easeIn));
            co_await engine::WaitForNextFrame{};
            elapsed += engine::Time::UnscaledDeltaTime();
        }
    }
    SetScale(to);
    // The hold leaves the scale alone, so a restore in the meantime stands until the ease out.
    const float holdEnd = easeIn + hold;
    while (elapsed < holdEnd) {
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    if (easeOut > 0.0f) {
        const float end = holdEnd + easeOut;
        while (elapsed < end) {
            SetScale(engine::Mathf::Lerp(to, from, (elapsed - holdEnd) / easeOut));
            co_await engine::WaitForNextFrame{};
            elapsed += engine::Time::UnscaledDeltaTime();
        }
    }
    engine::Time::SetTimeScale(from);
    engine::Time::SetFixedDeltaTime(_originalFixedDeltaTime);
    _runningRoutine = {};
}

engine::Routine TimeScaleManager::Ramp(float from, float to, float duration) {
    float elapsed = 0.0f; // seconds of real time since the start
    while (elapsed < duration) {
        SetScale(engine::Mathf::Lerp(from, to, elapsed / duration));
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    SetScale(to);
    _runningRoutine = {};
}
