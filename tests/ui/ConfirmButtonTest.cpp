// A controller's confirm button on the game's own panels, pressed the way the window passes it
// on: the virtual finger in front of the pointer, asking the UI where the open panel's confirm
// button can be pressed, and tapping there. The revive panel revives, then replays; the skin
// page and the settings panel close; with no panel open it does nothing.
#include "actors/Player.h"
#include "engine/input/VirtualFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameManager.h"
#include "tests/support/GameWorldFixture.h"
#include "ui/UIManager.h"
#include "ui/UISettingsPanel.h"
#include "ui/UISkinPage.h"

namespace {

class ConfirmButtonTest : public GameWorldFixture {
protected:
    ConfirmButtonTest() {
        pad.confirmPointFinder = engine::UIEventSystem::ConfirmPoint;
        pad.pressesWidget = engine::UIEventSystem::PressesWidget;
        input.SetSource(&pad);
        scene.gameManager->RestartLevel(2);
        Frames(2);
    }
    ~ConfirmButtonTest() override { input.SetSource(&script); }

    UIManager& UI() { return *scene.uiManager; }
    engine::Vector2 HudButton(const char* name) {
        engine::Canvas::LayoutAll();
        return UI().gameUI->transform->Find(name)->gameObject->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    /// The confirm button, and the frames of its tap.
    void Confirm() {
        pad.PressConfirm();
        Frames(3);
    }

    engine::VirtualFinger pad{&script};
};

TEST_F(ConfirmButtonTest, OnTheRevivePanelItRevivesThenReplaysEvenWithTheStickStillHeld) {
    EXPECT_FALSE(engine::UIEventSystem::ConfirmPoint()) << "in play there is nothing to confirm";
    // Knocked down in the middle of a drag, the stick still out.
    pad.SetStick({0.0f, 1.0f});
    Frames(3);
    scene.gameManager->EnemyKnocksPlayerDown({0.0f, 0.0f, 1.0f});
    Advance(3.0);
    ASSERT_TRUE(UI().IsRevivePanelShown());
    ASSERT_TRUE(UI().RevivePanel().IsReviveButtonShown());

    Confirm();
    EXPECT_FALSE(UI().RevivePanel().IsReviveButtonShown()) << "no ad is ready: the revive button goes";
    EXPECT_TRUE(scene.player->IsDead());
    EXPECT_EQ(scene.gameManager->LevelTrials(), 0);

    Advance(2.3); // the replay button fades in
    Confirm();
    EXPECT_FALSE(UI().IsRevivePanelShown());
    EXPECT_EQ(scene.gameManager->LevelTrials(), 1);
    Advance(1.5);
    EXPECT_TRUE(scene.gameManager->IsRunningLevel());
    EXPECT_FALSE(scene.player->IsDead());
}

TEST_F(ConfirmButtonTest, TheSkinPageAndTheSettingsPanelClose) {
    Tap(HudButton("SkinButton"));
    Advance(UISkinPage::FADE_DURATION + 0.05);
    ASSERT_TRUE(UI().skinPage->gameObject->ActiveInHierarchy());
    Confirm();
    Advance(UISkinPage::FADE_DURATION + 0.05);
    EXPECT_FALSE(UI().skinPage->gameObject->ActiveInHierarchy());

    Tap(HudButton("SettingsButton"));
    ASSERT_TRUE(UI().settingsPanel->IsShown());
    // Its close button fills the screen behind the panel's strip.
    Confirm();
    EXPECT_FALSE(UI().settingsPanel->IsShown());
    EXPECT_FALSE(UI().settingsPanel->IsCloseButtonShown());
}

} // namespace
