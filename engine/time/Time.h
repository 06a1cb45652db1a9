#pragma once
// Game time, real time, time scale and the fixed step, readable from anywhere in game code.
// Game time advances by real time times the time scale; the main loop is the only writer.
#include <cstdint>

namespace engine {

class FixedStepClock;

class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;   ///< seconds of game time
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 0.3333333f; ///< seconds of game time per frame at most

    /// Seconds of game time since start. Inside a fixed step this is the time of that step.
    static float GameTime() { return static_cast<float>(InFixedStep() ? s_fixedTime : s_time); }
    static double GameTimeAsDouble() { return InFixedStep() ? s_fixedTime : s_time; }
    /// Game seconds of the current frame, or the fixed step length inside a fixed step.
    static float DeltaTime() { return InFixedStep() ? s_fixedDeltaTime : s_deltaTime; }
    /// Real seconds since start (the sum of the frames' real durations).
    static float RealTime() { return static_cast<float>(s_realTime); }
    static double RealTimeAsDouble() { return s_realTime; }
    /// Real seconds of the current frame, whatever the time scale.
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    /// Game seconds of the last completed fixed step boundary.
    static float FixedTime() { return static_cast<float>(s_fixedTime); }

    /// Factor from real to game time, >= 0. 0 stops game time (and fixed steps).
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale);

    /// Length of one fixed step in game seconds, > 0. Game code changes it together with the time
    /// scale when it wants physics steps to stay at the same real rate.
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);

    /// Largest game-time advance of one frame; longer frames are cut so a stall cannot start a
    /// spiral of fixed steps.
    static float MaximumDeltaTime() { return s_maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);

    /// Frames started since start; the first frame is frame 1.
    static std::uint64_t FrameCount() { return s_frameCount; }
    /// Fixed steps run since start.
    static std::uint64_t FixedStepCount() { return s_fixedStepCount; }
    static bool InFixedStep() { return s_inFixedStep; }

    /// Back to the state of a fresh start (time 0, scale 1, default fixed step).
    static void Reset();

private:
    friend class FixedStepClock;
    static inline double s_time = 0;
    static inline double s_fixedTime = 0;
    static inline double s_realTime = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline float s_fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    static inline float s_maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
    static inline std::uint64_t s_frameCount = 0;
    static inline std::uint64_t s_fixedStepCount = 0;
    static inline bool s_inFixedStep = false;
};

} // namespace engine
