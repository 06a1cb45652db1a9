#pragma once
// Samples the input source at the start of every frame and updates Input (see Input.h for the
// one-change-per-frame rule). Allocation-free once its buffers have grown to the busiest frame.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class InputSource;
class Runtime;

class InputSystem : public Subsystem {
public:
    /// Changes of one button or key waiting for later frames; beyond this, a further pair of
    /// press and release is dropped (nobody taps 16 times in a frame).
    static constexpr int MAX_CARRIED_CHANGES = 16;

    /// Joins runtime's main loop (the runtime must outlive it) and becomes the current system.
    /// The source is not owned and must outlive this system; null reads nothing.
    explicit InputSystem(Runtime& runtime, InputSource* source = nullptr);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current() { return s_current; }

    void SetSource(InputSource* source) { _source = source; }
    InputSource* Source() const { return _source; }

    void BeginFrame() override;

private:
    /// One button or key: its held state as shown, and the changes still to show.
    struct Channel {
        bool held = false;
        std::uint8_t carried = 0; ///< changes waiting, each the opposite of the one before
    };
    void Queue(Channel& channel, bool down);
    static std::uint8_t Advance(Channel& channel);

    static inline InputSystem* s_current = nullptr;

    Runtime& _runtime;
    InputSystem* _previous;
    InputSource* _source;
    std::vector<InputEvent> _events;
    std::array<Channel, Input::POINTER_BUTTONS> _buttons{};
    std::array<Channel, static_cast<int>(KeyCode::Count)> _keys{};
};

} // namespace engine
