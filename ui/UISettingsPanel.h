#pragma once
// The settings panel: a strip that slides in from the right edge under the settings button, with
// the sound switch, the haptics switch (only where the device can vibrate) and the help button
// whose card unfolds beneath the strip. The switches change the progress record's flags and take
// effect at once: sound off pauses all audio output, haptics off disables the haptics manager.
// While the panel is out, a transparent button over the whole screen closes it.
//
// The slides run on real time and are kept as numbers, the strip's anchored x and the card's
// y scale, together with the rects of the buttons, so that whatever draws the panel reads them
// and the pointer finds the buttons where they are drawn. Each slide starts from where the panel
// is at that moment, so a press during a slide turns it round without a jump.
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "ui/UIRect.h"

class UISettingsPanel {
public:
    enum class Button { None, Settings, Close, Help, Audio, Vibration };

    /// Width of the reference canvas the anchored x and the sizes below are given in.
    static constexpr float REFERENCE_WIDTH = 720.0f;
    static constexpr float SLIDE_DURATION = 0.25f; ///< seconds of real time, in and out
    static constexpr float HELP_DURATION = 0.25f;  ///< seconds of real time, unfold and fold

    /// Canvas units the strip hides beyond its shown place (to the right, off the screen).
    float moveX = 250.0f;
    /// The strip's shown anchored x (its left end, from the right edge, canvas units) with both
    /// switches, and with the haptics switch hidden (a shorter strip).
    float fullOffsetX = -240.0f;
    float noVibrationOffsetX = -160.0f;

    /// At every start: haptics support, the strip hidden and the card folded, the stored sound
    /// and haptics settings applied, the full-screen close button hidden.
    void Init();

    // Bound to the buttons; each first plays the button sound.
    /// Opens the panel, or closes it (folding the help card) when it is out.
    void Button_Settings();
    /// The full-screen button: closes the panel (and the card) when it is out.
    void Button_CloseSettings();
    void Button_ToggleHelp();
    void Button_ToggleAudio();
    void Button_ToggleVibration();

    /// Pauses all audio output when the player's sound is off, resumes it when on.
    void UpdateAudioState();
    /// Enables the haptics manager when haptics are supported and the player's setting is on.
    void UpdateVibrationState();

    bool IsShown() const { return _shown; }
    /// Out, or still sliding away after a close (deactivated once the slide has ended).
    bool IsActive(double realTime) const { return _shown || realTime < _slide.start + SLIDE_DURATION; }
    bool IsHelpShown() const { return _helpShown; }
    bool IsHelpActive(double realTime) const { return _helpShown || realTime < _help.start + HELP_DURATION; }
    bool IsCloseButtonShown() const { return _fsCloseShown; }
    bool IsVibrationButtonShown() const { return _hapticSupported; }
    /// Which sprite each switch shows: on or off.
    bool IsAudioOn() const { return _audioOn; }
    bool IsVibrationOn() const { return _vibrationOn; }
    /// The shown anchored x in use: fullOffsetX or noVibrationOffsetX.
    float OffsetX() const { return _offsetX; }

    /// The strip's anchored x now (canvas units from the right edge).
    float AnchoredX(double realTime) const { return _slide.At(realTime, SLIDE_DURATION); }
    /// The help card's y scale now, 0 folded to 1 unfolded (it may overshoot while moving).
    float HelpScaleY(double realTime) const { return _help.At(realTime, HELP_DURATION); }

    /// Where the buttons and the card are on the current screen.
    static UIRect SettingsButtonRect();
    static UIRect CloseButtonRect();
    UIRect StripRect(double realTime) const;
    UIRect HelpButtonRect(double realTime) const;
    UIRect AudioButtonRect(double realTime) const;
    UIRect VibrationButtonRect(double realTime) const;
    /// The card at its full height; HelpScaleY says how much of it shows, from its top down.
    UIRect HelpCardRect(double realTime) const;

    /// The button that takes a press at this screen point now, or None. The strip's buttons are
    /// above the settings button, which is above the full-screen close button.
    Button ButtonAt(engine::Vector2 pointer, double realTime) const;

private:
    /// A value moving from one number to another over a duration of real time.
    struct Slide {
        float from = 0.0f;
        float to = 0.0f;
        double start = -1.0e9; ///< real time the slide began; long ago means settled at `to`
        engine::Ease ease = engine::Ease::Linear;

        float At(double realTime, float duration) const;
        /// Kills the running slide where it is now and moves on to `target`.
        void MoveTo(float target, double realTime, float duration, engine::Ease how);
        void SetAt(float value);
    };

    void Show();
    void Hide();
    void ShowHelp();
    void HideHelp();
    void PlayButtonSound() const;
    /// The rect of the strip's slot-th button (0 nearest its left end).
    UIRect StripButtonRect(int slot, double realTime) const;

    Slide _slide;
    Slide _help;
    float _offsetX = 0.0f;
    bool _shown = false;
    bool _hapticSupported = false;
    bool _helpShown = false;
    bool _fsCloseShown = false;
    bool _audioOn = true;
    bool _vibrationOn = true;
};
