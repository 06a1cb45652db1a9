/*
 * Counts down one interval at a time, with _currentTiming as the index of the running one and
 * _started as the gate that UpdateTime checks first.
 */
#include "actors/TimingActions.h"

#include <utility>

#include "engine/log/Log.h"

TimingActions::TimingActions(std::vector<float> timings, std::function<void()> action)
    : timings(std::move(timings)), repeatAction(std::move(action)) {
    // The member is checked through this, because the parameter of the same name has already been
    // moved from.
    if (this->timings.empty()) engine::Log::Error("TimingActions needs at least one timing");
}

void TimingActions::Restart() {
    _currentTiming = 0;
    if (timings.empty()) {
        _started = false;
        return;
    }
    _remainTime = timings[0];
    _started = true;
}

void TimingActions::Stop() {
    _started = false;
}

void TimingActions::UpdateTime(float deltaTime) {
    if (!_started) return;
    _remainTime -= deltaTime;
    if (_remainTime > 0.0f) return;

    if (repeatAction) repeatAction();
    ++_currentTiming;
    if (_currentTiming < static_cast<int>(timings.size())) {
        _remainTime = timings[static_cast<std::size_t>(_currentTiming)];
    } else {
        _started = false;
    }
}
