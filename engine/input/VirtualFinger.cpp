#include "engine/input/VirtualFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine {
namespace {

bool IsPointerEvent(const InputEvent& event) {
    return event.type == InputEventType::PointerMove || event.type == InputEventType::PointerDown ||
           event.type == InputEventType::PointerUp;
}

} // namespace

void VirtualFinger::SetKey(KeyCode key, bool down) {
    switch (key) {
    case KeyCode::RightArrow: _keysHeld[RIGHT][0] = down; break;
    case KeyCode::D: _keysHeld[RIGHT][1] = down; break;
    case KeyCode::LeftArrow: _keysHeld[LEFT][0] = down; break;
    case KeyCode::A: _keysHeld[LEFT][1] = down; break;
    case KeyCode::UpArrow: _keysHeld[UP][0] = down; break;
    case KeyCode::W: _keysHeld[UP][1] = down; break;
    case KeyCode::DownArrow: _keysHeld[DOWN][0] = down; break;
    case KeyCode::S: _keysHeld[DOWN][1] = down; break;
    case KeyCode::Space:
        if (_spaceHeld && !down && _state == State::Dragging) _spaceLifted = true;
        _spaceHeld = down;
        break;
    case KeyCode::Return:
        if (down && keysSteer) PressConfirm();
        break;
    default: break;
    }
}

float VirtualFinger::StickDeflection() const { return std::min(_stick.Magnitude(), 1.0f); }

bool VirtualFinger::AnyDirectionKey() const {
    for (const auto& keys : _keysHeld)
        if (keys[0] || keys[1]) return true;
    return false;
}

bool VirtualFinger::WantsFinger() const {
    return StickDeflection() > DEAD_ZONE || (keysSteer && (_spaceHeld || AnyDirectionKey()));
}

Vector2 VirtualFinger::WantedDrag() const {
    const float deflection = StickDeflection();
    if (deflection > DEAD_ZONE) {
        // The dead zone's edge is no drag and a full push a full one, so the slowest ride is
        // reachable and the stick's travel is used whole.
        const float strength = (deflection - DEAD_ZONE) / (1.0f - DEAD_ZONE);
        return _stick / _stick.Magnitude() * strength;
    }
    if (!keysSteer) return {};
    auto held = [this](Direction d) { return _keysHeld[d][0] || _keysHeld[d][1]; };
    // Opposite keys cancel; a diagonal is as strong as a straight line.
    const Vector2 sum(static_cast<float>(held(RIGHT)) - static_cast<float>(held(LEFT)),
                      static_cast<float>(held(UP)) - static_cast<float>(held(DOWN)));
    const float length = sum.Magnitude();
    return length > 0.0f ? sum / length : Vector2();
}

Vector2 VirtualFinger::Anchor() {
    return {static_cast<float>(Screen::Width()) * ANCHOR_X, static_cast<float>(Screen::Height()) * ANCHOR_Y};
}

float VirtualFinger::FullDragPixels() { return static_cast<float>(Screen::Width()) / UNITS_ACROSS; }

void VirtualFinger::Emit(std::vector<InputEvent>& events, InputEventType type, Vector2 at) {
    InputEvent event;
    event.type = type;
    event.position = at;
    event.button = 0;
    events.push_back(event);
    _position = at;
}

bool VirtualFinger::FilterInner(std::vector<InputEvent>& events, std::size_t first) {
    const bool holding = _state != State::Lifted;
    bool pressed = false;
    auto from = events.begin() + static_cast<std::ptrdiff_t>(first);
    auto kept = std::remove_if(from, events.end(), [this, holding, &pressed](const InputEvent& event) {
        if (!IsPointerEvent(event)) return false;
        if (event.type != InputEventType::PointerMove) pressed = true;
        if (event.button == 0 && event.type == InputEventType::PointerDown) _mouseHeld = true;
        if (event.button == 0 && event.type == InputEventType::PointerUp) _mouseHeld = false;
        return holding;
    });
    events.erase(kept, events.end());
    return pressed && !holding;
}

void VirtualFinger::Poll(std::vector<InputEvent>& events) {
    const std::size_t first = events.size();
    if (_inner) _inner->Poll(events);
    const bool mouseChanged = FilterInner(events, first);

    // One change of the finger per frame: a drag's first frame is where it went down (the drag
    // reads its origin there), the following ones steer, and a tap lifts on the frame after.
    switch (_state) {
    case State::Tapping:
        Emit(events, InputEventType::PointerUp, _position);
        _state = State::Lifted;
        return;
    case State::Dragging: {
        if (_confirmPending) {
            if (confirmPointFinder && confirmPointFinder()) {
                // The finger leaves the drag to reach the panel; it taps on the next frame.
                Emit(events, InputEventType::PointerUp, _position);
                _state = State::Lifted;
                _spaceLifted = false;
                return;
            }
            _confirmPending = false; // nothing to confirm
        }
        if (!WantsFinger() || _spaceLifted) {
            // Lifted where the last steering frame had it, so a flick that was back in the centre
            // before the finger moved still strikes its way; keys let go one just after the
            // other strike the way they steered together.
            const bool keysLetGoTogether = !_spaceLifted && !_stickDrives && _framesSinceChange < KEY_LIFT_FRAMES;
            const Vector2 drag = keysLetGoTogether ? _dragBeforeChange : _lastDrag;
            Emit(events, InputEventType::PointerUp, Anchor() + drag * FullDragPixels());
            _state = State::Lifted;
            _spaceLifted = false;
            return;
        }
        const Vector2 drag = WantedDrag();
        const bool stickDrives = StickDeflection() > DEAD_ZONE;
        if (drag != _lastDrag) {
            _dragBeforeChange = _lastDrag;
            // Only a change among the keys can be the second key of a diagonal on its way up.
            _framesSinceChange = stickDrives || _stickDrives ? KEY_LIFT_FRAMES : 0;
        } else if (_framesSinceChange < KEY_LIFT_FRAMES) {
            ++_framesSinceChange;
        }
        _lastDrag = drag;
        _stickDrives = stickDrives;
        const Vector2 target = Anchor() + _lastDrag * FullDragPixels();
        if (target != _position) Emit(events, InputEventType::PointerMove, target);
        return;
    }
    case State::Lifted:
        _spaceLifted = false;
        // The mouse's press or release shows in this frame where it happened; this finger
        // waits for the next one.
        if (mouseChanged) return;
        if (_confirmPending) {
            _confirmPending = false;
            if (!_mouseHeld && confirmPointFinder) {
                if (const std::optional<Vector2> at = confirmPointFinder()) {
                    Emit(events, InputEventType::PointerDown, *at);
                    _state = State::Tapping;
                    return;
                }
            }
        }
        if (WantsFinger() && !_mouseHeld && !(pressesWidget && pressesWidget(Anchor()))) {
            Emit(events, InputEventType::PointerDown, Anchor());
            _lastDrag = WantedDrag();
            _framesSinceChange = KEY_LIFT_FRAMES;
            _stickDrives = StickDeflection() > DEAD_ZONE;
            _state = State::Dragging;
        }
        return;
    }
}

} // namespace engine
