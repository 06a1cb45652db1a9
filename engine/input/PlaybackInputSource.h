#pragma once
// Plays a recording back: the n-th poll reports the events of the recording's n-th frame, so a
// main loop that runs each frame with the recorded duration sees exactly the recorded run.
#include <cstddef>

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"

namespace engine {

class PlaybackInputSource : public InputSource {
public:
    /// The recording is not owned and must outlive this source.
    explicit PlaybackInputSource(const InputRecording& recording) : _recording(recording) {}

    /// Past the recording's last frame, nothing happens.
    void Poll(std::vector<InputEvent>& events) override;

    /// Frames polled so far.
    std::size_t FramesPlayed() const { return _next; }

private:
    const InputRecording& _recording;
    std::size_t _next = 0;
};

} // namespace engine
