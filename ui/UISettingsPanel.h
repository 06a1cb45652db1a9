#pragma once
// The settings panel: a strip that slides in from the right edge under the settings button, with
// the sound switch, the help button whose card unfolds beneath the strip, and the haptics switch
// (only where the device can vibrate). The switches change the progress record's flags and take
// effect at once: sound off pauses all audio output, haptics off disables the haptics manager.
// While the panel is out, a transparent button over the whole screen closes it.
//
// It sits on the strip's object in the HUD's tree; its slides are tweens on real time of the
// strip's anchored x and the card's y scale, so slow motion never stretches the interface. A
// press during a slide turns it round from where it is, without a jump.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class UIButton;
} // namespace engine

class UISettingsPanel : public engine::Component {
public:
    static constexpr float SLIDE_DURATION = 0.25f; ///< seconds of real time, in and out
    static constexpr float HELP_DURATION = 0.25f;  ///< seconds of real time, unfold and fold

    engine::GameObject* fsCloseButton = nullptr; ///< the full-screen close button behind the open strip
    engine::RectTransform* helpPanel = nullptr;  ///< the help card, hanging under the strip
    engine::UIButton* audioButton = nullptr;
    /// The switches' pictures are small trees of shapes: the one for the current state is shown.
    engine::GameObject* audioOn = nullptr;
    engine::GameObject* audioOff = nullptr;
    engine::UIButton* vibrationButton = nullptr;
    engine::GameObject* vibrationOn = nullptr;
    engine::GameObject* vibrationOff = nullptr;
    /// Canvas units the strip hides beyond its shown place (to the right, off the screen).
    float moveX = 250.0f;
    /// The strip's shown anchored x (its left end, from the right edge, canvas units) with both
    /// switches, and with the haptics switch hidden: the haptics switch is the strip's last slot,
    /// so without it the strip shows one slot less and the rest stays beyond the edge.
    float fullOffsetX = -240.0f;
    float noVibrationOffsetX = -160.0f;
    /// Canvas units between the help card's right end and the screen's right edge.
    float helpMarginX = 10.0f;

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
    bool IsActive() const;
    bool IsHelpShown() const { return _helpShown; }
    bool IsHelpActive() const;
    bool IsCloseButtonShown() const;
    bool IsVibrationButtonShown() const;
    /// Which picture each switch shows: on or off.
    bool IsAudioOn() const;
    bool IsVibrationOn() const;
    /// The shown anchored x in use: fullOffsetX or noVibrationOffsetX.
    float OffsetX() const { return _offsetX; }
    /// The strip's anchored x now (canvas units from the right edge).
    float AnchoredX() const;
    /// The help card's y scale now, 0 folded to 1 unfolded (it overshoots while moving).
    float HelpScaleY() const;

private:
    void Show();
    void Hide();
    void ShowHelp();
    void HideHelp();
    void PlayButtonSound() const;

    engine::RectTransform* _rectTransform = nullptr;
    float _offsetX = 0.0f;
    bool _shown = false;
    bool _hapticSupported = false;
    bool _helpShown = false;
};
