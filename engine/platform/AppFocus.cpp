#include "engine/platform/AppFocus.h"

#include <algorithm>

namespace engine {

int AppFocus::AddListener(Listener listener) {
    const int id = s_nextId++;
    s_listeners.push_back({id, std::move(listener)});
    return id;
}

void AppFocus::RemoveListener(int id) {
    std::erase_if(s_listeners, [id](const Entry& entry) { return entry.id == id; });
}

void AppFocus::Notify(bool hasFocus) {
    s_hasFocus = hasFocus;
    // By id, not by position: a listener may add or remove listeners while it runs.
    const int last = s_nextId - 1;
    for (int id = 1; id <= last;) {
        const auto it = std::find_if(s_listeners.begin(), s_listeners.end(), [id](const Entry& e) { return e.id >= id; });
        if (it == s_listeners.end() || it->id > last) break;
        id = it->id + 1;
        const Listener listener = it->listener; // the entry may go while it runs
        listener(hasFocus);
    }
}

void AppFocus::Reset() {
    s_listeners.clear();
    s_hasFocus = true;
}

} // namespace engine
