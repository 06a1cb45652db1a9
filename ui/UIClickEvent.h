#pragma once
// A button's click: what runs when a press that started on the button ends on it. Listeners join
// with AddListener and stay for the button's life; a listener that may go first (a component)
// checks that it is still there when it is called.
#include <functional>
#include <utility>
#include <vector>

class UIClickEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    /// Runs the listeners in the order they joined. One that joins meanwhile hears the next click;
    /// each runs from a copy, so a join that moves the list does not move the one running.
    void Invoke() const {
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Listener listener = _listeners[i];
            listener();
        }
    }

private:
    std::vector<Listener> _listeners;
};
