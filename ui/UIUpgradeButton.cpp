#include "ui/UIUpgradeButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"

void UIUpgradeButton::UpdateLevel(int level, int cost) {
    if (level != _level) {
        _level = level;
        _levelText = IsAtMaxLevel() ? MAX_LEVEL_TEXT : "等级 " + std::to_string(level);
    }
    if (cost != _cost) {
        _cost = cost;
        _costText = std::to_string(cost);
    }
    if (IsAtMaxLevel()) _interactable = _adShown = _costShown = false;
    Show();
}

bool UIUpgradeButton::IsAtMaxLevel() const { return _level >= PlayerData::MAX_UPGRADE_LEVEL; }

void UIUpgradeButton::Refresh(int coins) {
    if (IsAtMaxLevel()) {
        // Its price is for an upgrade that does not exist, and an ad would grant nothing.
        _interactable = false;
        _adShown = false;
        _costShown = false;
    } else if (coins < _cost) {
        const bool adReady = VeltoMob::IsRewardedVdieoAdAvailable(0);
        _interactable = adReady;
        _adShown = adReady;
        _costShown = !adReady;
    } else {
        _interactable = true;
        _adShown = false;
        _costShown = true;
    }
    Show();
}

void UIUpgradeButton::Show() {
    // The strings are kept here and copied to the drawn texts, so both always agree.
    if (levelText) levelText->text = _levelText;
    if (costText) costText->text = _costText;
    if (button) button->interactable = _interactable;
    if (adObj) adObj->SetActive(_adShown);
    if (costObj) costObj->SetActive(_costShown);
}

void UIUpgradeButton::Button_Upgrade() {
    if (IsAtMaxLevel()) return;
    if (onUpgrade) onUpgrade(_adShown);
}
