// The HUD as it is drawn in the game's own scene: the level bar, the coin balance, the coin-units
// badge of the reward game, the combo counter, the check-point tip and the cover between levels,
// read off the UI tree's widgets; and a press on a drawn button, which never steers the hero.
#include <cmath>

#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "content/GameScene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"
#include "ui/UICoinNumber.h"
#include "ui/UICoinUnits.h"
#include "ui/UICombo.h"
#include "ui/UILevelProgress.h"
#include "ui/UIManager.h"

namespace {

// Plays the real game scene and compares what the HUD widgets hold with what the game has just
// been told to do. Each test restarts a level first, then changes state through the game's
// managers or the scripted pointer, lets frames or seconds pass, and reads the widgets. Scene,
// progress record and clock are shared within a test, so the steps build on one another: a count
// raised or a tip shown earlier is still there for the next check.
class HudTest : public GameWorldFixture {
protected:
    // The balance is set to a known 1234 here so the level bar test can compare the coin label
    // with it at its end.
    HudTest() : GameWorldFixture([](PlayerData& progress) { progress.coins = 1234; }) {}
    UIManager& UI() { return *scene.uiManager; }
    static bool Active(const engine::Component* widget) { return widget->gameObject->ActiveInHierarchy(); }
};

TEST_F(HudTest, TheLevelBarShowsTheLevelAndTheNextAtItsEndsInTheThemeColour) {
    // The levels run in one scene, so each restart has to replace the texts of the one before. 12
    // covers two digits at both ends: "12" on the left and "13" on the right.
    for (int level : {1, 7, 12}) {
        SCOPED_TRACE(level);
        scene.gameManager->RestartLevel(level);
        Frames(1);
        const UILevelProgress& bar = *UI().levelProgress;
        EXPECT_EQ(bar.levelTitle->text, "关卡 " + std::to_string(level));
        EXPECT_EQ(bar.currentLevel->text, std::to_string(level));
        EXPECT_EQ(bar.nextLevel->text, std::to_string(level + 1));
        // An empty bar still keeps its fill object active, and the fill's colour is the reference
        // for both borders.
        EXPECT_FLOAT_EQ(bar.progressBar->Value(), 0.0f);
        EXPECT_TRUE(Active(bar.fill));
        EXPECT_EQ(bar.leftBorder->color, bar.fill->color);
        EXPECT_EQ(bar.rightBorder->color, bar.fill->color);
    }
    EXPECT_EQ(UI().coinNumber->numberText->text, "1234");
    EXPECT_EQ(UI().CoinNumberText(), "1234");
}

TEST_F(HudTest, TheCoinUnitsBadgeSlidesInOnceAndThenOnlyCountsUp) {
    scene.gameManager->RestartLevel(3);
    UICoinUnits& badge = *UI().coinUnits;
    engine::RectTransform& rect = *badge.gameObject->GetComponent<engine::RectTransform>();
    Frames(1);
    EXPECT_FALSE(Active(&badge)) << "hidden until the reward game pays";
    // Read while the badge is still hidden, because the first reward moves the rect and this value
    // would no longer be the resting place.
    const float home = rect.anchoredPosition.x;

    scene.gameManager->RewardTargetHit(2); // the game's way in: a broken target adds its value
    EXPECT_TRUE(Active(&badge));
    // The units start from 1 and the hits add to them: 1 + 2 gives x3, and the later hit of 4
    // gives x7.
    EXPECT_EQ(badge.unitText->text, "x3");
    // No frame has run since the hit, so the badge stands at the very start of its slide.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, home - GameOptions::UI_HIDE_MOVE_X);
    Advance(0.3);
    EXPECT_NEAR(rect.anchoredPosition.x, home, 0.5f);

    scene.gameManager->RewardTargetHit(4);
    EXPECT_EQ(badge.unitText->text, "x7");
    // Checked without advancing time: a slide started again would put the badge back at home -
    // UI_HIDE_MOVE_X at once, as the first hit did.
    EXPECT_NEAR(rect.anchoredPosition.x, home, 0.5f) << "a later value does not slide it in again";

    UI().HideCoinUnits();
    // Hiding is animated too, so the badge becomes inactive some time after the call.
    Advance(0.4);
    EXPECT_FALSE(Active(&badge));
}

TEST_F(HudTest, TheComboCounterShowsWhileOnFireScaledByTheCountAndSlidesAwayWhenItEnds) {
    scene.gameManager->RestartLevel(2);
    ComboManager& combo = *scene.comboManager;
    UICombo& counter = *UI().comboUI;
    struct Case {
        int count;
        bool shown;
        const char* text;
        float scale;
    };
    // The first two cases sit on either side of the threshold. Counts must rise from case to case,
    // since the loop can only add blows: 9, then one more to 10, then fifteen more to 25.
    const Case cases[] = {
        {GameOptions::COMBO_NUMBER_BUFF - 1, false, "", 0.0f},
        {GameOptions::COMBO_NUMBER_BUFF, true, "x10!", 1.3f},
        {25, true, "x25!", 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        while (combo.comboCount < c.count) combo.IncreaseComboCount();
        Advance(0.3);
        EXPECT_EQ(Active(&counter), c.shown);
        // A hidden counter's text and scale are not checked, so the first case leaves them blank.
        if (!c.shown) continue;
        EXPECT_EQ(counter.number->text, c.text);
        EXPECT_NEAR(counter.number->transform->LocalScale().x, c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(counter.canvasGroup->alpha, 1.0f);
    }
    // A count of 3 is below the threshold and the counter stays hidden, so the smaller scale is
    // asked of the function itself.
    EXPECT_FLOAT_EQ(UICombo::ScaleForCount(3), 1.1f);

    // Delay and fade are waited out together. The fade ends at alpha 0.1 rather than 0; it takes
    // the reset below to remove the counter.
    Advance(GameOptions::COMBO_UI_FADE_OUT_DELAY + GameOptions::COMBO_UI_FADE_OUT_DURATION);
    EXPECT_NEAR(counter.canvasGroup->alpha, 0.1f, 1e-3f) << "no blow for a while: a ghost of itself";
    combo.ResetCombo();
    Advance(0.4);
    EXPECT_FALSE(Active(&counter));
}

TEST_F(HudTest, TheComboFireBurnsBehindTheCounterWhileOnFireAndGoesWithIt) {
    scene.gameManager->RestartLevel(2);
    ComboManager& combo = *scene.comboManager;
    UICombo& counter = *UI().comboUI;
    engine::ParticleSystem* fire = counter.comboFire.Get();
    // Stops the test here, as the lines below dereference the pointer.
    ASSERT_NE(fire, nullptr);
    while (combo.comboCount < GameOptions::COMBO_NUMBER_BUFF - 1) combo.IncreaseComboCount();
    Advance(0.3);
    EXPECT_FALSE(fire->IsPlaying()) << "no fire below the fever count";
    combo.IncreaseComboCount();
    Advance(0.3);
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_GT(fire->ParticleCount(), 0);
    // Where the camera sees the fire: behind the counter's text, comboFireZ deep, however far
    // the camera has followed the hero since.
    const engine::Camera& camera = *engine::Camera::Main();
    // Projects the fire's position afresh on each call, so the same expression serves before and
    // after the camera moves. Its z is the depth in front of the camera.
    const auto seenAt = [&] { return camera.WorldToScreenPoint(fire->transform->Position()); };
    const engine::Vector2 behind = counter.matchRect->WorldRect().Center();
    EXPECT_NEAR(seenAt().x, behind.x, 0.5f);
    EXPECT_NEAR(seenAt().y, behind.y, 0.5f);
    EXPECT_NEAR(seenAt().z, counter.comboFireZ, 1e-3f);
    engine::Transform* rig = camera.transform->Root(); // as the follower carries it after the hero
    // No frame runs between this move and the checks, so the fire has to be carried along with the
    // rig. Left at its old world position, it would show up elsewhere on the screen.
    rig->SetPosition(rig->Position() + engine::Vector3(3.0f, 0.0f, 6.0f));
    EXPECT_NEAR(seenAt().x, behind.x, 0.5f);
    EXPECT_NEAR(seenAt().y, behind.y, 0.5f);

    combo.ResetCombo();
    // Playing stops soon after the reset, while particles already in the air may live on; they get
    // another second before the count must be 0.
    Advance(0.1);
    EXPECT_FALSE(fire->IsPlaying()) << "the fire goes with the counter";
    Advance(1.0);
    EXPECT_EQ(fire->ParticleCount(), 0) << "its last flames die out";
}

TEST_F(HudTest, TheCheckPointTipFadesInHoldsAndGoesAndTheCoverFadesOverTheScreen) {
    scene.gameManager->RestartLevel(2);
    engine::CanvasGroup& tip = *UI().checkPointTipsGroup;
    UI().ShowCheckPointTips();
    Advance(1.0);
    EXPECT_TRUE(tip.gameObject->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(tip.alpha, 1.0f);
    // Timing shows the restart: the tip is still up 3.0 s after the first call, yet gone 2.7 s
    // after the second. The first run alone would have ended before the 3.0 s check.
    UI().ShowCheckPointTips(); // a second one starts over rather than running beside the first
    Advance(2.0);
    EXPECT_TRUE(tip.gameObject->ActiveInHierarchy());
    Advance(0.7);
    EXPECT_FALSE(tip.gameObject->ActiveInHierarchy());

    engine::UIImage& cover = *UI().coverImage;
    UI().ShowCoverLayer({0.2f, 0.4f, 0.6f, 1.0f});
    // The colour passed in has alpha 1, but the cover starts transparent and reaches that alpha
    // within the next 0.3 s.
    EXPECT_FLOAT_EQ(cover.color.a, 0.0f);
    Advance(0.3);
    EXPECT_TRUE(Active(&cover));
    EXPECT_EQ(cover.color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    UI().HideCoverLayer();
    Advance(0.3);
    EXPECT_TRUE(Active(&cover)) << "still clearing";
    Advance(0.3);
    EXPECT_FALSE(Active(&cover));
}

TEST_F(HudTest, ADragThatStartsOnADrawnButtonNeverSteersTheHero) {
    PlayerData::Instance().coins = 0; // the buttons cannot buy: a press does nothing but press
    scene.gameManager->RestartLevel(1);
    UI().ShowCenterPanel();
    Advance(0.5);
    PlayerController& controller = *scene.player->gameObject->GetComponent<PlayerController>();
    // Read after the panel has had half a second to settle, because both drags are laid out from
    // this rectangle.
    const engine::UIScreenRect button = UI().AttackUpgradeButtonRect();
    struct Case {
        const char* name;
        engine::Vector2 from;
        bool steers;
    };
    // The second case proves that the same drag does move the hero, so the first cannot pass
    // merely because he is unable to ride.
    const Case cases[] = {
        {"on the attack button", button.Center(), false},
        {"on the open ground", {button.Center().x, button.Center().y + 500.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector3 before = scene.player->transform->Position();
        // A move of 0.3 of the width from the centre stays on the button, whose edge is 0.5 away.
        const engine::Vector2 to{c.from.x + button.Size().x * 0.3f, c.from.y};
        script.Press(c.from);
        Frames(2);
        script.MoveTo(to);
        Frames(20);
        // Has to be read before the release, which ends the drag.
        EXPECT_EQ(controller.IsDragging(), c.steers);
        script.Release(to);
        Frames(2);
        const float moved = (scene.player->transform->Position() - before).Magnitude();
        EXPECT_EQ(moved > 0.05f, c.steers) << moved;
        // Lets the hero come to rest, so that leftover motion is not measured in the next case.
        Advance(1.0);
    }
}

} // namespace
