#pragma once
// What game code keeps of a tween: a small value (slot and serial) that finds the tween while it
// lives and quietly does nothing once it has been killed, completed and recycled, or when no
// TweenManager runs. Copy it freely; it owns nothing.
//
// Setters return the handle, so a tween is set up in one chain:
//     Tween::Move(transform, target, 0.5f).SetEase(Ease::OutCubic).SetDelay(0.1f).OnComplete([this] { Land(); });
// Callbacks are std::function: a lambda capturing at most two pointers (16 bytes, trivially
// copyable) is stored inside the function object and does not allocate; larger captures do.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class GameObject;
struct TweenCore;

class TweenHandle {
public:
    TweenHandle() = default;

    /// Not killed yet. A complete tween with auto-kill off stays active until killed.
    bool IsActive() const;
    /// Active, not paused and not complete (waiting out its delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds of the tween's own time played, all loops so far, without the delay.
    float Elapsed() const;
    /// Seconds of one loop.
    float Duration() const;
    int CompletedLoops() const;

    /// Kills the tween; with complete it first jumps to its end value and runs OnComplete (an
    /// endless tween jumps to the end of its current loop). OnKill runs in both cases.
    void Kill(bool complete = false) const;
    /// Jumps to the end value and runs OnComplete; auto-kill then kills it. Endless tweens never
    /// complete this way (use Kill(true)).
    void Complete() const;
    void Pause() const;
    /// Resumes a paused tween.
    void Play() const;
    /// Back to the start value with the delay to wait again, playing.
    void Restart() const;

    /// Easing of the tween; Unset (the default) means OutQuad.
    TweenHandle SetEase(Ease ease) const;
    /// overshootOrAmplitude: overshoot of the Back curves, amplitude of the Elastic ones.
    /// period: Elastic period in seconds of the tween, 0 = 0.3 of its duration.
    TweenHandle SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) const;
    /// Seconds (in the tween's own time) before it starts; only before it has started.
    TweenHandle SetDelay(float seconds) const;
    /// loops: -1 = endless, 0 counts as 1.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end value becomes an offset from the value at the start. Set it before From().
    TweenHandle SetRelative(bool relative = true) const;
    /// Advanced once per frame (Normal, the default) or once per fixed step (Fixed).
    TweenHandle SetUpdate(UpdateType type) const;
    /// Runs on real time, unaffected by the time scale (UI fades during slow motion).
    TweenHandle SetIgnoreTimeScale(bool realTime = true) const;
    /// Killed when complete (the default); off keeps a complete tween for Restart.
    TweenHandle SetAutoKill(bool autoKill = true) const;
    /// What KillTarget and IsTweening find it by (a transform tween starts with its Transform*).
    TweenHandle SetTarget(const void* target) const;
    TweenHandle SetId(int id) const;
    /// The tween dies quietly (no callbacks) once this object is destroyed. Transform tweens are
    /// linked to their object from the start; generic ones may link the object they change.
    TweenHandle SetLink(GameObject* object) const;
    /// Starts from the given value and goes to the current one; the target moves to the given
    /// value at once. Not for shakes and paths.
    TweenHandle From() const;

    /// When the tween starts, after its delay.
    TweenHandle OnStart(std::function<void()> callback) const;
    /// Each time the tween sets its value.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    /// After each loop, the last one included.
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    /// After the last loop (or Complete, or Kill(true)).
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// When killed, however (not when safe mode removes a tween whose object is gone).
    TweenHandle OnKill(std::function<void()> callback) const;

    bool operator==(const TweenHandle& other) const = default;

protected:
    friend class TweenManager;
    friend class Tween;
    friend class Sequence;

    TweenHandle(std::uint32_t slot, std::uint64_t serial, bool sequence)
        : _serial(serial), _slot(slot), _sequence(sequence) {}
    /// The live slot, or null when stale or when no manager runs.
    TweenCore* Core() const;
    /// The live slot unless it is inside a sequence (then the sequence is in control); warns.
    TweenCore* Controllable(const char* what) const;

    std::uint64_t _serial = 0; ///< 0 = no tween
    std::uint32_t _slot = 0;
    bool _sequence = false;
};

} // namespace engine
