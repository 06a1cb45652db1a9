#pragma once
// The revive panel: a pulsing revive button that plays a rewarded ad, a replay button that fades
// in after UI_REPLAY_DELAY, and a count-down ring that only shows the time running out (the panel
// waits for a button). Its fades run on real time, so the slow motion of a knock-down does not
// stretch them. Buttons are pressed by the pointer: down and up inside the same button.
#include "engine/math/Vector2.h"

class UIRevivePanel {
public:
    /// A button's place on screen, in pixels from the bottom-left corner.
    struct Rect {
        engine::Vector2 min;
        engine::Vector2 max;
        bool Contains(engine::Vector2 point) const {
            return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
        }
        engine::Vector2 Center() const { return (min + max) * 0.5f; }
    };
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
    /// Follows button 0 of the pointer for one frame: returns the button pressed (down and up
    /// inside it) in this frame, or None.
    Button TrackPointer(bool down, bool up, engine::Vector2 pointer, double realTime);

private:
    bool _shown = false;
    bool _reviveButtonShown = false;
    double _shownAt = 0.0; ///< real time of Show
    Button _pressed = Button::None; ///< the button under the pointer when it went down
};
