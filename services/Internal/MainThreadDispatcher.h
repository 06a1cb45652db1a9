#pragma once
// Moves work that arrives on other threads (the native ad library's callbacks) onto the main
// thread: any thread queues an action, and the next frame runs everything queued so far, in queue
// order. The lock is held only to queue an action or to take the queued ones, never while an
// action runs, so an action may queue more; those run in the following frame.
//
// The dispatcher lives on its own persistent scene object for the rest of the run. A thread may
// still queue while it is destroyed: the hand-over of the instance is guarded, so such an action
// is refused (with an error logged) rather than queued into a dispatcher that is going away.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"

namespace Velto::Mob::Internal {

class MainThreadDispatcher : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Creates the dispatcher if there is none and a scene is running. Main thread.
    static void Init();
    /// Init() if needed, then the dispatcher (null when no scene is running). Main thread.
    static MainThreadDispatcher* Instance();
    /// Queues an action for the main thread; callable from any thread. Without a dispatcher the
    /// action cannot run, and an error says so.
    static void DispatchInMainThread(Action action);

    /// Back to a fresh process (tests): the dispatcher is forgotten and its object destroyed.
    static void Reset();

    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

protected:
    void Update() override;

private:
    void Queue(Action action);
    void RunQueued();

    static inline std::atomic<MainThreadDispatcher*> s_instance{nullptr};
    /// Held by a thread from finding the instance until its action is queued, and by the
    /// dispatcher's end while it lets the instance go.
    static inline std::mutex s_instanceLock;

    std::mutex _waitingLock;
    std::vector<Action> _waiting; ///< queued from any thread, not yet taken
    std::vector<Action> _toDo;    ///< being run in this frame
};

} // namespace Velto::Mob::Internal
