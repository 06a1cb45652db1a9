/*
 * Turns a source's events into the per-frame state that Input shows. BeginFrame polls the source,
 * moves the pointer at once, and queues button and key changes on their channels. Every channel
 * then advances by at most one change, and the resulting flags are written to Input.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputSource.h"
#include "engine/runtime/Runtime.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime, InputSource* source) : _runtime(runtime), _previous(s_current), _source(source) {
    s_current = this;
    _runtime.AddSubsystem(this);
}

InputSystem::~InputSystem() {
    _runtime.RemoveSubsystem(this);
    if (s_current == this) s_current = _previous;
    Input::Reset();
}

// Waiting changes alternate, so their parity tells the final state. From not held with one
// carried, the button settles as held: another press is ignored, a release makes two.
void InputSystem::Queue(Channel& channel, bool down) {
    // Where the button ends up once every waiting change has been shown.
    const bool settled = channel.held != ((channel.carried & 1) != 0);
    if (settled == down) return; // a repeat (key auto-repeat, a second press report): no change
    if (channel.carried >= MAX_CARRIED_CHANGES) {
        // At 16 carried, dropping to 15 flips the parity, so the channel still settles where this
        // event asks.
        --channel.carried; // this change cancels the last one still waiting
    } else {
        ++channel.carried;
    }
}

std::uint8_t InputSystem::Advance(Channel& channel) {
    // With nothing waiting, the DOWN or UP of the frame before disappears and only HELD can
    // remain.
    if (channel.carried == 0) return channel.held ? Input::HELD : 0;
    channel.held = !channel.held;
    --channel.carried;
    return channel.held ? static_cast<std::uint8_t>(Input::HELD | Input::DOWN) : static_cast<std::uint8_t>(Input::UP);
}

void InputSystem::BeginFrame() {
    _events.clear();
    if (_source) _source->Poll(_events);
    for (const InputEvent& event : _events) {
        switch (event.type) {
        case InputEventType::PointerMove:
            Input::s_pointer = event.position;
            break;
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
            Input::s_pointer = event.position;
            if (event.button >= 0 && event.button < Input::POINTER_BUTTONS)
                Queue(_buttons[static_cast<std::size_t>(event.button)], event.type == InputEventType::PointerDown);
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            const int index = static_cast<int>(event.key);
            if (index > 0 && index < static_cast<int>(KeyCode::Count))
                Queue(_keys[static_cast<std::size_t>(index)], event.type == InputEventType::KeyDown);
            break;
        }
        }
    }
    // Channels advance even in frames without events; otherwise carried changes would stay hidden.
    for (std::size_t i = 0; i < _buttons.size(); ++i) Input::s_buttons[i] = Advance(_buttons[i]);
    for (std::size_t i = 0; i < _keys.size(); ++i) Input::s_keys[i] = Advance(_keys[i]);
}

} // namespace engine
