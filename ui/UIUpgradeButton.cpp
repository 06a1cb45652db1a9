#include "ui/UIUpgradeButton.h"

#include "services/VeltoMob.h"

void UIUpgradeButton::UpdateLevel(int level, int cost) {
    if (level != _level) {
        _level = level;
        _levelText = "等级 " + std::to_string(level);
    }
    if (cost != _cost) {
        _cost = cost;
        _costText = std::to_string(cost);
    }
}

void UIUpgradeButton::Refresh(int coins) {
    if (coins < _cost) {
        const bool adReady = Velto::Mob::VeltoMob::IsRewardedVdieoAdAvailable(0);
        _interactable = adReady;
        _adShown = adReady;
        _costShown = !adReady;
    } else {
        _interactable = true;
        _adShown = false;
        _costShown = true;
    }
}

void UIUpgradeButton::Button_Upgrade() {
    if (onUpgrade) onUpgrade(_adShown);
}
