#include "ui/UIManager.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "services/VeltoMob.h"

void UIManager::Init(UpgradeManager* upgradeManager, SkinManager* skinManager, int coins, int completedLevels) {
    _upgradeManager = upgradeManager;
    _skinManager = skinManager;
    _coins = coins;
    _completedLevels = completedLevels;
}

void UIManager::UpdateLevel(int level, engine::Color themeColor) {
    _level = level;
    _themeColor = themeColor;
}

void UIManager::UpdateLevelProgress(float fraction) { _levelProgress = fraction; }
void UIManager::ShowCheckPointTips() { ++_checkPointTipsShown; }
void UIManager::ShowCenterPanel() { _centerPanelShown = true; }
void UIManager::HideCenterPanel() { _centerPanelShown = false; }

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

bool UIManager::IsPointerOverUI(engine::Vector2 pointer) const {
    return _revivePanel.ButtonAt(pointer, engine::Time::RealTimeAsDouble()) != UIRevivePanel::Button::None;
}

void UIManager::Update() {
    if (!_revivePanel.IsShown()) return;
    const engine::Vector3 pointer = engine::Input::PointerPosition();
    switch (_revivePanel.TrackPointer(engine::Input::GetPointerDown(0), engine::Input::GetPointerUp(0),
                                      {pointer.x, pointer.y}, engine::Time::RealTimeAsDouble())) {
    case UIRevivePanel::Button::Revive: Button_WatchReviveAd(); break;
    case UIRevivePanel::Button::Replay: Button_Replay(); break;
    case UIRevivePanel::Button::None: break;
    }
}
