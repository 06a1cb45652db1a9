#pragma once
// What the player is doing, as of this frame: the pointer (the mouse, or the first finger on a
// phone) and the keys. The input system fills it at the start of each frame; without one,
// nothing is pressed.
//
// Each frame shows at most one change of each button or key. Changes that come faster are
// carried over to the following frames in order, so none is lost: a press and a release between
// two frames give "down" (and held) in one frame and "up" in the next.
#include <array>
#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static constexpr int POINTER_BUTTONS = 3; ///< 0 primary, 1 secondary, 2 middle

    /// The button went down this frame. Buttons outside 0..2 are never pressed.
    static bool GetPointerDown(int button = 0);
    /// The button is held this frame (including the frame it went down).
    static bool GetPointer(int button = 0);
    /// The button went up this frame.
    static bool GetPointerUp(int button = 0);
    /// Pixels, origin at the bottom-left of the screen; z is always 0.
    static Vector3 PointerPosition() { return {s_pointer.x, s_pointer.y, 0.0f}; }

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Some key or pointer button went down this frame.
    static bool AnyDown();

    /// Nothing pressed, pointer at the origin (tests; the input system does it when it goes).
    static void Reset();

private:
    friend class InputSystem;
    enum : std::uint8_t { HELD = 1, DOWN = 2, UP = 4 };
    static constexpr int KEY_COUNT = static_cast<int>(KeyCode::Count);

    static inline std::array<std::uint8_t, POINTER_BUTTONS> s_buttons{};
    static inline std::array<std::uint8_t, KEY_COUNT> s_keys{};
    static inline Vector2 s_pointer;
};

} // namespace engine
