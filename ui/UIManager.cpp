#include "ui/UIManager.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "presentation/UIButtonSound.h"
#include "engine/scene/GameObject.h"
#include "game/UpgradeManager.h"
#include "services/VeltoMob.h"

void UIManager::Awake() {
    attackUpgradeButton.onUpgrade = [this](bool freeAd) { TryAttackUpgrade(freeAd); };
    defenseUpgradeButton.onUpgrade = [this](bool freeAd) { TryDefenseUpgrade(freeAd); };
    const std::pair<Button, const char*> buttons[] = {{Button::Revive, "ReviveButton"},
                                                      {Button::Replay, "ReplayButton"},
                                                      {Button::AttackUpgrade, "AttackUpgradeButton"},
                                                      {Button::DefenseUpgrade, "DefenseUpgradeButton"},
                                                      {Button::Settings, "SettingsButton"},
                                                      {Button::CloseSettings, "SettingsCloseButton"},
                                                      {Button::SettingsHelp, "SettingsHelpButton"},
                                                      {Button::SettingsAudio, "SettingsAudioButton"},
                                                      {Button::SettingsVibration, "SettingsVibrationButton"}};
    for (const auto& [button, name] : buttons)
        engine::GameObject::Create(name, transform)->AddComponent<Velto::Audio::UIButtonSound>(&ButtonClick(button));
}

void UIManager::Init(UpgradeManager* upgradeManager, SkinManager* skinManager, int coins, int completedLevels) {
    // Every start re-applies the stored sound and haptics settings through the panel.
    _settingsPanel.Init();
    UpdateCoinNumber(coins);
    _upgradeManager = upgradeManager;
    _skinManager = skinManager;
    _completedLevels = completedLevels;
    UpdateAttackState();
    UdpateDefenseState();
}

void UIManager::UpdateCoinNumber(int coins) {
    _coins = coins;
    _coinNumberText = std::to_string(coins);
}

void UIManager::UpdateAttackState() {
    if (!_upgradeManager) return;
    const int level = _upgradeManager->AttackLevel();
    attackUpgradeButton.UpdateLevel(level, UpgradeManager::CostForUpgradeLevel(level));
    attackUpgradeButton.Refresh(_upgradeManager->Coins());
}

void UIManager::UdpateDefenseState() {
    if (!_upgradeManager) return;
    const int level = _upgradeManager->DefenseLevel();
    defenseUpgradeButton.UpdateLevel(level, UpgradeManager::CostForUpgradeLevel(level));
    defenseUpgradeButton.Refresh(_upgradeManager->Coins());
}

engine::Routine UIManager::UpgradeStateLoop() {
    // Keeps price, level and ad badge current while the panel is open (an ad may become ready).
    for (;;) {
        UpdateAttackState();
        UdpateDefenseState();
        co_await engine::WaitForSeconds{UPGRADE_STATE_INTERVAL};
    }
}

void UIManager::TryAttackUpgrade(bool freeAd) {
    if (!_upgradeManager) return;
    if (freeAd) {
        _upgradeManager->TryFreeAdUpgrade([this](bool success) { OnAdCompleteForAttack(success); });
    } else if (_upgradeManager->BuyAttackUpgrade()) {
        UpdateCoinNumber(_upgradeManager->Coins());
        UpdateAttackState();
        UdpateDefenseState();
    }
}

void UIManager::OnAdCompleteForAttack(bool success) {
    if (!success) {
        Velto::Mob::VeltoMob::TrackCustomEvent("ad_attack_fail", "");
        return;
    }
    AdsHelper::Instance().MarkRewardedVideoAdShown();
    _upgradeManager->DoAttackUpgrade();
    UpdateAttackState();
    Velto::Mob::VeltoMob::TrackCustomEvent("ad_attack_done", "");
}

void UIManager::TryDefenseUpgrade(bool freeAd) {
    if (!_upgradeManager) return;
    if (freeAd) {
        _upgradeManager->TryFreeAdUpgrade([this](bool success) { OnAdCompleteForDefense(success); });
    } else if (_upgradeManager->BuyDefenseUpgrade()) {
        UpdateCoinNumber(_upgradeManager->Coins());
        UpdateAttackState();
        UdpateDefenseState();
    }
}

void UIManager::OnAdCompleteForDefense(bool success) {
    if (!success) {
        Velto::Mob::VeltoMob::TrackCustomEvent("ad_defense_fail", "");
        return;
    }
    AdsHelper::Instance().MarkRewardedVideoAdShown();
    _upgradeManager->DoDefenseUpgrade();
    UdpateDefenseState();
    Velto::Mob::VeltoMob::TrackCustomEvent("ad_defense_done", "");
}

void UIManager::UpdateLevel(int level, engine::Color themeColor) {
    _level = level;
    _themeColor = themeColor;
}

void UIManager::UpdateLevelProgress(float fraction) { _levelProgress = fraction; }
void UIManager::ShowCheckPointTips() { ++_checkPointTipsShown; }
void UIManager::ShowCenterPanel() {
    if (!_centerPanelShown) _centerPanelShownAt = engine::Time::RealTimeAsDouble();
    _centerPanelShown = true;
    if (!_upgradeStateCheck.IsRunning()) _upgradeStateCheck = StartRoutine(UpgradeStateLoop());
}

