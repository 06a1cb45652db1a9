/*
 * Drives the settings strip and its help card, and applies the stored sound and haptics flags.
 * Init has to run first, since it finds the rect and settles the shown x that Show and Hide slide
 * to and from. The button handlers flip _shown and _helpShown at once and leave the tweens to
 * catch up, so these flags give the state being moved to, not what is on screen. The two toggles
 * write PlayerData, then call an Update method that reads the flag back and applies it to both the
 * output and the pictures.
 */
#include "ui/UISettingsPanel.h"

#include "engine/audio/AudioDevice.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"
#include "storage/PlayerData.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

bool ActiveSelf(const engine::GameObject* object) { return object && object->ActiveSelf(); }

// Writes back a copy of the whole scale with only y changed, so x and z keep their values. The
// transform must not be null.
void SetScaleY(engine::Transform* transform, float y) {
    engine::Vector3 scale = transform->LocalScale();
    scale.y = y;
    transform->SetLocalScale(scale);
}

} // namespace

void UISettingsPanel::Init() {
    _rectTransform = gameObject->GetComponent<engine::RectTransform>();
    // Haptics support is settled first because the strip's x, the card's x and the vibration
    // picture below all depend on it.
    _hapticSupported = HapticManager::IsHapticSupported();
    _offsetX = _hapticSupported ? fullOffsetX : noVibrationOffsetX;
    if (vibrationButton) vibrationButton->gameObject->SetActive(_hapticSupported);
    _shown = false;
    if (_rectTransform) {
        engine::Tween::KillTarget(_rectTransform);
        // With the default offsets the strip waits at -240 + 250 = 10, or at -160 + 250 = 90
        // without the haptics switch.
        _rectTransform->anchoredPosition.x = _offsetX + moveX;
    }
    // Away means inactive: not drawn and taking no presses, as at the end of a slide out.
    gameObject->SetActive(false);
    _helpShown = false;
    if (helpPanel) {
        engine::Tween::KillTarget(helpPanel->transform);
        // The card's right end keeps its margin from the screen's edge whichever strip is in use.
        helpPanel->anchoredPosition.x = -_offsetX - helpMarginX;
        SetScaleY(helpPanel->transform, 0.0f);
        helpPanel->gameObject->SetActive(false);
    }
    UpdateAudioState();
    UpdateVibrationState();
    SetActive(fsCloseButton, false);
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
    // A press that arrives while the strip is already sliding away still clicks, but does not
    // start the slide again.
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

// The kill drops a slide out that is still running; its completion would otherwise deactivate the
// strip just reopened. OutBack carries the strip a little past _offsetX before it settles there.
void UISettingsPanel::Show() {
    gameObject->SetActive(true);
    if (_rectTransform) {
        engine::Tween::KillTarget(_rectTransform);
        _rectTransform->TweenAnchorX(_offsetX, SLIDE_DURATION).SetEase(engine::Ease::OutBack);
    }
    _shown = true;
    SetActive(fsCloseButton, true);
}

void UISettingsPanel::Hide() {
    SetActive(fsCloseButton, false);
    // Cleared before the slide ends, so a press on the settings button halfway out reopens the
    // panel instead of closing it twice.
    _shown = false;
    // With no rect there is nothing to slide, so the strip goes inactive at once.
    if (!_rectTransform) {
        gameObject->SetActive(false);
        return;
    }
    engine::Tween::KillTarget(_rectTransform);
    _rectTransform->TweenAnchorX(_offsetX + moveX, SLIDE_DURATION)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] { gameObject->SetActive(false); });
}

void UISettingsPanel::ShowHelp() {
    // The flag flips even when there is no card, so Button_ToggleHelp keeps alternating between
    // its two branches.
    _helpShown = true;
    if (!helpPanel) return;
    helpPanel->gameObject->SetActive(true);
    engine::Tween::KillTarget(helpPanel->transform);
    engine::Tween::ScaleY(helpPanel->transform, 1.0f, HELP_DURATION)
        .SetEase(engine::Ease::OutBack)
        .SetIgnoreTimeScale(true);
}

void UISettingsPanel::HideHelp() {
    _helpShown = false;
    if (!helpPanel) return;
    engine::Tween::KillTarget(helpPanel->transform);
    // The callback holds the card itself, so the object deactivated at the end is the one that was
    // folded.
    engine::RectTransform* card = helpPanel;
    engine::Tween::ScaleY(card->transform, 0.0f, HELP_DURATION)
        .SetEase(engine::Ease::InBack)
        .SetIgnoreTimeScale(true)
        .OnComplete([card] { card->gameObject->SetActive(false); });
}

void UISettingsPanel::UpdateAudioState() {
    const bool on = PlayerData::Instance().audioEnabled;
    engine::AudioDevice::SetPaused(!on);
    SetActive(audioOn, on);
    SetActive(audioOff, !on);
}

void UISettingsPanel::UpdateVibrationState() {
    // Without haptics support the switch reads off whatever is stored, and the stored choice is
    // left as it is.
    const bool on = _hapticSupported && PlayerData::Instance().vibrationEnabled;
    if (HapticManager::instance) HapticManager::instance->SetEnabled(on);
    SetActive(vibrationOn, on);
    SetActive(vibrationOff, !on);
}

bool UISettingsPanel::IsActive() const { return gameObject->ActiveSelf(); }
bool UISettingsPanel::IsHelpActive() const { return helpPanel && helpPanel->gameObject->ActiveSelf(); }
bool UISettingsPanel::IsCloseButtonShown() const { return ActiveSelf(fsCloseButton); }
bool UISettingsPanel::IsVibrationButtonShown() const { return vibrationButton && vibrationButton->gameObject->ActiveSelf(); }
// Read from the pictures, so a change to PlayerData shows here only after the matching Update
// method has run.
bool UISettingsPanel::IsAudioOn() const { return ActiveSelf(audioOn); }
bool UISettingsPanel::IsVibrationOn() const { return ActiveSelf(vibrationOn); }
float UISettingsPanel::AnchoredX() const { return _rectTransform ? _rectTransform->anchoredPosition.x : 0.0f; }
float UISettingsPanel::HelpScaleY() const { return helpPanel ? helpPanel->transform->LocalScale().y : 0.0f; }
