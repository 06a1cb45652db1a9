/*
 * Turns calls on a copyable handle into changes on the pooled tween it names. Each call looks the
 * slot up again through the current TweenManager, so a stale handle gets null from Core and the
 * call ends in a neutral result or in the handle itself. Settings are written straight into the
 * slot, while Kill, Complete and Restart go to the manager, which may run callbacks. Calls that
 * would disturb a sequence's timeline pass through Controllable, which refuses tweens that have a
 * parent.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenCore* TweenHandle::Core() const {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Resolve(*this) : nullptr;
}

TweenCore* TweenHandle::Controllable(const char* what) const {
    TweenCore* core = Core();
    if (core && core->parent) {
        Log::Warning("Tween ", what, " ignored: the tween is inside a sequence, which controls it");
        return nullptr;
    }
    return core;
}

bool TweenHandle::IsActive() const { return Core() != nullptr; }

// A tween inside a sequence answers with the state of that sequence, because its own playing flag
// does not decide whether it moves.
bool TweenHandle::IsPlaying() const {
    const TweenCore* core = Core();
    if (core && core->parent) core = core->parent;
    return core && core->playing && !core->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* core = Core();
    return core && core->complete;
}

float TweenHandle::Elapsed() const {
    const TweenCore* core = Core();
    if (!core) return 0.0f;
    // A finished tween has completedLoops equal to loops and position equal to duration, so the
    // sum below would count the last loop twice: 3 loops of 0.5 s give 1.5 s here, not 2.0 s.
    if (core->complete && !core->IsEndless()) return core->duration * static_cast<float>(core->loops);
    return static_cast<float>(core->completedLoops * static_cast<double>(core->duration) + core->position);
}

float TweenHandle::Duration() const {
    const TweenCore* core = Core();
    return core ? core->duration : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = Core();
    return core ? core->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenCore* core = Controllable("Kill")) {
        TweenManager& manager = *TweenManager::Current();
        manager.Kill(*core, complete, true);
        // Compaction recycles the slot, so core must not be used after it. Within a pass or a
        // callback the depth is above 0 and the dead slot waits for a later sweep.
        if (manager._passDepth == 0 && manager._hasDead) manager.Compact();
    }
}

void TweenHandle::Complete() const {
    if (TweenCore* core = Controllable("Complete")) {
        TweenManager& manager = *TweenManager::Current();
        manager.Complete(*core, false);
        if (manager._passDepth == 0 && manager._hasDead) manager.Compact();
    }
}

void TweenHandle::Pause() const {
    if (TweenCore* core = Controllable("Pause")) core->playing = false;
}

void TweenHandle::Play() const {
    if (TweenCore* core = Controllable("Play")) core->playing = true;
}

void TweenHandle::Restart() const {
    if (TweenCore* core = Controllable("Restart")) TweenManager::Current()->Restart(*core);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenCore* core = Core(); core && !core->IsSequence()) core->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
    if (TweenCore* core = Core(); core && !core->IsSequence()) {
        core->ease = ease;
        core->overshoot = overshootOrAmplitude;
        // NaN, infinite and negative periods become 0, which selects the curve's customary share
        // of the duration.
        core->period = std::isfinite(period) && period > 0.0f ? period : 0.0f;
    }
    return *this;
}

// A sequence entry stores a length that already includes the child's delay and loops, so neither
// may change once the tween has a parent.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenCore* core = Controllable("SetDelay");
    if (!core) return *this;
    if (core->started) {
        Log::Warning("Tween SetDelay ignored: the tween has already started");
        return *this;
    }
    // NaN compares false with everything, so the range test alone would let it through; isfinite
    // catches it.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("Tween delay must be a number of seconds >= 0, not ", seconds, "; using 0");
        seconds = 0.0f;
    }
    core->delay = seconds;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenCore* core = Controllable("SetLoops")) {
        // Stored loops are either -1 or at least 1: -5 becomes -1 and 0 becomes 1. IsEndless and
        // the end-of-loop test in Advance build on that.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    TweenCore* core = Core();
    if (!core || core->IsSequence()) return *this;
    // From resolves start and end at once, so a later change of the flag could no longer affect
    // them.
    if (core->valuesSet) Log::Warning("Tween SetRelative ignored: its values are already set (call it before From)");
    else core->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(UpdateType type) const {
    if (TweenCore* core = Core()) core->updateType = type;
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool realTime) const {
    if (TweenCore* core = Core()) core->ignoreTimeScale = realTime;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenCore* core = Core()) core->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const {
    if (TweenCore* core = Core()) {
        core->target = target;
        // The target filter must learn the new address, or KillTarget and IsTweening would skip
        // this tween without searching.
        TweenManager::Current()->NoteTarget(target);
    }
    return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
    if (TweenCore* core = Core()) core->id = id;
    return *this;
}

TweenHandle TweenHandle::SetLink(GameObject* object) const {
    if (TweenCore* core = Core()) {
        core->link = Ref<GameObject>(object);
        // The flag tells "never linked" from "linked object destroyed", since the reference yields
        // null in both cases. Passing null removes the link.
        core->linked = object != nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::From() const {
    TweenCore* core = Core();
    if (!core || core->IsSequence()) return *this;
    if (core->started || core->valuesSet) {
        Log::Warning("Tween From ignored: the tween has already started");
        return *this;
    }
    TweenManager& manager = *TweenManager::Current();
    // ApplyFrom moves the target immediately, so a destroyed object has to be noticed first;
    // CheckLink then kills the tween.
    if (!manager.CheckLink(*core)) return *this;
    if (!core->ApplyFrom()) Log::Warning("Tween From ignored: shakes and paths always start where the object is");
    return *this;
}

// Runs once in a tween's life: Restart leaves started set, so Startup is not entered again.
TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (TweenCore* core = Core()) core->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenCore* core = Core()) core->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (TweenCore* core = Core()) core->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenCore* core = Core()) core->onComplete = std::move(callback);
    return *this;
}

// The tween is already marked dead when this runs, so inside the callback its handle resolves to
// null and further calls on it do nothing.
TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (TweenCore* core = Core()) core->onKill = std::move(callback);
    return *this;
}

} // namespace engine
