#pragma once
// One upgrade button of the centre panel (attack or defence): its level and price, and whether
// it is free for a rewarded ad when the coins fall short. Pressing it raises onUpgrade with
// whether the ad badge was showing. The drawn button, texts and badges are set when the HUD is
// built; what the button reports is what they show. At the highest level there is nothing left
// to buy: the level line says so ("已满级"), neither price nor ad badge shows, and presses do
// nothing.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class UIButton;
class UIText;
} // namespace engine

class UIUpgradeButton {
public:
    static constexpr const char* MAX_LEVEL_TEXT = "已满级";

    std::function<void(bool freeAd)> onUpgrade;
    engine::UIButton* button = nullptr;
    engine::UIText* levelText = nullptr;
    engine::GameObject* costObj = nullptr; ///< the coin price
    engine::GameObject* adObj = nullptr;   ///< the ad badge
    engine::UIText* costText = nullptr;

    /// The level text "等级 N" and the price; each is only rewritten when it changed.
    void UpdateLevel(int level, int cost);
    /// Short of coins: free for a ready ad (badge shown), else not pressable; else the price.
    /// At the highest level: not pressable, no price and no badge.
    void Refresh(int coins);
    /// Raises onUpgrade, except at the highest level.
    void Button_Upgrade();
    bool IsAtMaxLevel() const;

    int Level() const { return _level; }
    int Cost() const { return _cost; }
    const std::string& LevelText() const { return _levelText; }
    const std::string& CostText() const { return _costText; }
    bool IsInteractable() const { return _interactable; }
    bool IsAdShown() const { return _adShown; }
    bool IsCostShown() const { return _costShown; }

private:
    void Show();

    int _level = 0;
    int _cost = 0;
    std::string _levelText;
    std::string _costText;
    bool _interactable = false;
    bool _adShown = false;
    bool _costShown = true;
};
