#pragma once
// An event of the UI: listeners join with AddListener and stay for the widget's life, and run in
// the order they joined. Each runs from a copy, so a listener that joins meanwhile (and may move
// the list) hears the next raise only.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Listener listener = _listeners[i];
            listener(args...);
        }
    }

private:
    std::vector<Listener> _listeners;
};

/// A button's click: a press that started on the button and ended on it.
using UIClickEvent = UIEvent<>;

} // namespace engine
