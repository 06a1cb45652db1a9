// The bot before the simulated ad's overlay: its eyes find the buttons where they are drawn, and
// its hands tap the one that ends the ad well, through the scripted pointer as a finger would.
#include <string>
#include <vector>

#include "app/BotEyes.h"
#include "app/BotPlayer.h"
#include "tests/services/DummyAdsFixture.h"

namespace {

using namespace adstest;

class BotAdOverlay : public DummyAdsFixture {
protected:
    /// The bot looks and moves the finger, frame after frame, until the overlay is gone.
    void PlayUntilTheOverlayCloses() {
        for (int frame = 0; frame < 30 && ads->IsPopupAdShown(); ++frame) {
            BotEyes::Look(sight);
            const BotPlayer::Touch touch = bot.Decide(sight);
            script.SetPointer(touch.position, touch.held);
            Frames(1);
        }
    }
    BotSight sight;
    BotPlayer bot;
};

TEST_F(BotAdOverlay, SeesTheRewardButtonWhereItIsDrawnAndPressesIt) {
    BotEyes::Look(sight);
    EXPECT_FALSE(sight.adOverlay.shown);
    ads->ShowRewardedVideoAd("rv-1");
    BotEyes::Look(sight);
    ASSERT_TRUE(sight.adOverlay.shown);
    ASSERT_TRUE(sight.adOverlay.successShown);
    EXPECT_FALSE(sight.adOverlay.okShown);
    EXPECT_NEAR(sight.adOverlay.successButton.x, SUCCESS_AT.x, 0.5f);
    EXPECT_NEAR(sight.adOverlay.successButton.y, SUCCESS_AT.y, 0.5f);

    PlayUntilTheOverlayCloses();
    EXPECT_EQ(events, (std::vector<std::string>{"RewardedVideoGotReward rv-1"}));
    EXPECT_EQ(bot.AdPresses(), 1);
}

TEST_F(BotAdOverlay, PressesOkWhenTheAdOffersNothingElse) {
    ads->ShowFullscreenVideoAd();
    BotEyes::Look(sight);
    ASSERT_TRUE(sight.adOverlay.okShown);
    EXPECT_FALSE(sight.adOverlay.successShown);
    EXPECT_NEAR(sight.adOverlay.okButton.x, OK_AT.x, 0.5f);
    EXPECT_NEAR(sight.adOverlay.okButton.y, OK_AT.y, 0.5f);

    PlayUntilTheOverlayCloses();
    EXPECT_EQ(events, (std::vector<std::string>{"FullscreenVideoClosed fs-1"}));
}

} // namespace
