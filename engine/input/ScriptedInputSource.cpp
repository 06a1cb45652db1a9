/*
 * Delivers scripted pointer and key commands as input events. Immediate commands wait in one list
 * and timed ones in another, sorted by time; Poll empties the first, then hands over the timed
 * commands that are due. Both paths update the same pointer position and held flag, which
 * SetPointer compares against to find what changed.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {

InputEvent Pointer(InputEventType type, Vector2 position, int button = 0) {
    InputEvent event;
    event.type = type;
    event.position = position;
    event.button = button;
    return event;
}

InputEvent Key(InputEventType type, KeyCode key) {
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}

} // namespace

void ScriptedInputSource::Press(Vector2 position, int button) {
    _position = position;
    // Only button 0 counts as held, as SetPointer knows no other.
    if (button == 0) _held = true;
    _immediate.push_back(Pointer(InputEventType::PointerDown, position, button));
}

void ScriptedInputSource::MoveTo(Vector2 position) {
    _position = position;
    _immediate.push_back(Pointer(InputEventType::PointerMove, position));
}

void ScriptedInputSource::Release(int button) { Release(_position, button); }

void ScriptedInputSource::Release(Vector2 position, int button) {
    _position = position;
    if (button == 0) _held = false;
    _immediate.push_back(Pointer(InputEventType::PointerUp, position, button));
}

void ScriptedInputSource::Tap(Vector2 position, int button) {
    Press(position, button);
    Release(position, button);
}

void ScriptedInputSource::PressKey(KeyCode key) { _immediate.push_back(Key(InputEventType::KeyDown, key)); }

void ScriptedInputSource::ReleaseKey(KeyCode key) { _immediate.push_back(Key(InputEventType::KeyUp, key)); }

void ScriptedInputSource::Schedule(double time, const InputEvent& event, bool atCurrentPosition) {
    // After every command of the same time: commands keep the order they were given in.
    auto from = _timed.begin() + static_cast<std::ptrdiff_t>(_next);
    // Finds the first later command: a new 1.0 among 0.5, 1.0 and 2.0 goes just before 2.0.
    // Searching from _next keeps a command timed in the past among the undelivered ones, so the
    // next poll delivers it.
    auto at = std::upper_bound(from, _timed.end(), time, [](double t, const Timed& timed) { return t < timed.time; });
    _timed.insert(at, Timed{time, event, atCurrentPosition});
}

void ScriptedInputSource::PressAt(double realSeconds, Vector2 position, int button) {
    Schedule(realSeconds, Pointer(InputEventType::PointerDown, position, button), false);
}

void ScriptedInputSource::MoveToAt(double realSeconds, Vector2 position) {
    Schedule(realSeconds, Pointer(InputEventType::PointerMove, position), false);
}

void ScriptedInputSource::ReleaseAt(double realSeconds, int button) {
    // The empty position is a placeholder; the flag makes Poll fill in the real one.
    Schedule(realSeconds, Pointer(InputEventType::PointerUp, Vector2(), button), true);
}

void ScriptedInputSource::PressKeyAt(double realSeconds, KeyCode key) { Schedule(realSeconds, Key(InputEventType::KeyDown, key), false); }

void ScriptedInputSource::ReleaseKeyAt(double realSeconds, KeyCode key) { Schedule(realSeconds, Key(InputEventType::KeyUp, key), false); }

// A press or release carries the new position itself, so no separate move is sent; repeating the
// same state adds nothing.
void ScriptedInputSource::SetPointer(Vector2 position, bool held) {
    if (held && !_held) {
        Press(position);
    } else if (!held && _held) {
        Release(position);
    } else if (position != _position) {
        MoveTo(position);
    }
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& events) {
    // Immediate commands come before timed ones due in the same frame.
    events.insert(events.end(), _immediate.begin(), _immediate.end());
    _immediate.clear();
    const double now = Time::RealTimeAsDouble();
    while (_next < _timed.size() && _timed[_next].time <= now) {
        Timed& timed = _timed[_next++];
        InputEvent event = timed.event;
        if (timed.atCurrentPosition) {
            // With a press at 1.0, a move to q at 1.2 and a release at 1.5, the release happens at
            // q.
            event.position = _position;
        } else if (event.type == InputEventType::PointerDown || event.type == InputEventType::PointerMove) {
            _position = event.position;
        }
        if (event.button == 0 && event.type == InputEventType::PointerDown) _held = true;
        if (event.button == 0 && event.type == InputEventType::PointerUp) _held = false;
        events.push_back(event);
    }
    // Delivered entries stay in front of _next until all are done, which avoids shifting the rest
    // on each delivery; PendingCount subtracts them.
    if (_next == _timed.size()) {
        _timed.clear();
        _next = 0;
    }
}

} // namespace engine
