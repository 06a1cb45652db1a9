#pragma once
// The main loop's fixed-step accumulator: turns one frame of real time into game time and the
// number of fixed steps that game time asks for.
namespace engine {

class FixedStepClock {
public:
    /// Starts a frame lasting realSeconds (>= 0) of real time.
    void BeginFrame(double realSeconds);
    /// Enters the next fixed step if the frame's game time reaches it; false when caught up.
    /// While a step is entered, Time reports the step's time and length.
    bool BeginFixedStep();
    void EndFixedStep();
    /// Leaves the fixed steps of this frame; Time reports the frame's time and delta again.
    void EndFixedSteps();

private:
    double _frameTargetTime = 0; ///< game time this frame reaches
};

} // namespace engine
