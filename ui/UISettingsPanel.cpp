#include "ui/UISettingsPanel.h"

#include "engine/audio/AudioDevice.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"
#include "storage/PlayerData.h"

namespace {

// The layout, in canvas units across (REFERENCE_WIDTH wide) and fractions of the screen's height
// up: the settings button in the top-right corner, the strip in a row under it, its buttons one
// per slot from its left end, the help card hanging under the strip's right end.
constexpr float SETTINGS_BUTTON_X = -50.0f; ///< centre, from the right edge
constexpr float SETTINGS_BUTTON_SIZE = 70.0f;
constexpr float SETTINGS_BUTTON_Y = 0.955f;
constexpr float BUTTON_HEIGHT = 0.05f;
constexpr float STRIP_Y = 0.895f;
constexpr float STRIP_HEIGHT = 0.058f;
constexpr float SLOT_WIDTH = 75.0f;
constexpr float STRIP_MARGIN = 5.0f; ///< after the last slot
constexpr float SLOT_BUTTON_WIDTH = 65.0f;
constexpr float HELP_CARD_WIDTH = 400.0f;
constexpr float HELP_CARD_HEIGHT = 0.22f;
constexpr float HELP_CARD_GAP = 0.008f; ///< between the strip and the card's top

float ScreenFractionX(float anchoredX) { return 1.0f + anchoredX / UISettingsPanel::REFERENCE_WIDTH; }
float WidthFraction(float width) { return width / UISettingsPanel::REFERENCE_WIDTH; }

double Now() { return engine::Time::RealTimeAsDouble(); }

} // namespace

float UISettingsPanel::Slide::At(double realTime, float duration) const {
    const double elapsed = realTime - start;
    if (elapsed >= duration) return to;
    const float t = engine::Mathf::Clamp01(static_cast<float>(elapsed / duration));
    return engine::Mathf::LerpUnclamped(from, to, engine::Easing::Evaluate(ease, t));
}

void UISettingsPanel::Slide::MoveTo(float target, double realTime, float duration, engine::Ease how) {
    from = At(realTime, duration);
    to = target;
    start = realTime;
    ease = how;
}

void UISettingsPanel::Slide::SetAt(float value) {
    from = value;
    to = value;
    start = -1.0e9;
}

void UISettingsPanel::Init() {
    _hapticSupported = HapticManager::IsHapticSupported();
    _offsetX = _hapticSupported ? fullOffsetX : noVibrationOffsetX;
    _shown = false;
    _slide.SetAt(_offsetX + moveX);
    _helpShown = false;
    _help.SetAt(0.0f);
    UpdateAudioState();
    UpdateVibrationState();
    _fsCloseShown = false;
}

void UISettingsPanel::PlayButtonSound() const {
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, GameOptions::UI_BUTTON_PITCH);
}

void UISettingsPanel::Button_Settings() {
    PlayButtonSound();
    if (!_shown) {
        Show();
        return;
    }
    Hide();
    if (_helpShown) HideHelp();
}

void UISettingsPanel::Button_CloseSettings() {
    PlayButtonSound();
    if (!_shown) return;
    Hide();
    if (_helpShown) HideHelp();
}

void UISettingsPanel::Button_ToggleHelp() {
    PlayButtonSound();
    if (_helpShown) HideHelp();
    else ShowHelp();
}

void UISettingsPanel::Button_ToggleAudio() {
    // The click goes out before the pause, so switching sound off is still heard.
    PlayButtonSound();
    PlayerData& data = PlayerData::Instance();
    data.audioEnabled = !data.audioEnabled;
    UpdateAudioState();
}

void UISettingsPanel::Button_ToggleVibration() {
    PlayButtonSound();
    PlayerData& data = PlayerData::Instance();
    data.vibrationEnabled = !data.vibrationEnabled;
    UpdateVibrationState();
}

void UISettingsPanel::Show() {
    _slide.MoveTo(_offsetX, Now(), SLIDE_DURATION, engine::Ease::OutBack);
    _shown = true;
    _fsCloseShown = true;
}

