#pragma once
// A timeline of tweens and callbacks played as one tween. Its time runs linearly (no easing); the
// tweens in it keep their own easing. A tween added to a sequence is driven by the sequence only:
// its own update type, time scale and handle controls no longer apply, and killing the sequence
// kills it. Build the whole timeline before the sequence starts (the update after creation); a
// sequence cannot hold another sequence.
//
//     Sequence s = Tween::NewSequence();
//     s.Append(Tween::LocalMoveY(t, 0.5f, 0.25f).SetEase(Ease::OutCubic))
//      .Append(Tween::LocalMoveY(t, 0.0f, 0.25f).SetEase(Ease::InSine))
//      .AppendCallback([this] { Landed(); });
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle {
public:
    Sequence() = default;

    /// Places the tween at the end of the timeline (its delay becomes a gap before it).
    Sequence Append(TweenHandle tween) const;
    /// Places the tween where the last appended, joined or inserted one starts.
    Sequence Join(TweenHandle tween) const;
    /// Places the tween at atTime seconds into the sequence.
    Sequence Insert(float atTime, TweenHandle tween) const;
    /// Adds an empty wait of seconds at the end.
    Sequence AppendInterval(float seconds) const;
    /// Adds an empty wait of seconds at the start, moving everything later.
    Sequence PrependInterval(float seconds) const;
    /// Runs callback when the timeline reaches its current end.
    Sequence AppendCallback(std::function<void()> callback) const;
    /// Runs callback when the timeline reaches atTime seconds.
    Sequence InsertCallback(float atTime, std::function<void()> callback) const;

    // The tween settings that apply to a whole sequence. Incremental loops play as Restart.
    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetUpdate(UpdateType type) const;
    Sequence SetIgnoreTimeScale(bool realTime = true) const;
    Sequence SetAutoKill(bool autoKill = true) const;
    /// Until set, a sequence takes the target of the first tween added to it, so killing the
    /// tweens of that target also ends the sequence.
    Sequence SetTarget(const void* target) const;
    Sequence SetId(int id) const;
    Sequence SetLink(GameObject* object) const;
    Sequence OnStart(std::function<void()> callback) const;
    Sequence OnUpdate(std::function<void()> callback) const;
    Sequence OnStepComplete(std::function<void()> callback) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence OnKill(std::function<void()> callback) const;

private:
    friend class Tween;
    // A sequence's time is not eased, not relative and cannot start elsewhere.
    using TweenHandle::From;
    using TweenHandle::SetEase;
    using TweenHandle::SetRelative;

    explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}
    Sequence Place(double atTime, TweenHandle tween, bool isJoin) const;
};

} // namespace engine
