/*
 * Runs the tutorial as a chain in which each step starts the next: one routine polls the hero's
 * position, a second polls the charge, and then two handlers on the drag input judge each release.
 * _step tells callers and StopHints how far the run has come, while _checkingStatus decides what a
 * release means. StartHints has to come first, because it stores the pointers that the routines
 * use without checking them. The chain ends in CompleteHints, which sets the flag NeedsShowingHint
 * reads.
 */
#include "ui/HintManager.h"

#include "actors/ChargeControl.h"
#include "actors/DragInput.h"
#include "actors/Player.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "storage/PlayerData.h"
#include "ui/UIHint.h"

bool HintManager::NeedsShowingHint() const { return !PlayerData::Instance().hasShownHints; }

void HintManager::StartHints(UIHint* hintUI, ChargeControl* chargeControl, Player* player) {
    // A hero knocked down during the tutorial restarts the level while the last run still
    // watches it: that run ends here, so only one movement check (and later one set of drag
    // handlers) ever runs.
    StopHints();
    // StopHints has already run, so a call refused here still ends the previous run and leaves the
    // step at None.
    if (!hintUI || !chargeControl || !player || !player->root) {
        engine::Log::Error("The tutorial needs its hint layer, the hero and the hero's charge control");
        return;
    }
    _hintUI = hintUI;
    _chargeControl = chargeControl;
    _player = player;
    // A missing DragInput is not refused here, since the first two steps do without it;
    // StartCheckingReleaseToAttack logs the error when it needs one.
    _dragInput = player->gameObject->GetComponent<DragInput>();
    _checkingStatus = CheckingInputStatus::ReleaseToAttack;
    _lastCharge = 0.0f;
    _hintUI->gameObject->SetActive(true);
    _hintUI->ShowFreeMoveHint();
    _step = Step::Move;
    StartRoutine(CheckPlayerMovement());
}

// The layer is left alone after Done, so that the closing banner can finish its own timed fade.
void HintManager::StopHints() {
    StopAllRoutines();
    Unsubscribe();
    if (_step != Step::None && _step != Step::Done && _hintUI) _hintUI->HideAll();
    _step = Step::None;
}

// The tokens go back to 0 even when the input no longer exists, so calling this again does
// nothing.
void HintManager::Unsubscribe() {
    if (DragInput* input = _dragInput.Get()) {
        if (_dragToken) input->onDragged.Unsubscribe(_dragToken);
        if (_releaseToken) input->onDragReleased.Unsubscribe(_releaseToken);
    }
    _dragToken = 0;
    _releaseToken = 0;
}

// Both handlers capture this, so they must leave the drag input before the component goes.
void HintManager::OnDestroy() { Unsubscribe(); }

void HintManager::PlayDing() const {
    if (AudioHub* audio = AudioHub::instance) audio->PlaySound(SoundEffectType::PerfectDing);
}

// Measures the straight line from the starting point, not the path walked: 2 units out and 2 back
// count as 0, and exactly 3 is not yet enough.
engine::Routine HintManager::CheckPlayerMovement() {
    const engine::Vector3 start = _player->root->Position();
    for (;;) {
        co_await engine::WaitForNextFrame{};
        if ((_player->root->Position() - start).Magnitude() > MOVE_HINT_DISTANCE) break;
    }
    CompleteMovementHint();
}

void HintManager::CompleteMovementHint() {
    PlayDing();
    _hintUI->HideFreeMoveHint();
    _hintUI->ShowReleaseToAttackHint();
    _step = Step::Charge;
    StartRoutine(CheckPlayerFullCharge());
}

// The handlers are subscribed only after the charge was full, so an earlier release cannot
// complete the step, and the next one completes it whatever the charge then is.
engine::Routine HintManager::CheckPlayerFullCharge() {
    for (;;) {
        co_await engine::WaitForNextFrame{};
        if (_chargeControl->charge >= GameOptions::FULL_CHARGE_VALUE) break;
    }
    StartCheckingReleaseToAttack();
}

void HintManager::StartCheckingReleaseToAttack() {
    _checkingStatus = CheckingInputStatus::ReleaseToAttack;
    _step = Step::Release;
    DragInput* input = _dragInput.Get();
    if (!input) {
        engine::Log::Error("The tutorial has no drag input to watch on the hero");
        return;
    }
    // Overwriting live tokens would leave handlers that could no longer be removed.
    Unsubscribe();
    _dragToken = input->onDragged.Subscribe([this](engine::Vector2 delta) { OnDragged(delta); });
    _releaseToken = input->onDragReleased.Subscribe([this](engine::Vector2 delta) { OnReleased(delta); });
}

// OnReleased judges a flick by this remembered charge, not by the charge at the moment of release.
void HintManager::OnDragged(engine::Vector2) {
    if (_chargeControl) _lastCharge = _chargeControl->charge;
}

// Releases during Transitioning are ignored, so a flick made before the swipe hint appears does
// not count. Afterwards a last charge of 0.1 with a drag of 0.5 passes, while a charge of exactly
// 0.25 does not.
void HintManager::OnReleased(engine::Vector2 delta) {
    switch (_checkingStatus) {
    case CheckingInputStatus::ReleaseToAttack:
        CompleteReleaseToAttackHint();
        break;
    case CheckingInputStatus::SwipeAttack:
        // A quick flick: it never charged far, yet the finger travelled.
        if (_lastCharge < SWIPE_MAX_CHARGE && delta.Magnitude() > SWIPE_MIN_DRAG) CompleteSwipeAttackHint();
        break;
    case CheckingInputStatus::Transitioning:
        break;
    }
}

void HintManager::CompleteReleaseToAttackHint() {
    PlayDing();
    _checkingStatus = CheckingInputStatus::Transitioning;
    _step = Step::Swipe;
    _hintUI->HideReleaseToAttackHint();
    StartRoutine(StartCheckingSwipeAttack());
}

engine::Routine HintManager::StartCheckingSwipeAttack() {
    co_await engine::WaitForSeconds{SWIPE_HINT_DELAY};
    _hintUI->ShowSwipeAttackHint();
    _checkingStatus = CheckingInputStatus::SwipeAttack;
}

void HintManager::CompleteSwipeAttackHint() {
    PlayDing();
    _hintUI->HideSwipeAttackHint();
    Unsubscribe();
    CompleteHints();
}

void HintManager::CompleteHints() {
    _step = Step::Done;
    _hintUI->ShowCompleteHint();
    _hintUI->HideCompleteHint(COMPLETE_HINT_DURATION);
    PlayerData::Instance().hasShownHints = true; // written with the next save of the record
}
