#pragma once
// Turns the pointer (the mouse, or the first finger on a phone) into drag vectors. A drag is the
// pointer's offset from where button 0 went down, in drag units: the screen width is 12 units,
// x to the right and y up on the screen. The offset is cumulative from the touch-down point.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

using DragChangeDelegate = std::function<void(engine::Vector2 dragDelta)>;
using DragReleaseDelegate = std::function<void(engine::Vector2 dragDelta)>;

class DragInput : public engine::Component {
public:
    /// Drag units across the screen width.
    static constexpr float PIXELS_PER_UNIT = 12.0f;

    /// A multicast list of drag listeners. Listeners may subscribe and unsubscribe from inside a
    /// raise: a removed one is not called again, an added one first hears the next raise.
    class Event {
    public:
        using Listener = std::function<void(engine::Vector2)>;
        /// Returns the token that removes the listener again.
        int Subscribe(Listener listener);
        void Unsubscribe(int token);
        bool HasSubscribers() const { return _count > 0; }
        void Raise(engine::Vector2 dragDelta);

    private:
        struct Entry {
            int token;
            Listener listener;
            bool removed; ///< unsubscribed during a raise; erased after it
        };
        std::vector<Entry> _entries;
        std::vector<Entry> _added; ///< subscribed during a raise, joined after it
        int _nextToken = 1;
        int _count = 0;
        int _raising = 0;
    };

    /// Each frame button 0 is held after the frame it went down.
    Event onDragged;
    /// The frame button 0 went up.
    Event onDragReleased;

    /// Drag units per pixel: 1 / (screen width in pixels / PIXELS_PER_UNIT), read at creation.
    float DragUnitScale() const { return _dragUnitScale; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector2 DragDelta() const;

    engine::Vector3 _startPosition; ///< pixels, where button 0 went down
    float _dragUnitScale = 0.0f;
};
