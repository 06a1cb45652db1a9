#pragma once
// The revive panel: a pulsing revive button that plays a rewarded ad, a replay button that fades
// in after UI_REPLAY_DELAY, and a count-down ring that only shows the time running out (the panel
// waits for a button). Its fades run on real time, so the slow motion of a knock-down does not
// stretch them.
#include "engine/math/Vector2.h"
#include "ui/UIRect.h"

class UIRevivePanel {
public:
    using Rect = UIRect;
    enum class Button { None, Revive, Replay };

    static constexpr float REPLAY_FADE_DURATION = 0.25f; ///< seconds of real time
    static constexpr float REVIVE_PULSE_SCALE = 1.05f;
    static constexpr float REVIVE_PULSE_DURATION = 0.5f; ///< seconds of real time, one way

    /// realTime: Time::RealTimeAsDouble() now.
    void Show(double realTime);
    void Hide();
    void SetReviveButtonEnabled(bool enable) { _reviveButtonShown = enable; }

    bool IsShown() const { return _shown; }
    bool IsReviveButtonShown() const { return _shown && _reviveButtonShown; }
    /// 0 before UI_REPLAY_DELAY, then fading to 1.
    float ReplayButtonAlpha(double realTime) const;
    /// The replay button takes presses once its fade-in has ended.
    bool IsReplayButtonInteractable(double realTime) const;
    /// The count-down ring's fill, 1 down to 0 over UI_REVIVE_COUNT_DOWN.
    float CountDownFill(double realTime) const;
    /// The revive button's pulsing scale, 1 to REVIVE_PULSE_SCALE and back.
    float ReviveButtonScale(double realTime) const;

    /// Where the buttons are on the current screen.
    static Rect ReviveButtonRect();
    static Rect ReplayButtonRect();

    /// The button under the pointer that would take a press now, or None.
    Button ButtonAt(engine::Vector2 pointer, double realTime) const;

private:
    bool _shown = false;
    bool _reviveButtonShown = false;
    double _shownAt = 0.0; ///< real time of Show
};
