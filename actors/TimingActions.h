#pragma once
// Runs an action at a list of intervals: timings (0.05, 0.1, 0.1) run it about 0.05 s, 0.15 s and
// 0.25 s after Restart, quantised to the updates that advance it. At most one action runs per
// update, so a long frame delays the rest instead of bunching them up.
#include <functional>
#include <vector>

class TimingActions {
public:
    /// timings: intervals in seconds of game time, not empty (an empty list logs an error and
    /// never runs the action).
    TimingActions(std::vector<float> timings, std::function<void()> action);

    std::vector<float> timings;
    std::function<void()> repeatAction;

    /// Starts over from the first interval.
    void Restart();
    /// Stops where it is; Restart begins from the first interval again.
    void Stop();
    /// Counts deltaTime seconds off the current interval while started. When it runs out the
    /// action runs and the next interval starts afresh (the overshoot is dropped); after the last
    /// one the timer stops.
    void UpdateTime(float deltaTime);

    bool IsStarted() const { return _started; }

private:
    bool _started = false;
    int _currentTiming = 0;
    float _remainTime = 0.0f; ///< seconds of game time until the next action
};
