/*
 * Builds a sequence's timeline by editing the slot behind the handle: entries sorted by start
 * time, a running duration and the start time of the last placed tween. Append, Join and Insert
 * differ only in the start time they hand to Place, which checks the tween, adds its entry and
 * makes the sequence its parent. Callbacks become entries without a tween. Timeline edits are
 * refused once the sequence has started or completed, yet the calls still return a handle, so a
 * chain carries on after a refused step.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

/// The sequence's slot if its timeline may still change; logs why not otherwise.
TweenCore* Editable(TweenCore* sequence, const char* what) {
    // An inactive handle is passed over without a log line; only an edit that comes too late is
    // reported.
    if (!sequence) return nullptr;
    if (sequence->started || sequence->complete) {
        Log::Error("Sequence ", what, " ignored: the sequence has already started");
        return nullptr;
    }
    return sequence;
}

double ValidTime(float seconds, const char* what) {
    // The finite test also turns away NaN, which compares false with every start time and would
    // break the sorted order AddEntry relies on.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Error("Sequence ", what, " needs a time in seconds >= 0, not ", seconds, "; using 0");
    return 0.0;
}

/// Keeps the entries ordered by start time; entries at the same time stay in the order added.
void AddEntry(TweenCore& sequence, TweenCore::Entry entry) {
    // upper_bound finds the first entry that starts strictly later: with starts 0, 1, 1 and 2, a
    // new entry at 1 goes in at index 3, behind both equals.
    auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.start,
                               [](double start, const TweenCore::Entry& e) { return start < e.start; });
    sequence.entries.insert(at, std::move(entry));
}

} // namespace

Sequence Sequence::Place(double atTime, TweenHandle tween, bool isJoin) const {
    TweenCore* sequence = Editable(Core(), isJoin ? "Join" : "Append/Insert");
    if (!sequence) return *this;
    TweenCore* child = tween.Core();
    if (!child) {
        Log::Error("Sequence: the tween to add is not active");
        return *this;
    }
    // This also keeps a sequence from being added to itself.
    if (child->IsSequence()) {
        Log::Error("Sequence: a sequence cannot be placed inside another");
        return *this;
    }
    if (child->parent) {
        Log::Error("Sequence: the tween is already inside a sequence");
        return *this;
    }
    if (child->started) {
        Log::Error("Sequence: the tween has already started; add tweens as soon as they are made");
        return *this;
    }
    // The refusals all lie above this point, so a rejected tween leaves both slots unchanged. One
    // loop gives an endless tween the finite length that the entry below needs.
    if (child->IsEndless()) {
        Log::Warning("Sequence: an endless tween plays its loop once inside a sequence");
        child->loops = 1;
    }
    TweenCore::Entry entry;
    entry.start = atTime;
    // The delay counts once, not per loop: delay 0.5, duration 0.25 and 2 loops give a length of
    // 1.0, so a tween placed at 1.0 ends at 2.0.
    entry.length = child->delay + static_cast<double>(child->duration) * child->loops;
    entry.tween = child;
    entry.serial = child->serial;
    AddEntry(*sequence, std::move(entry));
    sequence->lastInsertTime = atTime;
    // Taking the maximum leaves the duration alone when the tween ends inside the existing
    // timeline.
    sequence->duration = static_cast<float>(std::max<double>(sequence->duration, atTime + child->delay +
                                                             static_cast<double>(child->duration) * child->loops));
    child->parent = sequence;
    if (!sequence->target) sequence->target = child->target;
    return *this;
}

Sequence Sequence::Append(TweenHandle tween) const {
    const TweenCore* sequence = Core();
    // The start is the sequence's duration, not the end of the last tween, so a preceding
    // AppendInterval leaves its gap.
    return sequence ? Place(sequence->duration, tween, false) : *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    const TweenCore* sequence = Core();
    return sequence ? Place(sequence->lastInsertTime, tween, true) : *this;
}

Sequence Sequence::Insert(float atTime, TweenHandle tween) const { return Place(ValidTime(atTime, "Insert"), tween, false); }

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenCore* sequence = Editable(Core(), "AppendInterval"))
        sequence->duration += static_cast<float>(ValidTime(seconds, "AppendInterval"));
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenCore* sequence = Editable(Core(), "PrependInterval");
    if (!sequence) return *this;
    const double shift = ValidTime(seconds, "PrependInterval");
    // Shifting every entry by the same amount keeps their order, so no new sort is needed.
    // lastInsertTime has to move along, or a later Join would no longer line up with its tween.
    for (TweenCore::Entry& entry : sequence->entries) entry.start += shift;
    sequence->lastInsertTime += shift;
    sequence->duration += static_cast<float>(shift);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    const TweenCore* sequence = Core();
    return sequence ? InsertCallback(sequence->duration, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
    // lastInsertTime stays as it is: after a 0.5 second tween appended at 0 and a callback
    // appended at 0.5, Join still starts at 0.
    TweenCore* sequence = Editable(Core(), "InsertCallback");
    if (!sequence || !callback) return *this;
    TweenCore::Entry entry;
    entry.start = ValidTime(atTime, "InsertCallback");
    entry.callback = std::move(callback);
    sequence->duration = static_cast<float>(std::max<double>(sequence->duration, entry.start));
    AddEntry(*sequence, std::move(entry));
    return *this;
}

// The setters from here on run the TweenHandle version and wrap its result as a Sequence again, so
// Append and the other timeline calls can follow in the same chain.
Sequence Sequence::SetDelay(float seconds) const { return Sequence(TweenHandle::SetDelay(seconds)); }
Sequence Sequence::SetLoops(int loops, LoopType type) const { return Sequence(TweenHandle::SetLoops(loops, type)); }
Sequence Sequence::SetUpdate(UpdateType type) const { return Sequence(TweenHandle::SetUpdate(type)); }
Sequence Sequence::SetIgnoreTimeScale(bool realTime) const { return Sequence(TweenHandle::SetIgnoreTimeScale(realTime)); }
Sequence Sequence::SetAutoKill(bool autoKill) const { return Sequence(TweenHandle::SetAutoKill(autoKill)); }
Sequence Sequence::SetTarget(const void* target) const { return Sequence(TweenHandle::SetTarget(target)); }
Sequence Sequence::SetId(int id) const { return Sequence(TweenHandle::SetId(id)); }
Sequence Sequence::SetLink(GameObject* object) const { return Sequence(TweenHandle::SetLink(object)); }
Sequence Sequence::OnStart(std::function<void()> callback) const { return Sequence(TweenHandle::OnStart(std::move(callback))); }
Sequence Sequence::OnUpdate(std::function<void()> callback) const { return Sequence(TweenHandle::OnUpdate(std::move(callback))); }
Sequence Sequence::OnStepComplete(std::function<void()> callback) const {
    return Sequence(TweenHandle::OnStepComplete(std::move(callback)));
}
Sequence Sequence::OnComplete(std::function<void()> callback) const {
    return Sequence(TweenHandle::OnComplete(std::move(callback)));
}
Sequence Sequence::OnKill(std::function<void()> callback) const { return Sequence(TweenHandle::OnKill(std::move(callback))); }

} // namespace engine
