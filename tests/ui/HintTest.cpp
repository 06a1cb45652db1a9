// The tutorial as a new player meets it: the game starts on a fresh record, the hints run over
// the play area, and the player moves on through them with the pointer alone. A knock-down in the
// middle starts them over; the end marks the record, which reaches storage with the next save.
#include <optional>
#include <ostream>
#include <string>

#include "actors/ChargeControl.h"
#include "actors/DragInput.h"
#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/AdsHelper.h"
#include "game/AppManager.h"
#include "game/GameManager.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"
#include "tests/support/GameSceneFixture.h"
#include "ui/HintManager.h"
#include "ui/UIHint.h"
#include "ui/UIManager.h"
#include "ui/UIRevivePanel.h"

namespace {

using Step = HintManager::Step;
using engine::Vector2;

class HintTest : public GameSceneFixture {
protected:
    HintTest() {
        engine::Prefs::DeleteAll();
        PlayerData::CreateDefaultData();
        VeltoMob::Reset();
        AdsHelper::Instance().Reset();
        scene.emplace(content::GameScene::StartMode::ByAppManager);
        Frames(1); // the app manager starts the stored level, the first
    }

    HintManager& Hints() { return *scene->hintManager; }
    UIHint& Layer() { return *scene->hintUI; }
    Player& Hero() { return *scene->gameManager->player; }
    engine::Vector3 HeroPosition() { return Hero().root->Position(); }
    int Dings() const { return scene->audioHub->SoundRequests(SoundEffectType::PerfectDing).count; }

    /// Pixels of a drag of units drag units straight up the screen.
    static Vector2 Up(float units) {
        return {0.0f, units * static_cast<float>(engine::Screen::Width()) / DragInput::PIXELS_PER_UNIT};
    }
    /// Presses at from, drags by offset in the next frame and holds there for seconds of real time.
    void Hold(Vector2 offset, double seconds, Vector2 from = ScreenCenter()) {
        script.Press(from);
        Frames(1);
        script.MoveTo({from.x + offset.x, from.y + offset.y});
        Frames(1);
        Advance(seconds);
    }
    void Release() {
        script.Release();
        Frames(1);
    }
    /// Short strides up the path, each released before a full charge, until the move step ends.
    void WalkThroughTheMoveStep() {
        for (int i = 0; i < 10 && Hints().CurrentStep() == Step::Move; ++i) {
            Hold(Up(1.0f), 0.3);
            Release();
            Advance(0.4); // the strike's dash ends
        }
        ASSERT_EQ(Hints().CurrentStep(), Step::Charge);
    }
    void ReachTheSwipeStep() {
        WalkThroughTheMoveStep();
        Hold(Up(0.2f), 1.2); // to a full charge
        Release();
        Advance(HintManager::SWIPE_HINT_DELAY + 0.1);
        ASSERT_EQ(Hints().Status(), HintManager::CheckingInputStatus::SwipeAttack);
    }

