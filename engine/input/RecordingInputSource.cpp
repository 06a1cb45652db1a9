/*
 * Stands in front of another source, recording what each poll of it appends and closing one
 * recorded frame per poll, even an empty one.
 */
#include "engine/input/RecordingInputSource.h"

#include "engine/runtime/Runtime.h"

namespace engine {

RecordingInputSource::RecordingInputSource(Runtime& runtime, InputSource& inner) : _runtime(runtime), _inner(inner) {
    _recording.frameSeconds.reserve(RESERVED_FRAMES);
    _recording.eventEnds.reserve(RESERVED_FRAMES);
    _recording.events.reserve(RESERVED_FRAMES);
}

void RecordingInputSource::Poll(std::vector<InputEvent>& events) {
    // Events already in the list are not the inner source's and stay unrecorded.
    const std::size_t first = events.size();
    _inner.Poll(events);
    _recording.events.insert(_recording.events.end(), events.begin() + static_cast<std::ptrdiff_t>(first), events.end());
    _recording.EndFrame(_runtime.FrameSeconds());
}

} // namespace engine
