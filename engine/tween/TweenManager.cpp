/*
 * Advances pooled tweens and sequences on fixed and frame steps, and carries out kills,
 * completions and restarts. A pass walks _order and hands playing top-level cores to Advance,
 * which sets values through ApplyCore; for a sequence that leads on to Drive and DriveChild, which
 * place children by sequence time. Getters, setters and callbacks are game code that may end or
 * jump the tween in progress, so these steps return false when the caller must stop. Killing only
 * marks a core dead; Compact recycles it once _passDepth is 0 and no loop or callback still holds
 * a reference.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Times closer than this count as equal, so that a tween whose frames add up to its duration
// within float rounding ends in that frame rather than one frame later. Seconds.
constexpr double TIME_EPSILON = 1e-6;
// Way points or shake offsets each tween slot holds without allocating: a 2 s shake at the
// usual 10 vibrations per second needs 20.
constexpr std::size_t RESERVED_POINTS = 32;
// Tweens and callbacks each sequence slot holds without allocating.
constexpr std::size_t RESERVED_ENTRIES = 16;

/// Keeps compaction away while callbacks or iterations hold slots.
class PassScope {
public:
    explicit PassScope(int& depth) : _depth(depth) { ++_depth; }
    ~PassScope() { --_depth; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    int& _depth;
};

} // namespace

// Remembers the manager that was current, so that the destructor can put it back. The pools are
// filled before the runtime is given the subsystem to step.
TweenManager::TweenManager(Runtime& runtime) : _runtime(runtime), _previous(s_current) {
    SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY);
    _runtime.AddSubsystem(this);
    s_current = this;
}

TweenManager::~TweenManager() {
    _runtime.RemoveSubsystem(this);
    if (s_current == this) s_current = _previous;
    // The slots go without running callbacks: the game that set them up is shutting down.
}

void TweenManager::Init(bool recycle, bool safeMode) {
    _recycle = recycle;
    _safeMode = safeMode;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    if (tweens < 0 || sequences < 0) {
        Log::Error("Tween capacity cannot be negative (", tweens, " tweens, ", sequences, " sequences); using 0");
        tweens = std::max(tweens, 0);
        sequences = std::max(sequences, 0);
    }
    // Sweeping first frees dead slots, so that Shrink can drop more of them. During a pass both
    // Compact and Shrink do nothing, and the pools keep their size until a later sweep.
    if (_hasDead) Compact();
    Grow(_tweens, tweens);
    Grow(_sequences, sequences);
    Shrink(_tweens);
    Shrink(_sequences);
    _tweens.warned = false;
    _sequences.warned = false;
    _order.reserve(_tweens.slots.size() + _sequences.slots.size());
}

void TweenManager::Grow(Pool& pool, int capacity) {
    // Stored even when nothing is added, because Shrink trims down to this number.
    pool.capacity = capacity;
    const auto wanted = static_cast<std::size_t>(capacity);
    if (pool.slots.size() >= wanted) return;
    pool.slots.reserve(wanted);
    pool.free.reserve(wanted);
    const bool sequences = &pool == &_sequences;
    const std::size_t first = pool.slots.size();
    for (std::size_t i = first; i < wanted; ++i) {
        auto core = std::make_unique<TweenCore>();
        core->slot = static_cast<std::uint32_t>(i);
        if (sequences) core->entries.reserve(RESERVED_ENTRIES);
        else core->points.reserve(RESERVED_POINTS);
        pool.slots.push_back(std::move(core));
    }
    // Pushed from the highest index down, so the free stack hands out low indices first.
    for (std::size_t i = wanted; i > first; --i) pool.free.push_back(static_cast<std::uint32_t>(i - 1));
}

// Takes a free slot, sweeping dead ones first if that is allowed now and growing by a single slot
// as a last resort. Slots are held by pointer, so growth does not move a TweenCore, and
// references, parent links and entries stay valid.
TweenCore* TweenManager::Allocate(bool sequence) {
    Pool& pool = sequence ? _sequences : _tweens;
    if (pool.free.empty() && _hasDead && _passDepth == 0) Compact();
    if (pool.free.empty()) {
        if (!pool.warned) {
            // Warns once per pool until SetCapacity clears the flag.
            pool.warned = true;
            Log::Warning("The tween pool is full (", pool.slots.size(), sequence ? " sequences" : " tweens",
                         "); it grows now and allocates: raise TweenManager::SetCapacity");
        }
        auto core = std::make_unique<TweenCore>();
        core->slot = static_cast<std::uint32_t>(pool.slots.size());
        pool.free.push_back(core->slot);
        pool.slots.push_back(std::move(core));
    }
    const std::uint32_t index = pool.free.back();
    pool.free.pop_back();
    TweenCore& core = *pool.slots[index];
    // A new serial on each use makes handles and sequence entries from the slot's earlier use fail
    // their comparison.
    core.serial = s_nextSerial++;
    core.alive = true;
    core.kind = sequence ? TweenKind::Sequence : TweenKind::Float;
    (sequence ? _activeSequences : _activeTweens)++;
    _order.push_back(&core);
    return &core;
}

// Both pools number their slots from 0, so the handle's sequence flag must choose the pool. The
// bounds test covers slots that Shrink has removed since the handle was made.
TweenCore* TweenManager::Resolve(const TweenHandle& handle) const {
    if (handle._serial == 0) return nullptr;
    const Pool& pool = handle._sequence ? _sequences : _tweens;
    if (handle._slot >= pool.slots.size()) return nullptr;
    TweenCore* core = pool.slots[handle._slot].get();
    return core->alive && core->serial == handle._serial ? core : nullptr;
}

TweenHandle TweenManager::HandleOf(const TweenCore& core) {
    return TweenHandle(core.slot, core.serial, core.IsSequence());
}

// The pool and the index are read before Reset, which returns kind and slot to their defaults.
void TweenManager::Release(TweenCore& core) {
    Pool& pool = core.IsSequence() ? _sequences : _tweens;
    const std::uint32_t slot = core.slot;
    core.Reset();
    core.slot = slot;
    pool.free.push_back(slot);
}

// Keeps live cores in their order by moving them down in place, and recycles the rest. Refused
// during a pass, where loops index _order and hold references to cores.
void TweenManager::Compact() {
    if (_passDepth > 0) return;
    _hasDead = false;
    // Bits cannot be removed singly, as several targets may share one. The filter is therefore
    // rebuilt from the targets of the live tweens.
    for (std::uint64_t& word : _targetFilter) word = 0;
    std::size_t kept = 0;
    for (TweenCore* core : _order) {
        if (core->alive) {
            _order[kept++] = core;
            NoteTarget(core->target);
        } else {
            Release(*core);
        }
    }
    _order.resize(kept);
    if (_recycle) return;
    Shrink(_tweens);
    Shrink(_sequences);
}

void TweenManager::Shrink(Pool& pool) {
    if (_passDepth > 0) return;
    const auto capacity = static_cast<std::size_t>(pool.capacity);
    if (pool.slots.size() <= capacity) return;
    // Only free slots at the end can go: a live tween keeps its slot index.
    while (pool.slots.size() > capacity && pool.slots.back()->serial == 0) pool.slots.pop_back();
    const std::size_t size = pool.slots.size();
    // The free stack must not keep indices past the new end, or Allocate would reach outside the
    // pool.
    std::erase_if(pool.free, [size](std::uint32_t slot) { return slot >= size; });
}

void TweenManager::FixedStep() { RunPass(UpdateType::Fixed); }

void TweenManager::FrameStep() { RunPass(UpdateType::Normal); }

void TweenManager::RunPass(UpdateType type) {
    if (_hasDead) Compact();
    {
        PassScope scope(_passDepth);
        const bool fixed = type == UpdateType::Fixed;
        // Tweens created during the pass are appended beyond count and start in the next pass.
        const std::size_t count = _order.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed afresh each time, because a callback that creates a tween may reallocate
            // _order.
            TweenCore& core = *_order[i];
            if (!core.alive || core.parent || core.updateType != type || !core.playing || core.complete) continue;
            // The link is checked where the target is touched (start and each value), not here.
            Advance(core, DeltaFor(core, fixed));
        }
    }
    if (_hasDead) Compact();
}

double TweenManager::DeltaFor(const TweenCore& core, bool fixedStep) const {
    if (fixedStep) {
        const double step = Time::FixedDeltaTime();
        if (!core.ignoreTimeScale) return step;
        // Real seconds a fixed step stands for at the current time scale.
        const double scale = Time::TimeScale();
        // With a step of 0.02 s and a time scale of 0.5, one step stands for 0.04 real seconds. A
        // scale of 0 would divide by zero, so the plain step is used.
        return scale > 0.0 ? step / scale : step;
    }
    return core.ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

// Must run before the target is touched. Returns false after killing the tween without callbacks
// when its owner or linked object is gone; safe mode only suppresses the log message.
bool TweenManager::CheckLink(TweenCore& core) {
    const bool ownerGone = core.hasOwner && !core.owner.Get();
    const bool linkGone = core.linked && !core.link.Get();
    if (!ownerGone && !linkGone) return true;
    if (!_safeMode) Log::Error("A tween outlived the object it animates; it is killed without touching it");
    Kill(core, false, false);
    return false;
}

// Runs a callback with exceptions contained and compaction held off. The result is false when the
// callback ended, restarted or completed the tween, and the caller must then leave that tween
// alone.
bool TweenManager::Fire(TweenCore& core, std::function<void()>& callback) {
    if (!callback) return true;
    const std::uint64_t serial = core.serial;
    const std::uint32_t jumps = core.jumps;
    // Moved out while it runs, so that a callback which replaces itself does not destroy the
    // function object that is executing.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    {
        PassScope scope(_passDepth);
        try {
            running();
        } catch (const std::exception& e) {
            Log::Error("A tween callback failed: ", e.what());
        } catch (...) {
            Log::Error("A tween callback failed");
        }
    }
    // Put back only if the callback did not install a replacement and the slot still belongs to
    // the same tween.
    if (!callback && core.serial == serial) callback = std::move(running);
    return Same(core, serial, jumps);
}

bool TweenManager::Startup(TweenCore& core) {
    const std::uint64_t serial = core.serial;
    const std::uint32_t jumps = core.jumps;
    if (!CheckLink(core)) return false;
    // Set before any game code runs, so that a Restart or Complete from a getter or OnStart does
    // not start the tween a second time.
    core.started = true;
    if (core.IsSequence()) {
        core.lastTime = -1;
    } else {
        core.ResolveValues(); // a generic getter is game code and may end the tween
        if (!Same(core, serial, jumps)) return false;
    }
    return Fire(core, core.onStart);
}

void TweenManager::Advance(TweenCore& core, double dt) {
    if (core.delayElapsed < core.delay) {
        core.delayElapsed += dt;
        if (core.delayElapsed < core.delay - TIME_EPSILON) return;
        // Time beyond the delay is played in the same step: with a 0.5 s delay, 0.49 s waited and
        // a step of 0.02 s, the tween begins with 0.01 s.
        dt = std::max(0.0, core.delayElapsed - core.delay);
        core.delayElapsed = core.delay;
    }
    if (!core.started && !Startup(core)) return;

    const bool zeroLength = core.duration <= TIME_EPSILON;
    bool finished = false;
    core.position += dt;
    // Each round finishes one loop or stops inside one, so a long step can cover several. With
    // duration 0.5, position 0.4 and a step of 0.2, loop 0 is applied at 1.0, then 0.1 s carries
    // over and loop 1 is applied at 0.2.
    for (;;) {
        if (!zeroLength && core.position < core.duration - TIME_EPSILON) {
            if (!ApplyCore(core, core.completedLoops, core.position / core.duration)) return;
            break;
        }
        // The exact end is applied before the next loop begins, so that a sequence reaches its
        // last callbacks and children even when the step overshoots.
        if (!ApplyCore(core, core.completedLoops, 1.0)) return;
        ++core.completedLoops;
        if (!core.IsEndless() && core.completedLoops >= core.loops) {
            core.position = core.duration;
            core.complete = true;
            finished = true;
            break;
        }
        if (!Fire(core, core.onStepComplete)) return;
        core.position = zeroLength ? 0.0 : std::max(0.0, core.position - core.duration);
        if (!BeginLoop(core)) return;
        if (zeroLength && core.IsEndless()) break; // one loop per update, never a spin
    }
    // Runs once per step however many loops were passed. On the last step the order is update,
    // step complete, complete, kill.
    if (!Fire(core, core.onUpdate)) return;
    if (!finished) return;
    if (!Fire(core, core.onStepComplete)) return;
    // Restart inside OnComplete changes jumps, so Fire returns false and auto-kill does not remove
    // the tween that was just restarted.
    if (!Fire(core, core.onComplete)) return;
    if (core.autoKill) Kill(core, false, true);
}

bool TweenManager::ApplyCore(TweenCore& core, int loop, double fraction) {
    if (!CheckLink(core)) return false;
    if (core.IsSequence()) {
        // Odd Yoyo loops of a sequence run its time backwards: with duration 2, loop 1 at fraction
        // 0.25 drives it to 1.5 s. Single tweens leave the loop type to ApplyAt.
        const bool backwards = core.loopType == LoopType::Yoyo && loop % 2 == 1;
        return Drive(core, (backwards ? 1.0 - fraction : fraction) * core.duration);
    }
    const std::uint64_t serial = core.serial;
    const std::uint32_t jumps = core.jumps;
    core.ApplyAt(loop, fraction);
    return Same(core, serial, jumps);
}

bool TweenManager::BeginLoop(TweenCore& core) {
    if (!core.IsSequence()) return true;
    if (core.loopType == LoopType::Yoyo) {
        // Each end was reached (and its callbacks run) by the loop before.
        core.lastTime = core.completedLoops % 2 == 1 ? core.duration : 0.0;
        return core.alive;
    }
    RewindChildren(core);
    // Below any entry start, so a callback placed at 0 counts as crossed again in the new loop.
    // Yoyo sets 0 or the duration above, which keeps a callback at the turning point from running
    // twice.
    core.lastTime = -1;
    return core.alive;
}

void TweenManager::RewindChildren(TweenCore& sequence) {
    // Latest first, so that when several tweens drive one value the earliest start value wins.
    for (auto it = sequence.entries.rbegin(); it != sequence.entries.rend(); ++it) {
        if (!it->tween) continue;
        TweenCore& child = *it->tween;
        // The serial test skips children whose slot has been reused. Children that were never
        // started have changed nothing and need no rewind.
        if (!child.alive || child.serial != it->serial || !child.started || !CheckLink(child)) continue;
        child.ApplyAt(0, 0.0);
        child.position = 0;
        child.completedLoops = 0;
        child.complete = false;
        // Matches the local time DriveChild computes before the child's turn, so it leaves the
        // child alone until sequence time passes its start.
        child.sequenceTime = 0;
    }
}

// Moves the sequence to the given time, visiting entries in the direction of travel: by start time
// when moving forward, latest first when moving back.
bool TweenManager::Drive(TweenCore& sequence, double time) {
    const std::uint64_t serial = sequence.serial;
    const std::uint32_t jumps = sequence.jumps;
    const bool forward = time >= sequence.lastTime;
    const std::size_t count = sequence.entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        TweenCore::Entry& entry = sequence.entries[forward ? k : count - 1 - k];
        if (entry.tween) {
            if (!DriveChild(sequence, entry, time, forward)) return false;
            continue;
        }
        // lastTime moves with each callback, so that a callback which jumps the sequence cannot
        // make the rest of this step run a callback twice.
        const bool crossed = forward ? sequence.lastTime < entry.start && entry.start <= time
                                     : time <= entry.start && entry.start < sequence.lastTime;
        if (!crossed) continue;
        sequence.lastTime = entry.start;
        if (!Fire(sequence, entry.callback)) return false;
    }
    sequence.lastTime = time;
    return Same(sequence, serial, jumps);
}

// Places one child at the given sequence time and runs its callbacks. False means the sequence
// itself was ended or jumped; a child that dies only drops out, and the sequence goes on.
bool TweenManager::DriveChild(TweenCore& sequence, TweenCore::Entry& entry, double time, bool forward) {
    TweenCore& child = *entry.tween;
    if (!child.alive || child.serial != entry.serial) return true; // removed by safe mode
    // A child starts only when time moves forward to its entry, so its start value is read at that
    // moment, after earlier entries have had their effect.
    if (!child.started && (!forward || time < entry.start)) return true;
    const double local = std::clamp(time - entry.start, 0.0, entry.length);
    // Clamping yields exactly 0 or the length outside the child's span, so the equality holds
    // there. A finished child thus stops writing, and a later tween of the same value is not
    // overwritten.
    if (child.started && local == child.sequenceTime) return true;
    if (!CheckLink(child)) return true;

    const std::uint64_t serial = sequence.serial;
    const std::uint32_t jumps = sequence.jumps;
    if (!child.started) {
        Startup(child);
        if (!Same(sequence, serial, jumps)) return false;
        if (!child.alive) return true;
    }
    child.sequenceTime = local;

    // With delay 0.2, duration 0.5 and 3 loops, local 0.95 gives played 0.75 of a total of 1.5,
    // hence loop 1 at fraction 0.5. During the delay played is not positive and the start value is
    // held. A zero duration never reaches the division, because the first branch takes it.
    const double played = local - child.delay;
    const double total = static_cast<double>(child.duration) * child.loops;
    int loop = 0;
    double fraction = 0.0;
    if (played >= total - TIME_EPSILON) {
        loop = child.loops - 1;
        fraction = 1.0;
    } else if (played > 0.0) {
        loop = std::min(static_cast<int>(played / child.duration), child.loops - 1);
        fraction = std::min(1.0, (played - loop * static_cast<double>(child.duration)) / child.duration);
    }
    child.ApplyAt(loop, fraction);
    child.position = fraction * child.duration;
    if (!Same(sequence, serial, jumps)) return false;

    // Number of loops that lie fully behind this time; at the very end it includes the last one.
    const int passed = fraction >= 1.0 && loop == child.loops - 1 ? child.loops : loop;
    // The child's callbacks are game code: they may end the sequence, or (through safe mode) the child.
    Fire(child, child.onUpdate);
    if (!Same(sequence, serial, jumps)) return false;
    // Going back lowers the counters without step or complete callbacks, so these can run again
    // when the time next moves forward.
    if (!forward) {
        child.completedLoops = passed;
        child.complete = passed == child.loops;
        return true;
    }
    // Catches up loop by loop, so a step that passes several loops still runs OnStepComplete for
    // each.
    while (child.alive && child.completedLoops < passed) {
        ++child.completedLoops;
        Fire(child, child.onStepComplete);
        if (!Same(sequence, serial, jumps)) return false;
    }
    if (child.alive && passed == child.loops && !child.complete) {
        child.complete = true;
        Fire(child, child.onComplete);
    }
    return Same(sequence, serial, jumps);
}

// Marks the tween dead and leaves its slot for Compact. With complete it first jumps to the end,
// which may already kill it through auto-kill.
void TweenManager::Kill(TweenCore& core, bool complete, bool callbacks) {
    if (!core.alive) return;
    if (complete && !core.complete) {
        Complete(core, true);
        if (!core.alive) return; // auto-kill, a callback or safe mode already did it
    }
    // Cleared before children and callbacks are handled, so a Kill from within OnKill finds
    // nothing left to do.
    core.alive = false;
    _hasDead = true;
    (core.IsSequence() ? _activeSequences : _activeTweens)--;
    if (core.IsSequence())
        for (TweenCore::Entry& entry : core.entries)
            if (entry.tween && entry.tween->serial == entry.serial) Kill(*entry.tween, false, callbacks);
    if (callbacks) Fire(core, core.onKill);
}

// Jumps to the end of the last loop, or of the current one if endless, and runs OnComplete but not
// the tween's own OnUpdate or OnStepComplete.
void TweenManager::Complete(TweenCore& core, bool allowEndless) {
    if (!core.alive || core.complete || (core.IsEndless() && !allowEndless)) return;
    if (!CheckLink(core)) return;
    PassScope scope(_passDepth);
    // Tells an Advance or Drive further up the call stack, if a callback led here, that its
    // position is out of date.
    ++core.jumps;
    core.delayElapsed = core.delay;
    if (!core.started && !Startup(core)) return;
    // With 5 loops and 1 completed, last is 4: the loops between are skipped, BeginLoop prepares
    // loop 4, and the count ends at 5.
    const int last = core.IsEndless() ? core.completedLoops : core.loops - 1;
    if (last != core.completedLoops) {
        core.completedLoops = last;
        if (!BeginLoop(core)) return;
    }
    if (!ApplyCore(core, last, 1.0)) return;
    core.completedLoops = last + 1;
    core.position = core.duration;
    core.complete = true;
    if (!Fire(core, core.onComplete)) return;
    if (core.autoKill) Kill(core, false, true);
}

// Waits out the delay again and keeps the start and end values resolved at the first start. A
// tween that has not started yet has no values to go back to, so only its clock is reset.
void TweenManager::Restart(TweenCore& core) {
    if (!core.alive) return;
    ++core.jumps;
    core.delayElapsed = 0;
    core.position = 0;
    core.completedLoops = 0;
    core.complete = false;
    core.playing = true;
    if (!core.started) return;
    if (core.IsSequence()) {
        RewindChildren(core);
        core.lastTime = -1;
    } else if (CheckLink(core)) {
        core.ApplyAt(0, 0.0);
    }
}

// The shift keeps the top 12 bits of the product, and the modulo brings them into the filter's
// range.
std::size_t TweenManager::TargetBit(const void* target) {
    // Fibonacci hashing: the high bits of the product mix every bit of the address.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
    return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 52) % TARGET_FILTER_BITS;
}

void TweenManager::NoteTarget(const void* target) {
    if (!target) return;
    const std::size_t bit = TargetBit(target);
    _targetFilter[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

// May say yes for an absent target that shares a bit with another, but a no is reliable as long as
// NoteTarget is called wherever a target is set.
bool TweenManager::MayHaveTarget(const void* target) const {
    const std::size_t bit = TargetBit(target);
    return (_targetFilter[bit / 64] >> (bit % 64)) & 1u;
}

// Applies the action to live tweens outside sequences and counts those for which it returns true.
// A null target matches nothing unless anyTarget is set.
template <typename Action> int TweenManager::ForEachTopLevel(const void* target, bool anyTarget, Action action) {
    if (!anyTarget && !target) return 0;
    int count = 0;
    if (!anyTarget && !MayHaveTarget(target)) {
        // Nothing to act on; the dead are still swept as after a look through them all.
        if (_passDepth == 0 && _hasDead) Compact();
        return 0;
    }
    {
        PassScope scope(_passDepth);
        // Tweens that callbacks create meanwhile are appended beyond count and left alone.
        const std::size_t size = _order.size();
        for (std::size_t i = 0; i < size; ++i) {
            TweenCore& core = *_order[i];
            if (!core.alive || core.parent || (!anyTarget && core.target != target)) continue;
            if (action(core)) ++count;
        }
    }
    if (_passDepth == 0 && _hasDead) Compact();
    return count;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    return ForEachTopLevel(target, false, [&](TweenCore& core) {
        Kill(core, complete, true);
        return true;
    });
}

// Children are passed over here and die with their sequence, so they are not in the count.
int TweenManager::KillAll(bool complete) {
    return ForEachTopLevel(nullptr, true, [&](TweenCore& core) {
        Kill(core, complete, true);
        return true;
    });
}

int TweenManager::CompleteTarget(const void* target) {
    return ForEachTopLevel(target, false, [&](TweenCore& core) {
        // Returning false keeps tweens that cannot complete this way out of the count.
        if (core.complete || core.IsEndless()) return false;
        Complete(core, false);
        return true;
    });
}

// Paused tweens and those waiting out a delay count; complete ones kept by auto-kill off and
// tweens inside a sequence do not.
bool TweenManager::IsTweening(const void* target) const {
    if (!target || !MayHaveTarget(target)) return false;
    for (const TweenCore* core : _order)
        if (core->alive && !core->parent && !core->complete && core->target == target) return true;
    return false;
}

} // namespace engine
