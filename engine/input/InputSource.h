#pragma once
// Where input comes from: window events (a later SDL2 source), a script (tests and the bot).
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends, in order, what happened since the last call. Called once per frame, at its start.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

} // namespace engine