void UISettingsPanel::Hide() {
    _fsCloseShown = false;
    _shown = false;
    _slide.MoveTo(_offsetX + moveX, Now(), SLIDE_DURATION, engine::Ease::InBack);
}

void UISettingsPanel::ShowHelp() {
    _helpShown = true;
    _help.MoveTo(1.0f, Now(), HELP_DURATION, engine::Ease::OutBack);
}

void UISettingsPanel::HideHelp() {
    _helpShown = false;
    _help.MoveTo(0.0f, Now(), HELP_DURATION, engine::Ease::InBack);
}

void UISettingsPanel::UpdateAudioState() {
    _audioOn = PlayerData::Instance().audioEnabled;
    engine::AudioDevice::SetPaused(!_audioOn);
}

void UISettingsPanel::UpdateVibrationState() {
    _vibrationOn = _hapticSupported && PlayerData::Instance().vibrationEnabled;
    if (HapticManager::instance) HapticManager::instance->SetEnabled(_vibrationOn);
}

UIRect UISettingsPanel::SettingsButtonRect() {
    return UIRect::OnScreen(ScreenFractionX(SETTINGS_BUTTON_X), SETTINGS_BUTTON_Y, WidthFraction(SETTINGS_BUTTON_SIZE),
                            BUTTON_HEIGHT);
}

UIRect UISettingsPanel::CloseButtonRect() { return UIRect::OnScreen(0.5f, 0.5f, 1.0f, 1.0f); }

UIRect UISettingsPanel::StripRect(double realTime) const {
    const float slots = _hapticSupported ? 3.0f : 2.0f;
    const float width = slots * SLOT_WIDTH + STRIP_MARGIN;
    const float centre = AnchoredX(realTime) + width * 0.5f;
    return UIRect::OnScreen(ScreenFractionX(centre), STRIP_Y, WidthFraction(width), STRIP_HEIGHT);
}

UIRect UISettingsPanel::StripButtonRect(int slot, double realTime) const {
    const float centre = AnchoredX(realTime) + SLOT_WIDTH * (static_cast<float>(slot) + 0.5f);
    return UIRect::OnScreen(ScreenFractionX(centre), STRIP_Y, WidthFraction(SLOT_BUTTON_WIDTH), BUTTON_HEIGHT);
}

UIRect UISettingsPanel::AudioButtonRect(double realTime) const { return StripButtonRect(0, realTime); }
UIRect UISettingsPanel::VibrationButtonRect(double realTime) const { return StripButtonRect(1, realTime); }
UIRect UISettingsPanel::HelpButtonRect(double realTime) const {
    return StripButtonRect(_hapticSupported ? 2 : 1, realTime);
}

UIRect UISettingsPanel::HelpCardRect(double realTime) const {
    const UIRect strip = StripRect(realTime);
    const float right = strip.max.x / static_cast<float>(engine::Screen::Width());
    const float top = STRIP_Y - STRIP_HEIGHT * 0.5f - HELP_CARD_GAP;
    const float width = WidthFraction(HELP_CARD_WIDTH);
    return UIRect::OnScreen(right - width * 0.5f, top - HELP_CARD_HEIGHT * 0.5f, width, HELP_CARD_HEIGHT);
}

UISettingsPanel::Button UISettingsPanel::ButtonAt(engine::Vector2 pointer, double realTime) const {
    if (_shown) {
        if (AudioButtonRect(realTime).Contains(pointer)) return Button::Audio;
        if (_hapticSupported && VibrationButtonRect(realTime).Contains(pointer)) return Button::Vibration;
        if (HelpButtonRect(realTime).Contains(pointer)) return Button::Help;
    }
    if (SettingsButtonRect().Contains(pointer)) return Button::Settings;
    if (!_fsCloseShown) return Button::None;
    // The strip and the unfolded card cover the close button: a press on them closes nothing.
    if (StripRect(realTime).Contains(pointer)) return Button::None;
    if (_helpShown && HelpCardRect(realTime).Contains(pointer)) return Button::None;
    return Button::Close;
}
