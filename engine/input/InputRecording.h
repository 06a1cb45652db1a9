#pragma once
// The input of a run as the game read it, frame by frame: each frame's real duration, exactly as
// the main loop was given it, and the events its input source reported at the frame's start.
// Kept flat (one list of events, each frame's end in it) so recording a frame allocates nothing
// but the lists' occasional growth.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct InputRecording {
    std::vector<double> frameSeconds;     ///< real seconds of each frame
    std::vector<std::uint32_t> eventEnds; ///< per frame: one past its last event in events
    std::vector<InputEvent> events;

    std::size_t FrameCount() const { return frameSeconds.size(); }
    /// The events of frame index (0 is the first frame), in the order they were reported.
    std::span<const InputEvent> EventsOf(std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : eventEnds[index - 1];
        return {events.data() + begin, eventEnds[index] - begin};
    }
    /// Closes a frame: the events added since the last frame closed are its own.
    void EndFrame(double seconds) {
        frameSeconds.push_back(seconds);
        eventEnds.push_back(static_cast<std::uint32_t>(events.size()));
    }
};

} // namespace engine
