#include "ui/UIRevivePanel.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/Easing.h"
#include "game/GameOptions.h"

using engine::Mathf;
using engine::Vector2;

void UIRevivePanel::Show(double realTime) {
    _shown = true;
    _reviveButtonShown = true;
    _shownAt = realTime;
}

void UIRevivePanel::Hide() { _shown = false; }

float UIRevivePanel::ReplayButtonAlpha(double realTime) const {
    if (!_shown) return 0.0f;
    const double sinceFade = realTime - _shownAt - GameOptions::UI_REPLAY_DELAY;
    return Mathf::Clamp01(static_cast<float>(sinceFade / REPLAY_FADE_DURATION));
}

bool UIRevivePanel::IsReplayButtonInteractable(double realTime) const {
    return _shown && realTime - _shownAt >= GameOptions::UI_REPLAY_DELAY + REPLAY_FADE_DURATION;
}

float UIRevivePanel::CountDownFill(double realTime) const {
    if (!_shown) return 0.0f;
    return 1.0f - Mathf::Clamp01(static_cast<float>((realTime - _shownAt) / GameOptions::UI_REVIVE_COUNT_DOWN));
}

float UIRevivePanel::ReviveButtonScale(double realTime) const {
    if (!IsReviveButtonShown()) return 1.0f;
    // Back and forth: even legs grow, odd legs shrink.
    const double legs = (realTime - _shownAt) / REVIVE_PULSE_DURATION;
    const double leg = std::floor(legs);
    float t = static_cast<float>(legs - leg);
    if (static_cast<long long>(leg) % 2 != 0) t = 1.0f - t;
    return Mathf::LerpUnclamped(1.0f, REVIVE_PULSE_SCALE, engine::Easing::Evaluate(engine::Ease::InOutSine, t));
}

UIRevivePanel::Rect UIRevivePanel::ReviveButtonRect() { return UIRect::OnScreen(0.5f, 0.5f, 0.56f, 0.11f); }
UIRevivePanel::Rect UIRevivePanel::ReplayButtonRect() { return UIRect::OnScreen(0.5f, 0.36f, 0.4f, 0.07f); }

UIRevivePanel::Button UIRevivePanel::ButtonAt(Vector2 pointer, double realTime) const {
    if (!_shown) return Button::None;
    if (IsReviveButtonShown() && ReviveButtonRect().Contains(pointer)) return Button::Revive;
    if (IsReplayButtonInteractable(realTime) && ReplayButtonRect().Contains(pointer)) return Button::Replay;
    return Button::None;
}
