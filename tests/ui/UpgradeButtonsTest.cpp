// The centre panel's upgrade buttons as the player works them: prices and levels follow the
// progress, a short purse makes a button unpressable (no rewarded ad is ever ready here), a press
// buys the upgrade and refreshes both buttons and the coin balance.
#include "content/GameScene.h"
#include "game/AdsHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"
#include "ui/UIManager.h"

namespace {


class UpgradeButtonsTest : public GameWorldFixture {
protected:
    UpgradeButtonsTest() : GameWorldFixture([](PlayerData& progress) {
        progress.coins = 150;
        progress.attackLevel = 2;
    }) {
        scene.gameManager->RestartLevel(1);
    }
    UIManager& UI() { return *scene.uiManager; }
};

TEST_F(UpgradeButtonsTest, APressBuysTheUpgradeAndRefreshesBothButtonsAndTheBalance) {
    UI().ShowCenterPanel();
    Frames(1); // laid out where the buttons are drawn
    const engine::Vector2 attack = UI().AttackUpgradeButtonRect().Center();
    const engine::Vector2 defense = UI().DefenseUpgradeButtonRect().Center();
    EXPECT_EQ(UI().attackUpgradeButton.LevelText(), "等级 2");
    EXPECT_EQ(UI().attackUpgradeButton.CostText(), "150");
    EXPECT_EQ(UI().defenseUpgradeButton.CostText(), "100");

    Tap(attack); // the panel is still fading in
    EXPECT_EQ(PlayerData::Instance().attackLevel, 2);
    Advance(0.3);
    Tap(attack);
    EXPECT_EQ(PlayerData::Instance().attackLevel, 3);
    EXPECT_EQ(PlayerData::Instance().coins, 0);
    EXPECT_EQ(UI().CoinNumberText(), "0");
    EXPECT_EQ(UI().attackUpgradeButton.LevelText(), "等级 3");
    EXPECT_EQ(UI().attackUpgradeButton.CostText(), "200");
    EXPECT_FALSE(UI().defenseUpgradeButton.IsInteractable()) << "both buttons follow the purse";
    EXPECT_TRUE(UI().defenseUpgradeButton.IsCostShown());
    // What is drawn: prices on both, no ad badge (no rewarded ad is ever ready), greyed when short.
    for (const UIUpgradeButton* button : {&UI().attackUpgradeButton, &UI().defenseUpgradeButton}) {
        EXPECT_EQ(button->levelText->text, button->LevelText());
        EXPECT_EQ(button->costText->text, button->CostText());
        EXPECT_TRUE(button->costObj->ActiveInHierarchy());
        EXPECT_FALSE(button->adObj->ActiveSelf());
        EXPECT_FALSE(button->button->interactable);
    }
    EXPECT_EQ(UI().attackUpgradeButton.costText->text, "200");
    EXPECT_EQ(UI().defenseUpgradeButton.costText->text, "100");

    Tap(defense);
    EXPECT_EQ(PlayerData::Instance().defenseLevel, 1);
    UI().HideCenterPanel();
    PlayerData::Instance().coins = 500;
    UI().UdpateDefenseState();
    Tap(defense);
    EXPECT_EQ(PlayerData::Instance().defenseLevel, 1) << "a hidden panel takes no presses";
}

TEST_F(UpgradeButtonsTest, SteppingIntoTheZoneAgainLeavesTheOpenPanelPressable) {
    UI().ShowCenterPanel();
    Advance(0.3);
    UI().ShowCenterPanel(); // the hero bumps back into the check-point zone
    Tap(UI().AttackUpgradeButtonRect().Center());
    EXPECT_EQ(PlayerData::Instance().attackLevel, 3);
}

TEST_F(UpgradeButtonsTest, TheOpenPanelKeepsItsButtonsCurrentAndAFreeUpgradeWithoutAnAdFails) {
    UI().ShowCenterPanel();
    Advance(0.3);
    EXPECT_TRUE(UI().attackUpgradeButton.IsInteractable());
    PlayerData::Instance().coins = 10; // spent elsewhere: the panel's refresh catches up
    Advance(1.2);
    EXPECT_FALSE(UI().attackUpgradeButton.IsInteractable());
    EXPECT_FALSE(UI().attackUpgradeButton.IsAdShown());

    UI().TryAttackUpgrade(true);
    EXPECT_EQ(PlayerData::Instance().attackLevel, 2);
    ASSERT_FALSE(services.analytics->Reports().empty());
    EXPECT_EQ(services.analytics->Reports().back().id, "ad_attack_fail");
}

class TopLevelUpgradeTest : public GameWorldFixture {
protected:
    TopLevelUpgradeTest() : GameWorldFixture([](PlayerData& progress) {
        progress.coins = 100000000; // far more than any price
        progress.attackLevel = PlayerData::MAX_UPGRADE_LEVEL;
    }) {
        scene.gameManager->RestartLevel(1);
    }
    UIManager& UI() { return *scene.uiManager; }
};

TEST_F(TopLevelUpgradeTest, TheTopLevelShowsNoPriceAndTakesNoPresses) {
    UI().ShowCenterPanel();
    Advance(0.3);
    const UIUpgradeButton& attack = UI().attackUpgradeButton;
    EXPECT_EQ(attack.LevelText(), "已满级");
    EXPECT_EQ(attack.levelText->text, "已满级");
    EXPECT_FALSE(attack.costObj->ActiveSelf()) << "no price for an upgrade that does not exist";
    EXPECT_FALSE(attack.adObj->ActiveSelf());
    EXPECT_FALSE(attack.IsInteractable());
    EXPECT_FALSE(attack.button->interactable);

    Tap(UI().AttackUpgradeButtonRect().Center());
    UI().attackUpgradeButton.Button_Upgrade(); // a press that reaches the handler anyway
    Advance(1.2); // the panel's refresh loop runs and keeps the state
    EXPECT_EQ(PlayerData::Instance().attackLevel, PlayerData::MAX_UPGRADE_LEVEL);
    EXPECT_EQ(PlayerData::Instance().coins, 100000000);
    EXPECT_FALSE(UI().attackUpgradeButton.costObj->ActiveSelf());
    EXPECT_FALSE(UI().attackUpgradeButton.IsInteractable());
    // The other button is untouched by its neighbour's top level.
    EXPECT_EQ(UI().defenseUpgradeButton.LevelText(), "等级 1");
    EXPECT_TRUE(UI().defenseUpgradeButton.IsInteractable());
    EXPECT_TRUE(UI().defenseUpgradeButton.costObj->ActiveSelf());
}

} // namespace
