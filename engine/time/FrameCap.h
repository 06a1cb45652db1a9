#pragma once
// Holds a window's frames to a steady rate when the display does not (no vsync): without it the
// loop draws as fast as the processor goes and an idle game burns every core it is given.
namespace engine {

class FrameCap {
public:
    static constexpr double DEFAULT_FRAMES_PER_SECOND = 60.0;

    /// The first frame begins at start (seconds on any steady clock).
    explicit FrameCap(double start, double framesPerSecond = DEFAULT_FRAMES_PER_SECOND);

    /// Seconds to wait, at real time now (on the same clock as start), before the next frame
    /// begins. Frames are due on a fixed schedule, so short waits do not add up to a slower rate;
    /// a frame that ran past its due time starts the schedule afresh instead of rushing the next
    /// frames to catch up.
    double WaitBeforeNextFrame(double now);

private:
    double _period;
    double _due; ///< when the frame now running should end
};

} // namespace engine
