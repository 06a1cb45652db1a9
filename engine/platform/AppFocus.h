#pragma once
// Focus events of the app: the window loop reports when the game's window gains or loses the
// user's focus (on a phone, the app coming back to the foreground or going to the background),
// and components that care listen. Main thread only.
#include <functional>
#include <vector>

namespace engine {

class AppFocus {
public:
    using Listener = std::function<void(bool hasFocus)>;

    /// Registers a listener; the id removes it again. A listener must stay callable until removed.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Tells every listener, in the order they were added. A listener added during the call hears
    /// the next event; one removed during the call is not called any more.
    static void Notify(bool hasFocus);
    /// The last state reported (true before any report: the app starts in front).
    static bool HasFocus() { return s_hasFocus; }

    /// No listeners, in focus.
    static void Reset();

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static inline std::vector<Entry> s_listeners;
    static inline int s_nextId = 1;
    static inline bool s_hasFocus = true;
};

} // namespace engine