    std::optional<content::GameScene> scene;
};

TEST_F(HintTest, DraggingInPlaceKeepsTheMoveHintUntilTheHeroHasRiddenThreeUnits) {
    ASSERT_TRUE(Layer().IsShown());
    Advance(0.3);
    EXPECT_TRUE(Layer().IsFreeMoveHintShown());
    EXPECT_EQ(Hints().CurrentStep(), Step::Move);
    const Vector2 fingerAt = Layer().freeFinger->anchoredPosition;
    Advance(0.5);
    EXPECT_NE(Layer().freeFinger->anchoredPosition, fingerAt) << "the finger walks its loop";

    // A drag of a hair's breadth rides at a crawl: seconds of it stay far short of 3 units.
    const engine::Vector3 start = HeroPosition();
    Hold(Up(0.001f), 3.0);
    ASSERT_LT((HeroPosition() - start).Magnitude(), HintManager::MOVE_HINT_DISTANCE);
    EXPECT_EQ(Hints().CurrentStep(), Step::Move);
    EXPECT_TRUE(Layer().IsFreeMoveHintShown());
    EXPECT_EQ(Dings(), 0);
    Release(); // the strike's dash carries the hero on
    Advance(0.5);

    WalkThroughTheMoveStep();
    EXPECT_EQ(Dings(), 1);
    Advance(0.3);
    EXPECT_FALSE(Layer().IsFreeMoveHintShown());
    EXPECT_TRUE(Layer().IsAttackHintShown());
    EXPECT_EQ(Layer().AttackCaption(), Layer().releaseText.text);
    EXPECT_TRUE(Layer().HasRunningAnimation());
}

TEST_F(HintTest, OnlyTheFirstReleaseAfterAFullChargeEndsTheReleaseStep) {
    WalkThroughTheMoveStep();
    const int dings = Dings();
    Hold(Up(0.2f), 0.5);
    EXPECT_FALSE(Hints().IsListeningToDrags()) << "the drag input is watched from the full charge only";
    Release();
    Advance(0.5);
    EXPECT_EQ(Hints().CurrentStep(), Step::Charge);
    EXPECT_EQ(Dings(), dings);

    Hold(Up(0.2f), 1.2);
    ASSERT_GE(Hero().gameObject->GetComponent<ChargeControl>()->charge, 1.0f);
    EXPECT_EQ(Hints().CurrentStep(), Step::Release);
    EXPECT_TRUE(Hints().IsListeningToDrags());
    Release();
    EXPECT_EQ(Dings(), dings + 1);
    EXPECT_EQ(Hints().Status(), HintManager::CheckingInputStatus::Transitioning);
    Advance(0.3);
    EXPECT_FALSE(Layer().IsAttackHintShown());
    EXPECT_FALSE(Layer().HasRunningAnimation()) << "every sequence of the release hint is killed with it";

    // Strikes while the swipe hint has not come yet count for nothing.
    Hold(Up(0.5f), 0.05);
    Release();
    EXPECT_EQ(Dings(), dings + 1);
    Advance(HintManager::SWIPE_HINT_DELAY);
    EXPECT_TRUE(Layer().IsAttackHintShown());
    EXPECT_EQ(Layer().AttackCaption(), Layer().swipeText.text);
    EXPECT_EQ(Hints().Status(), HintManager::CheckingInputStatus::SwipeAttack);
}

struct SwipeCase {
    const char* name;
    float dragUnits;    ///< up the screen
    double holdSeconds; ///< real time from the drag to the release
    bool completes;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeTest : public HintTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, OnlyAQuickFlickThatTravelsCountsAsTheSwipe) {
    const SwipeCase& c = GetParam();
    ReachTheSwipeStep();
    const int dings = Dings();
    Hold(Up(c.dragUnits), c.holdSeconds);
    Release();
    EXPECT_EQ(Hints().CurrentStep() == Step::Done, c.completes);
    EXPECT_EQ(Dings(), dings + (c.completes ? 1 : 0));
    EXPECT_EQ(Hints().IsListeningToDrags(), !c.completes);
    EXPECT_EQ(PlayerData::Instance().hasShownHints, c.completes);
}

INSTANTIATE_TEST_SUITE_P(Hints, SwipeTest,
                         ::testing::Values(SwipeCase{"QuickFlick", 1.0f, 0.05, true},
                                           SwipeCase{"SlowDragThatCharged", 1.0f, 0.4, false},
                                           SwipeCase{"FlickThatStaysPut", 0.0f, 0.05, false}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(HintTest, TheCompletedTutorialNeverShowsAgainAndReachesStorageWithTheNextSave) {
    ReachTheSwipeStep();
    Hold(Up(1.0f), 0.05);
    Release();
    ASSERT_EQ(Hints().CurrentStep(), Step::Done);
    EXPECT_FALSE(Hints().NeedsShowingHint());
    Advance(1.6);
    EXPECT_TRUE(Layer().IsCompleteHintShown());
    EXPECT_FLOAT_EQ(Layer().completeText->anchoredPosition.x, 0.0f) << "the banner has slid into place";
    Advance(HintManager::COMPLETE_HINT_DURATION);
    EXPECT_FALSE(Layer().IsShown()) << "the banner goes, and the layer with it";

    const std::optional<std::string> before = StorageUtility::LoadText(PlayerData::JSON_DATA_KEY);
    EXPECT_TRUE(!before || before->find(R"("hasShownHints":true)") == std::string::npos)
        << "nothing but the save writes the record";
    AppManager::instance->OnApplicationFocus(false);
    const std::optional<std::string> after = StorageUtility::LoadText(PlayerData::JSON_DATA_KEY);
    ASSERT_TRUE(after.has_value());
    EXPECT_NE(after->find(R"("hasShownHints":true)"), std::string::npos);

    const int dings = Dings();
    scene->gameManager->RestartLevel(2);
    Frames(2);
    EXPECT_FALSE(Layer().IsShown());
    EXPECT_EQ(Hints().CurrentStep(), Step::Done);
    Hold(Up(1.0f), 1.5);
    Release();
    EXPECT_EQ(Dings(), dings) << "no step of a finished tutorial runs";
}

TEST_F(HintTest, ARestartDuringTheTutorialStartsItOverWithOneMovementCheck) {
    // Knocked down while charging: the fall carries the hero through the move step and the held
    // charge fills, so the run waits on the release when the replay restarts the level.
    Hold(Up(0.001f), 0.2);
    scene->gameManager->EnemyKnocksPlayerDown({0.0f, 0.0f, 1.0f});
    Release(); // a knocked-down hero does not strike
    Advance(3.0 + 2.3); // the revive panel, then its replay button fading in
    ASSERT_EQ(Hints().CurrentStep(), Step::Release);
    script.Tap(scene->uiManager->RevivePanel().ReplayButtonRect().Center());
    Frames(2);
    Advance(1.5);
    ASSERT_FALSE(Hero().IsDead());
    EXPECT_EQ(Hints().CurrentStep(), Step::Move);
    EXPECT_FALSE(Hints().IsListeningToDrags()) << "the last run's handlers went with it";
    EXPECT_TRUE(Layer().IsFreeMoveHintShown());
    EXPECT_FALSE(Layer().IsAttackHintShown());

    // A start of the level in the move step: the last run's movement check ends with it.
    scene->gameManager->RestartLevel(1);
    Frames(1);
    const int dings = Dings();
    WalkThroughTheMoveStep();
    EXPECT_EQ(Dings(), dings + 1) << "one movement check, one ding";
    Hold(Up(0.2f), 1.2);
    Release();
    EXPECT_EQ(Dings(), dings + 2);
}

TEST_F(HintTest, APressOnTheDrawnFingerStillSteersTheHero) {
    Advance(0.3);
    const Vector2 finger = Layer().freeFinger->WorldRect().Center();
    EXPECT_FALSE(scene->uiManager->IsPointerOverUI(finger));
    const engine::Vector3 start = HeroPosition();
    Hold({Up(1.0f).y, 0.0f}, 0.3, finger); // to the right
    EXPECT_GT(HeroPosition().x - start.x, 0.1f) << "the hero rides where the drag points";
    Release();
}

} // namespace
