/*
 * Answers queries about the current frame from per-button and per-key flag bytes. Nothing here
 * changes them except Reset; InputSystem fills them at the start of a frame. An invalid button or
 * key reads as not pressed.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {

bool ValidButton(int button) { return button >= 0 && button < Input::POINTER_BUTTONS; }

// Index 0 and anything from Count up become -1, so no such value indexes s_keys.
int KeyIndex(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < static_cast<int>(KeyCode::Count) ? index : -1;
}

} // namespace

bool Input::GetPointerDown(int button) { return ValidButton(button) && (s_buttons[static_cast<std::size_t>(button)] & DOWN); }
bool Input::GetPointer(int button) { return ValidButton(button) && (s_buttons[static_cast<std::size_t>(button)] & HELD); }
bool Input::GetPointerUp(int button) { return ValidButton(button) && (s_buttons[static_cast<std::size_t>(button)] & UP); }

bool Input::GetKeyDown(KeyCode key) {
    const int index = KeyIndex(key);
    return index >= 0 && (s_keys[static_cast<std::size_t>(index)] & DOWN);
}
bool Input::GetKey(KeyCode key) {
    const int index = KeyIndex(key);
    return index >= 0 && (s_keys[static_cast<std::size_t>(index)] & HELD);
}
bool Input::GetKeyUp(KeyCode key) {
    const int index = KeyIndex(key);
    return index >= 0 && (s_keys[static_cast<std::size_t>(index)] & UP);
}

bool Input::AnyDown() {
    for (std::uint8_t state : s_buttons)
        if (state & DOWN) return true;
    for (std::uint8_t state : s_keys)
        if (state & DOWN) return true;
    return false;
}

// Clears only the shown state: a live InputSystem keeps its own channels and overwrites this on
// its next BeginFrame.
void Input::Reset() {
    s_buttons.fill(0);
    s_keys.fill(0);
    s_pointer = Vector2::Zero();
}

} // namespace engine
