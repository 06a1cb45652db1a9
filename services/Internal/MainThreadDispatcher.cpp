/*
 * Actions pass through two lists: Queue adds to _waiting under its lock, and once a frame
 * RunQueued moves them to _toDo and runs them unlocked. A dispatching thread takes s_instanceLock
 * first and _waitingLock inside it; keep that order in new code, or two threads could deadlock.
 */
#include "services/Internal/MainThreadDispatcher.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Velto::Mob::Internal {

namespace {
// Room for a burst of callbacks, so that steady play reuses the lists.
constexpr std::size_t INITIAL_CAPACITY = 64;
} // namespace

void MainThreadDispatcher::Init() {
    if (s_instance.load() != nullptr || engine::Scene::Active() == nullptr) return;
    engine::GameObject* object = engine::GameObject::Create("VeltoHostThreadDispatcher");
    MainThreadDispatcher* dispatcher = object->AddComponent<MainThreadDispatcher>();
    object->GetScene()->DontDestroyOnLoad(object);
    // Published last, so other threads cannot find the dispatcher before its object is set to
    // persist.
    s_instance.store(dispatcher);
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    Init();
    return s_instance.load();
}

void MainThreadDispatcher::DispatchInMainThread(Action action) {
    {
        // Held through Queue, so the destructor, which needs the same lock, cannot finish while an
        // action is being added.
        std::lock_guard lock(s_instanceLock);
        if (MainThreadDispatcher* dispatcher = s_instance.load()) {
            dispatcher->Queue(std::move(action));
            return;
        }
    }
    engine::Log::Error("[VeltoMob] No main-thread dispatcher exists; a queued action cannot run.");
}

void MainThreadDispatcher::Reset() {
    MainThreadDispatcher* dispatcher = s_instance.exchange(nullptr);
    if (dispatcher != nullptr) engine::Destroy(dispatcher->gameObject);
}

MainThreadDispatcher::MainThreadDispatcher() {
    _waiting.reserve(INITIAL_CAPACITY);
    _toDo.reserve(INITIAL_CAPACITY);
}

MainThreadDispatcher::~MainThreadDispatcher() {
    std::lock_guard lock(s_instanceLock);
    MainThreadDispatcher* self = this;
    // Clears the pointer only if it still names this object; after Reset and a new Init, the old
    // dispatcher's end leaves the new one in place.
    s_instance.compare_exchange_strong(self, nullptr);
}

void MainThreadDispatcher::Queue(Action action) {
    std::lock_guard lock(_waitingLock);
    _waiting.push_back(std::move(action));
}

void MainThreadDispatcher::Update() { RunQueued(); }

void MainThreadDispatcher::RunQueued() {
    {
        std::lock_guard lock(_waitingLock);
        for (Action& action : _waiting) _toDo.push_back(std::move(action));
        _waiting.clear();
    }
    // Counted before running: whatever the actions queue now lands in _waiting for next frame.
    const std::size_t count = _toDo.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Caught per action, so one that throws does not stop those behind it.
        try {
            if (_toDo[i]) _toDo[i]();
        } catch (const std::exception& error) {
            engine::Log::Error("Invoke action exception: ", error.what());
        } catch (...) {
            engine::Log::Error("Invoke action exception: ", "unknown error");
        }
    }
    // Clearing keeps the vector's capacity for the next frame.
    _toDo.clear();
}

} // namespace Velto::Mob::Internal
