// The skin page and the skin-progress card in the game's own scene, worked with the pointer by
// screen position: the HUD's skin button opens the page over the HUD, the page keeps the hero from
// steering, a skin selected on it dresses the hero when the page closes, and a won level shows the
// card with the progress to the next skin.
#include <string>

#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "content/GameScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/GameManager.h"
#include "game/SkinManager.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"
#include "ui/UIManager.h"
#include "ui/UISkinCell.h"
#include "ui/UISkinPage.h"
#include "ui/UISkinProgress.h"

namespace {

class SkinPageInGameTest : public GameWorldFixture {
protected:
    // Level 9 is being played, 8 are behind: the first three skins are unlocked, the fourth not.
    SkinPageInGameTest() : GameWorldFixture([](PlayerData& progress) { progress.levelNumber = 9; }) {
        scene.gameManager->RestartLevel(9);
        Frames(2);
    }
    UIManager& UI() { return *scene.uiManager; }
    UISkinPage& Page() { return *UI().skinPage; }
    static engine::Vector2 CenterOf(const engine::Transform* element) {
        engine::Canvas::LayoutAll();
        return element->gameObject->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    engine::Vector2 SkinButton() { return CenterOf(UI().gameUI->transform->Find("SkinButton")); }
    engine::Vector2 CloseButton() { return CenterOf(Page().transform->Find("CloseButton")); }
    int ButtonSounds() const { return scene.audioHub->SoundRequests(SoundEffectType::Button).count; }
    bool PageOpen() { return Page().gameObject->ActiveInHierarchy() && Page().canvasGroup->alpha == 1.0f; }

    void OpenPage() {
        Tap(SkinButton());
        Advance(UISkinPage::FADE_DURATION + 0.05);
        ASSERT_TRUE(PageOpen());
    }
    /// A drag across the middle of the screen; returns how far the hero rode during it.
    float DragAcrossTheScreen() {
        const engine::Vector3 before = scene.player->transform->Position();
        const engine::Vector2 from{ScreenCenter().x, ScreenCenter().y * 0.6f};
        const engine::Vector2 to{from.x + 150.0f, from.y + 60.0f};
        script.Press(from);
        Frames(2);
        script.MoveTo(to);
        Frames(20);
        script.Release(to);
        Frames(2);
        return (scene.player->transform->Position() - before).Magnitude();
    }
};

TEST_F(SkinPageInGameTest, TheSkinButtonOpensThePageOverTheHudAndItsCloseButtonBringsTheHudBack) {
    ASSERT_FALSE(Page().gameObject->ActiveInHierarchy()) << "closed at the start";
    const int sounds = ButtonSounds();
    Tap(SkinButton());
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_TRUE(Page().gameObject->ActiveInHierarchy());
    EXPECT_TRUE(UI().gameUI->ActiveSelf()) << "the HUD stays under the page while it fades in";
    Advance(UISkinPage::FADE_DURATION + 0.05);
    EXPECT_TRUE(PageOpen());
    EXPECT_FALSE(UI().gameUI->ActiveSelf()) << "the open page replaces the HUD";
    EXPECT_EQ(Page().Cells().size(), scene.skinManager->skins.size());
    EXPECT_TRUE(UI().IsPointerOverUI(ScreenCenter())) << "the page catches every press";

    Tap(CloseButton());
    EXPECT_EQ(ButtonSounds(), sounds + 2);
    EXPECT_TRUE(UI().gameUI->ActiveSelf());
    Advance(UISkinPage::FADE_DURATION + 0.05);
    EXPECT_FALSE(Page().gameObject->ActiveInHierarchy());
    EXPECT_FALSE(UI().IsPointerOverUI(ScreenCenter())) << "the screen is the hero's again";
}

TEST_F(SkinPageInGameTest, WhileThePageIsOpenADragNeverSteersTheHero) {
    OpenPage();
    EXPECT_LT(DragAcrossTheScreen(), 0.05f);
    Tap(CloseButton());
    Advance(UISkinPage::FADE_DURATION + 0.05);
    EXPECT_GT(DragAcrossTheScreen(), 0.05f) << "the same drag rides once the page is closed";
}

TEST_F(SkinPageInGameTest, ASkinSelectedOnThePageDressesTheHeroWhenThePageCloses) {
    const int worn = scene.player->skinId;
    OpenPage();
    const UISkinCell* third = Page().Cells().at(2);
    ASSERT_FALSE(third->IsLocked());
    ASSERT_NE(third->Skin()->skinId, worn);
    Tap(third->rectTransform->WorldRect().Center());
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, third->Skin()->skinId) << "selected at once";
    EXPECT_EQ(scene.player->skinId, worn) << "the hero changes when the page closes";

    Tap(CloseButton());
    EXPECT_EQ(scene.player->skinId, third->Skin()->skinId);
}

TEST_F(SkinPageInGameTest, AWonLevelShowsTheCardWithTheProgressToTheNextSkin) {
    UISkinProgress& card = *UI().skinProgress;
    EXPECT_FALSE(card.gameObject->ActiveInHierarchy()) << "hidden until a level is won";
    // Winning level 9 takes the fourth skin part of the way, unlocking none.
    const SkinUnlockProgress progress = scene.skinManager->SkinUnlockProgressForLevel(9);
    ASSERT_NE(progress.skinData, nullptr);
    ASSERT_FALSE(progress.newUnlocked);
    ASSERT_GT(progress.progress, 0.0f);
    scene.gameManager->LevelCompleted();
    scene.gameManager->RewardGameEnded();
    EXPECT_TRUE(card.gameObject->ActiveInHierarchy());
    EXPECT_TRUE(UI().IsSkinProgressShown());
    Advance(4.0); // the slide, the bar's delay and its run, on real time
    EXPECT_FLOAT_EQ(card.progressBar->Value(), progress.progress);
    EXPECT_EQ(card.percentage->text, std::to_string(static_cast<int>(progress.progress * 100.0f + 0.5f)) + "%");
    EXPECT_FLOAT_EQ(card.gameObject->GetComponent<engine::RectTransform>()->anchoredPosition.x, card.OriginalX());

    scene.gameManager->ContinueToNextLevel();
    Advance(0.5);
    EXPECT_FALSE(card.gameObject->ActiveInHierarchy()) << "the next level starts without it";
    EXPECT_FALSE(UI().IsSkinProgressShown());
}

} // namespace
