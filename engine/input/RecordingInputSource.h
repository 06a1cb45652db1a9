#pragma once
// Passes another source's input on unchanged and keeps a copy of it, frame by frame, with each
// frame's real duration as the main loop was given it: what a replay needs to play the run again
// without whoever played it (a person at the window, or the bot moving a scripted finger).
#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"

namespace engine {

class Runtime;

class RecordingInputSource : public InputSource {
public:
    /// Frames a recording reserves room for up front: ten minutes at 60 frames a second.
    static constexpr std::size_t RESERVED_FRAMES = 36000;

    /// Neither is owned; both must outlive this source. The source must be polled by runtime's
    /// input system, once per frame, as InputSystem does.
    RecordingInputSource(Runtime& runtime, InputSource& inner);

    void Poll(std::vector<InputEvent>& events) override;

    const InputRecording& Recording() const { return _recording; }
    InputSource& Inner() const { return _inner; }

private:
    Runtime& _runtime;
    InputSource& _inner;
    InputRecording _recording;
};

} // namespace engine
