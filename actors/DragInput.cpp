#include "actors/DragInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

int DragInput::Event::Subscribe(Listener listener) {
    if (!listener) return 0;
    const int token = _nextToken++;
    // Growing _entries during a raise would move the listener that is running.
    (_raising > 0 ? _added : _entries).push_back({token, std::move(listener), false});
    _count++;
    return token;
}

void DragInput::Event::Unsubscribe(int token) {
    for (auto it = _added.begin(); it != _added.end(); ++it) {
        if (it->token != token) continue;
        _count--;
        _added.erase(it);
        return;
    }
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->token != token || it->removed) continue;
        _count--;
        // While raising, the entry is only marked: the loop's indices and the running listener
        // must stay where they are.
        if (_raising > 0) it->removed = true;
        else _entries.erase(it);
        return;
    }
}

void DragInput::Event::Raise(engine::Vector2 dragDelta) {
    _raising++;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed) _entries[i].listener(dragDelta);
    if (--_raising > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
    for (Entry& entry : _added) _entries.push_back(std::move(entry));
    _added.clear();
}

void DragInput::Awake() {
    // The width is an integer number of pixels; the division is done in floats.
    _dragUnitScale = 1.0f / (static_cast<float>(engine::Screen::Width()) / PIXELS_PER_UNIT);
}

engine::Vector2 DragInput::DragDelta() const {
    const engine::Vector3 offset = (engine::Input::PointerPosition() - _startPosition) * _dragUnitScale;
    return {offset.x, offset.y};
}

void DragInput::Update() {
    using engine::Input;
    // One branch per frame: the frame of the touch-down raises nothing.
    if (Input::GetPointerDown(0)) {
        _startPosition = Input::PointerPosition();
    } else if (Input::GetPointer(0)) {
        if (onDragged.HasSubscribers()) onDragged.Raise(DragDelta());
    } else if (Input::GetPointerUp(0)) {
        if (onDragReleased.HasSubscribers()) onDragReleased.Raise(DragDelta());
    }
}
