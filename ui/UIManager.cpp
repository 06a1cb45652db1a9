#include "ui/UIManager.h"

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
void UIManager::ShowRevivePanel() { _revivePanelShown = true; }
void UIManager::HideRevivePanel() { _revivePanelShown = false; }
