#pragma once
// The tween service: owns every tween and sequence in recycled slots and advances them from the
// main loop, Normal tweens once per frame (after the updates and routines) and Fixed tweens once
// per fixed step.
//
// Whoever owns the Runtime creates one manager next to it and keeps it until just before the
// runtime ends; the manager adds itself to the runtime's subsystems:
//     engine::Runtime runtime;
//     engine::TweenManager tweens(runtime);  // declared after the runtime, so destroyed first
//
// Tweens update in creation order. Callbacks may create and kill tweens (their own included) at
// any time: a tween created during a pass starts in the next pass, and a killed tween's slot is
// reused only after the pass. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Subsystem.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Runtime;

class TweenManager : public Subsystem {
public:
    static constexpr int DEFAULT_TWEEN_CAPACITY = 200;
    static constexpr int DEFAULT_SEQUENCE_CAPACITY = 50;

    /// Joins runtime's main loop and becomes the current manager. The runtime must outlive it.
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager of the running main loop (the last one created that still lives), or null.
    static TweenManager* Current() { return s_current; }

    /// recycle: slots beyond the capacity stay for reuse once the pool has grown (on by default);
    /// off, the pool shrinks back to its capacity as those slots free up. safeMode: a tween whose
    /// linked object was destroyed dies quietly (on by default); off, it still dies without
    /// touching the object but an error is logged, since game code should have killed it.
    void Init(bool recycle, bool safeMode);
    /// Prepares this many tween and sequence slots, so that creating up to that many allocates
    /// nothing. Beyond it the pools grow, with one warning. Unused slots beyond it are released.
    void SetCapacity(int tweens, int sequences);

    /// Kills every tween and sequence whose target is target (tweens inside a sequence follow
    /// their sequence and are not looked at). With complete, each first jumps to its end and runs
    /// OnComplete. Returns how many were killed.
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    /// Completes the finite tweens and sequences of target; returns how many.
    int CompleteTarget(const void* target);
    /// Live tweens and sequences, those inside sequences included.
    int ActiveCount() const { return _activeTweens + _activeSequences; }
    /// A live, not yet complete tween or sequence has this target.
    bool IsTweening(const void* target) const;

    int TweenCapacity() const { return _tweens.capacity; }
    int SequenceCapacity() const { return _sequences.capacity; }
    /// Slots the pools hold now, free or in use (above the capacity once they had to grow).
    int TweenSlots() const { return static_cast<int>(_tweens.slots.size()); }
    int SequenceSlots() const { return static_cast<int>(_sequences.slots.size()); }
    bool Recycles() const { return _recycle; }
    bool SafeMode() const { return _safeMode; }

    void FixedStep() override;
    void FrameStep() override;

private:
    friend class Tween;
    friend class TweenHandle;
    friend class Sequence;

    struct Pool {
        std::vector<std::unique_ptr<TweenCore>> slots; ///< unique_ptr: a slot never moves
        std::vector<std::uint32_t> free;
        int capacity = 0;
        bool warned = false;
    };

    TweenCore* Allocate(bool sequence);
    TweenCore* Resolve(const TweenHandle& handle) const;
    static TweenHandle HandleOf(const TweenCore& core);
    void Grow(Pool& pool, int capacity);
    void Compact();
    /// Drops free slots beyond the pool's capacity.
    void Shrink(Pool& pool);
    void Release(TweenCore& core);

    void RunPass(UpdateType type);
    double DeltaFor(const TweenCore& core, bool fixedStep) const;
    /// False (and the tween killed quietly) when its linked object is gone.
    bool CheckLink(TweenCore& core);
    /// Runs one of core's callbacks; false when the callback killed, restarted or completed core,
    /// so that the caller must leave it alone.
    bool Fire(TweenCore& core, std::function<void()>& callback);
    static bool Same(const TweenCore& core, std::uint64_t serial, std::uint32_t jumps) {
        return core.alive && core.serial == serial && core.jumps == jumps;
    }

    void Advance(TweenCore& core, double dt);
    bool Startup(TweenCore& core);
    /// Sets core to loop `loop` at linear progress fraction; false if a callback ended it.
    bool ApplyCore(TweenCore& core, int loop, double fraction);
    bool BeginLoop(TweenCore& core);
    bool Drive(TweenCore& sequence, double time);
    bool DriveChild(TweenCore& sequence, TweenCore::Entry& entry, double time, bool forward);
    void RewindChildren(TweenCore& sequence);

    void Kill(TweenCore& core, bool complete, bool callbacks);
    /// Jumps to the end and runs OnComplete (auto-kill kills); endless only when allowEndless.
    void Complete(TweenCore& core, bool allowEndless);
    void Restart(TweenCore& core);
    template <typename Action> int ForEachTopLevel(const void* target, bool anyTarget, Action action);

    /// Called wherever a core in the order list is given a target (a sequence takes its first
    /// tween's, noted already).
    void NoteTarget(const void* target);
    /// False only if no core in the order list has target (true may be a false alarm).
    bool MayHaveTarget(const void* target) const;
    static std::size_t TargetBit(const void* target);

    static inline TweenManager* s_current = nullptr;
    static inline std::uint64_t s_nextSerial = 1;

    Runtime& _runtime;
    TweenManager* _previous;
    Pool _tweens;
    Pool _sequences;
    std::vector<TweenCore*> _order; ///< live cores in creation order (dead ones until compacted)
    // One bit per hash of the target of every core in the order list, remade when it is
    // compacted: a target whose bit is clear has no tween. Every destroyed enemy, coin and cell
    // kills its tweens, nearly always none, and would otherwise look through all of them.
    static constexpr std::size_t TARGET_FILTER_BITS = 4096;
    std::uint64_t _targetFilter[TARGET_FILTER_BITS / 64] = {};
    int _activeTweens = 0;
    int _activeSequences = 0;
    int _passDepth = 0;
    bool _hasDead = false;
    bool _recycle = true;
    bool _safeMode = true;
};

} // namespace engine
