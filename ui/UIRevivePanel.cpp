/*
 * Runs the revive offer: a pulsing revive button, a replay button that fades in after a delay, and
 * a draining countdown. Show restarts all three from their initial state, and Hide stops their
 * tweens before deactivating the panel. The queries report neutral values while it is hidden.
 */
#include "ui/UIRevivePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/UIImage.h"
#include "game/GameOptions.h"

void UIRevivePanel::Show() {
    // All or nothing: if one widget is missing the panel is not opened.
    if (!panel || !reviveButton || !replayButton || !fill) return;
    engine::Transform* revive = reviveButton->transform;
    engine::Tween::KillTarget(revive);
    // A pulse killed midway leaves its scale behind, and the new one would swing from there
    // instead of from 1.
    revive->SetLocalScale(engine::Vector3::One());
    engine::Tween::Scale(revive, REVIVE_PULSE_SCALE, REVIVE_PULSE_DURATION)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetIgnoreTimeScale(true);
    // An earlier press on revive switched the button off, so each showing must bring it back.
    SetReviveButtonEnabled(true);
    engine::Tween::KillTarget(replayButton);
    engine::CanvasGroupExtensions::ShowFadeIn(replayButton, REPLAY_FADE_DURATION, GameOptions::UI_REPLAY_DELAY);
    engine::Tween::KillTarget(fill);
    fill->fillAmount = 1.0f;
    // Linear, so halfway through the countdown the fill is 0.5. No completion step is attached:
    // reaching zero does not close the panel.
    fill->TweenFill(0.0f, GameOptions::UI_REVIVE_COUNT_DOWN).SetEase(engine::Ease::Linear);
    panel->SetActive(true);
}

void UIRevivePanel::Hide() {
    if (!panel) return;
    // The pulse loops without end, so it has to be killed explicitly.
    if (reviveButton) engine::Tween::KillTarget(reviveButton->transform);
    if (replayButton) engine::Tween::KillTarget(replayButton);
    if (fill) engine::Tween::KillTarget(fill);
    panel->SetActive(false);
}

void UIRevivePanel::SetReviveButtonEnabled(bool enable) {
    if (reviveButton) reviveButton->gameObject->SetActive(enable);
}

bool UIRevivePanel::IsShown() const { return panel && panel->ActiveInHierarchy(); }
bool UIRevivePanel::IsReviveButtonShown() const { return IsShown() && reviveButton->gameObject->ActiveSelf(); }
float UIRevivePanel::ReplayButtonAlpha() const { return IsShown() ? replayButton->alpha : 0.0f; }
bool UIRevivePanel::IsReplayButtonInteractable() const {
    return IsShown() && replayButton->gameObject->ActiveSelf() && replayButton->interactable;
}
float UIRevivePanel::CountDownFill() const { return IsShown() ? fill->fillAmount : 0.0f; }
float UIRevivePanel::ReviveButtonScale() const { return IsReviveButtonShown() ? reviveButton->transform->LocalScale().x : 1.0f; }
engine::UIScreenRect UIRevivePanel::ReviveButtonRect() const { return reviveButton ? reviveButton->WorldRect() : engine::UIScreenRect{}; }
engine::UIScreenRect UIRevivePanel::ReplayButtonRect() const {
    if (!replayButton) return {};
    const auto* rect = replayButton->gameObject->GetComponent<engine::RectTransform>();
    return rect ? rect->WorldRect() : engine::UIScreenRect{};
}
