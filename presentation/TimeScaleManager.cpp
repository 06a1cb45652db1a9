#include "presentation/TimeScaleManager.h"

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
