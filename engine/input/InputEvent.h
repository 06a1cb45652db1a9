#pragma once
// One change reported by an input source, in the order it happened.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class InputEventType { PointerMove, PointerDown, PointerUp, KeyDown, KeyUp };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;     ///< pointer events: pixels, origin at the bottom-left of the screen
    int button = 0;       ///< PointerDown / PointerUp: 0 primary (the finger), 1 secondary, 2 middle
    KeyCode key = KeyCode::None; ///< KeyDown / KeyUp
};

} // namespace engine
