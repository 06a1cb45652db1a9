// The revive panel as the player works it with the pointer: the revive button that goes away
// when no rewarded ad is ready, the replay button that takes presses only once it has faded in,
// presses that must start and end on the same button, and a revive paid for with a rewarded ad.
#include <string>

#include "actors/Player.h"
#include "content/GameScene.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "engine/scene/GameObject.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "services/Internal/Ads/AdsEvents.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/support/GameWorldFixture.h"
#include "ui/UIManager.h"

namespace {


// Knocks the hero down in level 2 before each test, so that every test begins with the revive
// panel on screen. From there the tests tap buttons by screen position, raise ad events by hand
// and let time pass, then check the panel against the hero's state and the count of level trials.
// Whether an ad was reported as loaded before the tap on revive decides which way that tap goes.
class RevivePanelTest : public GameWorldFixture {
protected:
    RevivePanelTest() {
        scene.gameManager->RestartLevel(2);
        scene.gameManager->EnemyKnocksPlayerDown({0.0f, 0.0f, 1.0f});
        Advance(3.0); // the slow motion of the knock-down stretches the 2 s wait
    }
    UIManager& UI() { return *scene.uiManager; }
    const UIRevivePanel& Panel() { return UI().RevivePanel(); }
};

TEST_F(RevivePanelTest, WithoutAnAdTheReviveButtonGoesAndReplayRestartsOnceItHasFadedIn) {
    ASSERT_TRUE(UI().IsRevivePanelShown());
    // Both centres are taken up front, since the revive button is gone by the time replay is
    // pressed.
    const engine::Vector2 revive = UI().RevivePanel().ReviveButtonRect().Center();
    const engine::Vector2 replay = UI().RevivePanel().ReplayButtonRect().Center();
    EXPECT_TRUE(UI().IsPointerOverUI(revive));
    // At this stage the replay button is fully transparent and is not found as a press target,
    // although its rectangle already exists.
    EXPECT_EQ(engine::UIEventSystem::SelectableAt(replay), nullptr) << "replay takes no press before its delay";
    EXPECT_FLOAT_EQ(Panel().ReplayButtonAlpha(), 0.0f);
    EXPECT_GT(Panel().CountDownFill(), 0.0f);
    EXPECT_LT(Panel().CountDownFill(), 1.0f) << "the ring empties on real time from the show";
    EXPECT_GT(Panel().ReviveButtonScale(), 1.0f) << "the revive button pulses";
    EXPECT_LE(Panel().ReviveButtonScale(), UIRevivePanel::REVIVE_PULSE_SCALE);

    // No loaded event has been raised, so this tap finds no ad and costs the player the button,
    // not the panel.
    Tap(revive);
    EXPECT_FALSE(Panel().IsReviveButtonShown());
    EXPECT_TRUE(UI().IsRevivePanelShown());
    EXPECT_FALSE(UI().IsWatchingAd());
    EXPECT_TRUE(scene.player->IsDead()) << "no ad, no revive";
    EXPECT_EQ(scene.gameManager->LevelTrials(), 0);

    Tap(replay);
    EXPECT_TRUE(UI().IsRevivePanelShown()) << "replay still fading in";
    // Waits out the rest of the fade, after which the same tap at the same point is accepted.
    Advance(2.3);
    EXPECT_FLOAT_EQ(Panel().ReplayButtonAlpha(), 1.0f);
    EXPECT_FALSE(Panel().reviveButton->gameObject->ActiveSelf()) << "only replay remains on screen";
    Tap(replay);
    EXPECT_FALSE(UI().IsRevivePanelShown());
    EXPECT_EQ(scene.gameManager->LevelTrials(), 1);
    // Three taps have been made by now, yet a single button sound is on record.
    EXPECT_EQ(scene.audioHub->SoundRequests(SoundEffectType::Button).count, 1);
    Advance(1.5);
    EXPECT_TRUE(scene.gameManager->IsRunningLevel());
    EXPECT_FALSE(scene.player->IsDead());
}

TEST_F(RevivePanelTest, WithARewardedAdReadyTheReviveButtonPlaysItAndItsRewardRevivesOnce) {
    using Velto::Mob::Internal::Ads::AdsEvents;
    // Must come before the tap: without a loaded ad the tap would merely remove the revive button.
    AdsEvents::RaiseRewardedVideoLoadedEvent(ServicesDouble::REWARDED_ID);
    Tap(UI().RevivePanel().ReviveButtonRect().Center());
    EXPECT_EQ(services.ads.Count(std::string("ShowRewardedVideoAd ") + ServicesDouble::REWARDED_ID), 1);
    EXPECT_TRUE(UI().IsWatchingAd());
    EXPECT_TRUE(scene.player->IsDead()) << "no revive before the reward";

    // The reward event is what revives the hero. The ad's closing arrives afterwards and must
    // change nothing more, neither the trials nor the number of Revive events.
    AdsEvents::RaiseRewardedVideoGotRewardEvent(ServicesDouble::REWARDED_ID);
    EXPECT_FALSE(UI().IsWatchingAd());
    EXPECT_FALSE(scene.player->IsDead());
    EXPECT_TRUE(scene.gameManager->HasReviveInvincible());
    EXPECT_FALSE(UI().IsRevivePanelShown());
    AdsEvents::RaiseRewardedVideoClosedEvent(ServicesDouble::REWARDED_ID);
    EXPECT_EQ(scene.gameManager->LevelTrials(), 0) << "the closing after the reward is no refusal";
    EXPECT_EQ(services.analytics->Count(RecordingAnalytics::Kind::Custom, "Revive"), 1);
}

TEST_F(RevivePanelTest, TheEmptiedRingTriggersNothingAndThePanelWaitsForAButton) {
    // Goes one second past the count-down, so the fill also has to stop at 0 instead of running
    // below it.
    Advance(GameOptions::UI_REVIVE_COUNT_DOWN + 1.0);
    EXPECT_FLOAT_EQ(Panel().CountDownFill(), 0.0f);
    EXPECT_TRUE(UI().IsRevivePanelShown());
    EXPECT_TRUE(Panel().IsReviveButtonShown());
    EXPECT_TRUE(Panel().IsReplayButtonInteractable());
    EXPECT_EQ(scene.gameManager->LevelTrials(), 0);
}

TEST_F(RevivePanelTest, APressMustStartAndEndOnTheSameButton) {
    // Replay must be taking presses by now, or releasing on it would prove nothing.
    Advance(2.5);
    const engine::Vector2 revive = UI().RevivePanel().ReviveButtonRect().Center();
    const engine::Vector2 replay = UI().RevivePanel().ReplayButtonRect().Center();
    script.Press(revive);
    Frames(1);
    script.Release(replay);
    Frames(1);
    // The second try starts near the screen's corner, away from both buttons, and again ends on
    // replay.
    script.Press({10.0f, 10.0f});
    Frames(1);
    script.Release(replay);
    Frames(1);
    EXPECT_TRUE(Panel().IsReviveButtonShown());
    EXPECT_TRUE(UI().IsRevivePanelShown());
    EXPECT_EQ(scene.gameManager->LevelTrials(), 0);
}

} // namespace
