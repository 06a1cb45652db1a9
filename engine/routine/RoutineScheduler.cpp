/*
 * Runs coroutines as cooperative tasks on one call stack. A co_await stores what the routine waits
 * for in its promise; the frame and fixed-step passes scan _entries, test that wait and call
 * Resume, which runs the routine to its next wait or its end. Finish then hands control to a
 * waiting parent, and Kill destroys the frame. Entries are addressed by index, so while _passDepth
 * is above zero they are only appended or marked dead; Compact removes the dead ones at depth
 * zero.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/memory/PoolAllocated.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

// --- promise ---------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the handler gets at the exception's type. Once this returns, the coroutine
    // goes to its final suspend point, so Resume sees it as done and a waiting parent goes on as
    // after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in a routine: ", e.what());
    } catch (...) {
        Log::Error("Unknown exception in a routine");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    // An absolute time that FrameWaitOver compares: a 0.5 s wait begun at game time 2.0 ends in
    // the first later frame's pass where the time is at least 2.5.
    wakeAt = Time::GameTimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    wakeAt = Time::RealTimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = WaitKind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedStep) {
    wait = WaitKind::FixedStep;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    // The promise now owns the condition and frees it when another replaces it or the frame is
    // destroyed.
    condition.reset(w.condition.Take());
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition.reset(w.condition.Take());
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    if (!scheduler) return {true};
    // The child runs to its first wait inside this call. wait becomes Child only afterwards, so a
    // child that ends at once finds the parent not waiting, and the parent goes on through
    // await_ready without suspending.
    bool done = scheduler->StartNested(std::move(child), id);
    if (!done) wait = WaitKind::Child;
    return {done};
}

// Frames come from the slab pool, like the scene objects that start them.
void* Routine::promise_type::operator new(std::size_t size) { return PoolAllocated::operator new(size); }

void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    PoolAllocated::operator delete(pointer, size);
}

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler && scheduler->IsRunning(*this);
}

// --- scheduler -------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() : _previous(s_current) {
    _entries.reserve(1024);
    s_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].dead) Kill(i);
    if (s_current == this) s_current = _previous;
}

std::uint64_t RoutineScheduler::Add(Routine routine, Component* owner, std::uint64_t parent) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    // Ids count up from 1 and are not reused, so 0 can mean none and an old handle cannot match a
    // later routine here.
    std::uint64_t id = _nextId++;
    // Set before the first Resume, because a nested routine may be awaited before any other wait
    // and needs both.
    handle.promise().scheduler = this;
    handle.promise().id = id;
    if (owner) owner->_routineCount++;
    _entries.push_back({handle, owner, id, parent, 0, 0, false, false, false});
    return id;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    std::uint64_t id = Add(std::move(routine), owner, 0);
    if (id == 0) return {};
    Resume(_entries.size() - 1);
    return {id};
}

bool RoutineScheduler::StartNested(Routine routine, std::uint64_t parentId) {
    int parent = IndexOf(parentId);
    Component* owner = parent >= 0 ? _entries[static_cast<std::size_t>(parent)].owner : nullptr;
    std::uint64_t id = Add(std::move(routine), owner, parentId);
    if (id == 0) return true;
    Resume(_entries.size() - 1);
    int child = IndexOf(id);
    if (child < 0 || _entries[static_cast<std::size_t>(child)].dead) return true;
    return false;
}

int RoutineScheduler::IndexOf(std::uint64_t id) const {
    if (id == 0) return -1;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].id == id) return _entries[i].dead ? -1 : static_cast<int>(i);
    return -1;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return IndexOf(handle.id) >= 0; }

std::size_t RoutineScheduler::Count() const {
    std::size_t count = 0;
    for (const Entry& e : _entries) count += e.dead ? 0 : 1;
    return count;
}

void RoutineScheduler::Resume(std::size_t index) {
    // The depth keeps Compact from moving entries while indices are in use up the call stack.
    _passDepth++;
    _entries[index].running = true;
    Routine::Handle handle = _entries[index].handle;
    handle.promise().wait = WaitKind::None;
    handle.resume();
    // The vector may have grown while the routine ran; index stays valid because entries are
    // only appended while the depth is above zero.
    Entry& entry = _entries[index];
    entry.running = false;
    entry.suspendFrame = Time::FrameCount();
    entry.suspendFixedStep = Time::FixedStepCount();
    // Done is tested first: a routine asked to stop that returns before waiting again still ends
    // through Finish, and its parent continues.
    if (handle.done()) {
        Finish(index);
    } else if (entry.stopRequested) {
        Kill(index);
    }
    _passDepth--;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Finish(std::size_t index) {
    std::uint64_t parent = _entries[index].parent;
    Kill(index);
    // The routine waiting for this one goes on at once, in the same pass.
    int p = IndexOf(parent);
    if (p >= 0) {
        Entry& parentEntry = _entries[static_cast<std::size_t>(p)];
        if (parentEntry.handle.promise().wait == WaitKind::Child && !parentEntry.running) Resume(static_cast<std::size_t>(p));
    }
}

void RoutineScheduler::Kill(std::size_t index) {
    Entry& entry = _entries[index];
    if (entry.dead) return;
    _passDepth++;
    // Marked dead before the frame is destroyed, so a destructor that stops this routine again
    // finds nothing. id and handle are copied out because such a destructor may also start
    // routines, and growing _entries would leave entry dangling.
    entry.dead = true;
    _hasDead = true;
    if (entry.owner) entry.owner->_routineCount--;
    std::uint64_t id = entry.id;
    Routine::Handle handle = std::exchange(entry.handle, {});
    // Destroying the frame runs the destructors of its locals, which may stop other routines.
    handle.destroy();
    // A nested routine dies with the routine that waits for it.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].dead && _entries[i].parent == id) Stop({_entries[i].id});
    _passDepth--;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    int index = IndexOf(handle.id);
    if (index < 0) return;
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    // When a child stops the parent waiting for it, Kill on the parent comes back here for the
    // child, which is still running.
    if (entry.running) {
        entry.stopRequested = true; // it is on the call stack: end it when it next waits
        return;
    }
    Kill(static_cast<std::size_t>(index));
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    // Ownerless entries also hold a null owner, so without this check a null argument would stop
    // all of them.
    if (!owner) return;
    // The depth keeps each Stop from compacting the entries under this loop's index, which would
    // skip routines and leave them pointing at an owner about to be destroyed.
    _passDepth++;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].dead && _entries[i].owner == owner) Stop({_entries[i].id});
    _passDepth--;
    if (_passDepth == 0) Compact();
}

bool RoutineScheduler::FrameWaitOver(const Entry& e) const {
    // A wait begun in frame 10 is first looked at in frame 11, so even a zero-second wait lasts a
    // frame, and a condition is not called in the frame it was handed over.
    if (e.suspendFrame >= Time::FrameCount()) return false;
    const auto& promise = e.handle.promise();
    switch (promise.wait) {
    case WaitKind::GameTime: return Time::GameTimeAsDouble() >= promise.wakeAt;
    case WaitKind::RealTime: return Time::RealTimeAsDouble() >= promise.wakeAt;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return promise.condition && (*promise.condition)();
    case WaitKind::While: return !promise.condition || !(*promise.condition)();
    case WaitKind::None:
    case WaitKind::FixedStep:
    case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::FrameStep() {
    _passDepth++;
    std::size_t count = _entries.size(); // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].dead || _entries[i].running) continue;
        if (FrameWaitOver(_entries[i])) Resume(i);
    }
    _passDepth--;
    Compact();
}

void RoutineScheduler::FixedStep() {
    _passDepth++;
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (e.dead || e.running) continue;
        // A wait begun at step count 7 resumes once the count is 8 or more.
        if (e.handle.promise().wait == WaitKind::FixedStep && e.suspendFixedStep < Time::FixedStepCount()) Resume(i);
    }
    _passDepth--;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_hasDead || _passDepth > 0) return;
    // Living entries slide down in order (A, dead B, C becomes A, C), which keeps the start order.
    // Dead entries hold null handles, so overwriting them loses no frame.
    std::size_t out = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].dead) _entries[out++] = _entries[i];
    _entries.resize(out);
    _hasDead = false;
}

} // namespace engine
