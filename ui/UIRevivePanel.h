#pragma once
// The revive panel: a pulsing revive button that plays a rewarded ad, a replay button that fades
// in after UI_REPLAY_DELAY, and a count-down ring that only shows the time running out (the panel
// waits for a button). Its fades run on real time, so the slow motion of a knock-down does not
// stretch them. What it reports is read off the drawn widgets.
#include "engine/ui/RectTransform.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UIButton;
class UIImage;
} // namespace engine

class UIRevivePanel {
public:
    static constexpr float REPLAY_FADE_DURATION = 0.25f; ///< seconds of real time
    static constexpr float REVIVE_PULSE_SCALE = 1.05f;
    static constexpr float REVIVE_PULSE_DURATION = 0.5f; ///< seconds of real time, one way

    // The drawn panel, set when the HUD is built.
    engine::GameObject* panel = nullptr;
    engine::RectTransform* reviveButton = nullptr;
    engine::CanvasGroup* replayButton = nullptr;
    engine::UIImage* fill = nullptr;

    void Show();
    void Hide();
    void SetReviveButtonEnabled(bool enable);

    bool IsShown() const;
    bool IsReviveButtonShown() const;
    float ReplayButtonAlpha() const;
    /// The replay button takes presses once its fade-in has ended.
    bool IsReplayButtonInteractable() const;
    /// The count-down ring's fill, 1 down to 0 over UI_REVIVE_COUNT_DOWN.
    float CountDownFill() const;
    float ReviveButtonScale() const;

    /// Where the buttons are drawn on the screen (as of the last layout).
    engine::UIScreenRect ReviveButtonRect() const;
    engine::UIScreenRect ReplayButtonRect() const;
};
