#pragma once
// Runs every started routine: resumes each when its wait is over, in the order they started.
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The scheduler of the running main loop (the last one constructed that still lives).
    static RoutineScheduler* Current() { return s_current; }

    /// Runs the routine to its first wait and keeps it until it ends. owner may be null (then only
    /// Stop ends it early).
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Routines started and not yet ended.
    std::size_t Count() const;

    /// Starts a routine awaited by the running routine parentId, under the same owner. True when
    /// it ended at once (the parent then goes on without waiting).
    bool StartNested(Routine routine, std::uint64_t parentId);

    /// Resumes the routines whose frame wait is over (after the frame's updates).
    void FrameStep();
    /// Resumes the routines waiting for the fixed step (after each fixed step's updates).
    void FixedStep();

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        std::uint64_t id;
        std::uint64_t parent;          ///< routine waiting for this one to end, 0 if none
        std::uint64_t suspendFrame;
        std::uint64_t suspendFixedStep;
        bool dead;
        bool running;
        bool stopRequested;
    };

    std::uint64_t Add(Routine routine, Component* owner, std::uint64_t parent);
    int IndexOf(std::uint64_t id) const;
    void Resume(std::size_t index);
    void Kill(std::size_t index);
    void Finish(std::size_t index);
    void Compact();
    bool FrameWaitOver(const Entry& entry) const;

    static inline RoutineScheduler* s_current = nullptr;
    RoutineScheduler* _previous;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    int _passDepth = 0;
    bool _hasDead = false;
};

} // namespace engine
