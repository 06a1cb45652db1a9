#pragma once
// Input for tests and the bot: commands that happen before the next frame (Press, MoveTo,
// Release, key presses), commands timed in real time (...At, delivered at the first frame whose
// real time since the runtime started, Time::RealTimeAsDouble(), has reached them), or a
// frame-by-frame state (SetPointer).
// Timed commands with the same time keep the order they were given.
#include <cstddef>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
public:
    void Press(Vector2 position, int button = 0);
    /// The pointer goes to position (dragging if a button is held).
    void MoveTo(Vector2 position);
    /// Releases at the current position.
    void Release(int button = 0);
    void Release(Vector2 position, int button = 0);
    /// Press and release before the next frame.
    void Tap(Vector2 position, int button = 0);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    void PressAt(double realSeconds, Vector2 position, int button = 0);
    void MoveToAt(double realSeconds, Vector2 position);
    void ReleaseAt(double realSeconds, int button = 0);
    void PressKeyAt(double realSeconds, KeyCode key);
    void ReleaseKeyAt(double realSeconds, KeyCode key);

    /// Frame-by-frame: the pointer is at position and button 0 is held or not; only the changes
    /// from the last state given become events.
    void SetPointer(Vector2 position, bool held);

    /// Commands not delivered yet.
    std::size_t PendingCount() const { return _timed.size() - _next + _immediate.size(); }

    void Poll(std::vector<InputEvent>& events) override;

private:
    struct Timed {
        double time;
        InputEvent event;
        bool atCurrentPosition; ///< a release where the pointer is by then
    };
    void Schedule(double time, const InputEvent& event, bool atCurrentPosition);

    std::vector<InputEvent> _immediate;
    std::vector<Timed> _timed; ///< sorted by time, stable
    std::size_t _next = 0;     ///< first timed command not delivered
    Vector2 _position;         ///< where the script left the pointer
    bool _held = false;        ///< button 0 as SetPointer last saw it
};

} // namespace engine
