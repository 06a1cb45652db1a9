/*
 * Appends one recorded frame per poll, and leaves the list untouched once the recording has run
 * out.
 */
#include "engine/input/PlaybackInputSource.h"

namespace engine {

void PlaybackInputSource::Poll(std::vector<InputEvent>& events) {
    if (_next >= _recording.FrameCount()) return;
    const std::span<const InputEvent> frame = _recording.EventsOf(_next++);
    events.insert(events.end(), frame.begin(), frame.end());
}

} // namespace engine
