/*
 * Shows and hides the badge around one flag, _isShown: the first ShowText after a Hide runs the
 * slide and starts the pulse, and later calls only change the text. Each entrance kills leftover
 * tweens before it sets its starting values, so a badge shown again during its fade-out comes back
 * at full alpha.
 */
#include "ui/UICoinUnits.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/GameOptions.h"

void UICoinUnits::Awake() {
    _rectTransform = gameObject->GetComponent<engine::RectTransform>();
    // Read before any slide has moved the badge; read later, it could be a point halfway through
    // one.
    if (_rectTransform) _originalX = _rectTransform->anchoredPosition.x;
    gameObject->SetActive(false);
}

void UICoinUnits::UpdateUnits(int units) { ShowText("x" + std::to_string(units)); }

void UICoinUnits::ShowText(std::string_view text) {
    if (!_isShown) {
        _isShown = true;
        engine::Tween::KillTarget(transform);
        if (canvasGroup) {
            engine::Tween::KillTarget(canvasGroup);
            canvasGroup->alpha = 1.0f;
        }
        transform->SetLocalScale(engine::Vector3::One());
        gameObject->SetActive(true);
        if (_rectTransform) {
            engine::Tween::KillTarget(_rectTransform);
            _rectTransform->anchoredPosition.x = _originalX - GameOptions::UI_HIDE_MOVE_X;
            _rectTransform->TweenAnchorX(_originalX, SLIDE_DURATION).SetEase(engine::Ease::OutBack);
        }
        // Swings between 1 and 1.05 without end, one second there and back, until Hide kills it
        // through its target.
        engine::Tween::Scale(transform, PULSE_SCALE, PULSE_DURATION)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetIgnoreTimeScale(true);
    }
    if (unitText) unitText->text = text;
}

void UICoinUnits::Hide() {
    _isShown = false;
    engine::Tween::KillTarget(transform);
    if (_rectTransform) engine::Tween::KillTarget(_rectTransform);
    if (canvasGroup) {
        engine::Tween::KillTarget(canvasGroup);
        if (gameObject->ActiveSelf()) engine::CanvasGroupExtensions::HideFadeOut(canvasGroup, FADE_DURATION);
    }
}
