/*
 * Animates the card that shows progress towards the next skin. Show places the card off to the
 * side, activates it, then starts three things: the slide, a routine that counts the percentage
 * and a delayed tween of the bar. When the bar arrives, OnProgressComplete starts an endless
 * pulse, which runs until Hide or the next Show kills it. Progress values are fractions, with 1
 * meaning 100%.
 */
#include "ui/UISkinProgress.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/GameOptions.h"
#include "game/SkinData.h"
#include "game/SkinUnlockProgress.h"

namespace {
// The tween passes the bar as an untyped pointer, so these casts hold only when its target is a
// UISlider.
float GetBarValue(void* bar) { return static_cast<engine::UISlider*>(bar)->Value(); }
void SetBarValue(void* bar, float value) { static_cast<engine::UISlider*>(bar)->SetValue(value); }
} // namespace

void UISkinProgress::Record() {
    // The resting x is read once only. A later reading could catch the card displaced or in
    // mid-slide, and every following slide would then end in the wrong place.
    if (_recorded) return;
    _rectTransform = gameObject->GetComponent<engine::RectTransform>();
    if (_rectTransform) _originalX = _rectTransform->anchoredPosition.x;
    _recorded = true;
}

void UISkinProgress::Awake() {
    Record();
    // The card waits hidden until the first win; when Show is what activates it, it stays.
    if (!_showing) gameObject->SetActive(false);
}

void UISkinProgress::InitProgress(const SkinUnlockProgress& progress) {
    if (!progress.skinData) return;
    if (skinPreview) skinPreview->sprite.color = progress.skinData->preview;
    if (progressBar) progressBar->SetValue(progress.progress);
    UpdateProgressText(progress.progress);
}

void UISkinProgress::Show(const SkinUnlockProgress& progress) {
    if (!progress.skinData) return;
    // Needed before the card is moved below, because Show may run before Awake has recorded the
    // resting x.
    Record();
    if (skinPreview) skinPreview->sprite.color = progress.skinData->preview;
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        canvasGroup->interactable = true;
    }
    if (_rectTransform) _rectTransform->anchoredPosition.x = _originalX + GameOptions::UI_HIDE_MOVE_X;
    transform->SetLocalScale(engine::Vector3::One());
    // Activating the card can run Awake inside this call; the flag is up just long enough to stop
    // Awake from hiding the card again.
    _showing = true;
    gameObject->SetActive(true);
    _showing = false;
    // Clears what an earlier showing left behind, such as a fade out or the pulse, before the new
    // tweens start. The old counting routine is stopped too, or two routines would write the same
    // text.
    KillTweens();
    StopRoutine(_textRoutine);

    if (_rectTransform) _rectTransform->TweenAnchorX(_originalX, SLIDE_DURATION).SetEase(engine::Ease::OutBack);
    // Read before the bar's tween starts, so the count begins at the value the bar still shows.
    const float from = progressBar ? progressBar->Value() : progress.progress;
    _textRoutine = StartRoutine(AnimateProgressText(from, progress.progress));
    if (progressBar) {
        engine::Tween::To(progressBar, GetBarValue, SetBarValue, progress.progress, GameOptions::UI_PROGRESS_DURATION)
            .SetDelay(BAR_DELAY)
            .SetIgnoreTimeScale(true)
            .SetTarget(this)
            .SetLink(gameObject)
            .OnComplete([this] { OnProgressComplete(); });
    }
}

void UISkinProgress::OnProgressComplete() {
    KillTweens();
    // Show has set the scale back to one, so the pulse swings between 1 and 1.05.
    engine::Tween::Scale(transform, PULSE_SCALE, PULSE_DURATION)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetIgnoreTimeScale(true)
        .SetLink(gameObject);
}

void UISkinProgress::Hide() {
    KillTweens();
    // A card that is not active in the scene is already out of sight, so only its tweens are
    // killed.
    if (canvasGroup && gameObject->ActiveInHierarchy())
        engine::CanvasGroupExtensions::HideFadeOut(canvasGroup, FADE_DURATION);
}

void UISkinProgress::KillTweens() {
    engine::Tween::KillTarget(this);
    engine::Tween::KillTarget(transform);
    if (_rectTransform) engine::Tween::KillTarget(_rectTransform);
    if (canvasGroup) engine::Tween::KillTarget(canvasGroup);
}

void UISkinProgress::UpdateProgressText(float progress) {
    // nearbyint rounds in the default mode, to nearest with halves to even: 12.5 -> 12, 37.5 -> 38.
    const int percent = static_cast<int>(std::nearbyint(static_cast<double>(progress) * 100.0));
    // Since _shownPercent starts at -1, a first value of 0% is still written.
    if (percent == _shownPercent || !percentage) return;
    _shownPercent = percent;
    percentage->text = std::to_string(percent) + "%";
}

// The first pass runs with t = 0 and writes the starting value before any wait; equal ends finish
// there. Going from 0.2 to 0.6, one second gives t = 0.5 and a value of 0.4, shown as 40%.
engine::Routine UISkinProgress::AnimateProgressText(float from, float to) {
    float elapsed = 0.0f;
    float value = from;
    for (;;) {
        const float t = elapsed / TEXT_DURATION;
        // The end is set exactly: a lerp at t = 1 may miss `to` by a rounding step and never stop.
        value = t >= 1.0f ? to : engine::Mathf::Lerp(from, to, t);
        UpdateProgressText(value);
        if (value == to) break;
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::WaitForNextFrame{};
    }
}