void UIManager::HideCenterPanel() {
    _centerPanelShown = false;
    StopRoutine(_upgradeStateCheck);
}

bool UIManager::IsCenterPanelInteractable() const {
    return _centerPanelShown && engine::Time::RealTimeAsDouble() - _centerPanelShownAt >= PANEL_FADE_DURATION;
}

UIRect UIManager::AttackUpgradeButtonRect() { return UIRect::OnScreen(0.3f, 0.14f, 0.32f, 0.1f); }
UIRect UIManager::DefenseUpgradeButtonRect() { return UIRect::OnScreen(0.7f, 0.14f, 0.32f, 0.1f); }

void UIManager::ShowSkinProgress(const SkinUnlockProgress& progress) {
    _skinProgress = progress;
    _skinProgressShown = true;
}

void UIManager::HideSkinProgress() { _skinProgressShown = false; }
void UIManager::ShowCoinUnits(std::string_view text) {
    _coinUnitText = text;
    _coinUnitsShown = true;
}

void UIManager::HideCoinUnits() { _coinUnitsShown = false; }

void UIManager::ShowCoverLayer(engine::Color color) {
    _coverColor = color;
    _coverLayerShown = true;
}

void UIManager::HideCoverLayer() { _coverLayerShown = false; }
void UIManager::ShowRevivePanel() { _revivePanel.Show(engine::Time::RealTimeAsDouble()); }
void UIManager::HideRevivePanel() { _revivePanel.Hide(); }

void UIManager::Button_WatchReviveAd() {
    if (_watchingAd) return;
    // Without a ready ad the button only takes itself away and replay is the way on.
    _revivePanel.SetReviveButtonEnabled(false);
    if (!Velto::Mob::VeltoMob::IsRewardedVdieoAdAvailable(0)) return;
    _watchingAd = true;
    Velto::Mob::VeltoMob::ShowRewardedVideoAd(0, [this](bool success) { OnReviveAdComplete(success); });
}

void UIManager::OnReviveAdComplete(bool success) {
    _watchingAd = false;
    if (success) {
        AdsHelper::Instance().MarkRewardedVideoAdShown();
        if (GameManager::instance) GameManager::instance->AcceptRevive();
    } else if (GameManager::instance) {
        GameManager::instance->RefuseRevive();
    }
    _revivePanel.Hide();
}

void UIManager::Button_Replay() {
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, GameOptions::UI_BUTTON_PITCH);
    if (GameManager::instance) GameManager::instance->RefuseRevive();
    _revivePanel.Hide();
}

UIManager::Button UIManager::ButtonAt(engine::Vector2 pointer) const {
    const double now = engine::Time::RealTimeAsDouble();
    switch (_revivePanel.ButtonAt(pointer, now)) {
    case UIRevivePanel::Button::Revive: return Button::Revive;
    case UIRevivePanel::Button::Replay: return Button::Replay;
    case UIRevivePanel::Button::None: break;
    }
    // The open settings panel's close button covers the rest of the screen.
    switch (_settingsPanel.ButtonAt(pointer, now)) {
    case UISettingsPanel::Button::Settings: return Button::Settings;
    case UISettingsPanel::Button::Close: return Button::CloseSettings;
    case UISettingsPanel::Button::Help: return Button::SettingsHelp;
    case UISettingsPanel::Button::Audio: return Button::SettingsAudio;
    case UISettingsPanel::Button::Vibration: return Button::SettingsVibration;
    case UISettingsPanel::Button::None: break;
    }
    if (_settingsPanel.IsShown()) return Button::None;
    if (!IsCenterPanelInteractable()) return Button::None;
    if (attackUpgradeButton.IsInteractable() && AttackUpgradeButtonRect().Contains(pointer)) return Button::AttackUpgrade;
    if (defenseUpgradeButton.IsInteractable() && DefenseUpgradeButtonRect().Contains(pointer))
        return Button::DefenseUpgrade;
    return Button::None;
}

void UIManager::Update() {
    const bool down = engine::Input::GetPointerDown(0);
    const bool up = engine::Input::GetPointerUp(0);
    if (!down && !up) return;
    const engine::Vector3 position = engine::Input::PointerPosition();
    const Button under = ButtonAt({position.x, position.y});
    if (down) _pressed = under;
    if (!up) return;
    const Button pressed = _pressed;
    _pressed = Button::None;
    if (pressed == Button::None || under != pressed) return;
    ButtonClick(pressed).Invoke();
    switch (pressed) {
    case Button::Revive: Button_WatchReviveAd(); break;
    case Button::Replay: Button_Replay(); break;
    case Button::AttackUpgrade: attackUpgradeButton.Button_Upgrade(); break;
    case Button::DefenseUpgrade: defenseUpgradeButton.Button_Upgrade(); break;
    case Button::Settings: _settingsPanel.Button_Settings(); break;
    case Button::CloseSettings: _settingsPanel.Button_CloseSettings(); break;
    case Button::SettingsHelp: _settingsPanel.Button_ToggleHelp(); break;
    case Button::SettingsAudio: _settingsPanel.Button_ToggleAudio(); break;
    case Button::SettingsVibration: _settingsPanel.Button_ToggleVibration(); break;
    case Button::None: break;
    }
}
