// A revive paid for with a rewarded video played through the native ad bridge, end to end: the
// whole game scene on services whose ads drive the desktop ad wrapper in a real Java VM. The
// player is knocked down, taps the revive button, the wrapper plays the video on its own
// threads, and its reward brings the hero back.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "services/Internal/Ads/AdSlots.h"
#include "services/VeltoAds.h"
#include "services/VeltoAnalytics.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/services/BridgeFixture.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/RecordingAnalytics.h"
#include "ui/UIManager.h"

namespace {

using engine::JavaValue;
using Velto::Mob::VeltoAds;

constexpr const char* REWARDED_ID = "945521337";

class BridgeReviveTest : public GameSceneFixture {
protected:
    void SetUp() override {
        if (!_bridge.available) GTEST_SKIP() << "No Java VM here; install openjdk-17-jdk-headless";
        ASSERT_TRUE(_bridge.control) << "the desktop ad wrapper's jar is not beside the test program";
    }

    template <class Done>
    bool FramesUntil(Done done) {
        return FramesUntilTheWrapperAnswers(runtime, done);
    }
    void Tap(engine::Vector2 at) {
        script.Tap(at);
        Frames(2);
    }

private:
    // The services on the bridge and fresh progress, declared before the scene built on them.
    struct BridgeServices {
        BridgeServices() {
            using namespace Velto::Mob;
            engine::Prefs::Install(nullptr);
            VeltoMob::Reset();
            VeltoAnalytics::SetImplementation(std::make_unique<RecordingAnalytics>());
            PlayerData::CreateDefaultData();
            AdsHelper::Instance().Reset();
            engine::JavaBridge& java = engine::JavaBridge::Instance();
            available = java.IsAvailable();
            if (!available) return;
            control = java.NewObject("com.velto.mob.ads.toutiao.SdkWrapperControl", {});
            java.CallVoid(control, "Reset", {});
            // A video that takes a moment, as a player would watch it.
            java.CallVoid(control, "SetShowDuration", {JavaValue::Int(200)});
            VeltoAds::nativeAdsKind = Internal::Ads::NativeAdsKind::Bridge;
            Internal::Ads::AdSlots slots;
            slots.Provider = Internal::Ads::ProviderType::TouTiao;
            slots.AdsAppId = "5104218";
            slots.RewardVideoAdIds = {REWARDED_ID};
            VeltoAds::Init(&slots, {});
        }
        ~BridgeServices() { VeltoMob::Reset(); }
        bool available = false;
        engine::JavaObject control;
    } _bridge;

protected:
    content::GameScene scene;
};

TEST_F(BridgeReviveTest, AKnockedDownHeroIsRevivedByARewardedVideoPlayedThroughTheBridge) {
    ASSERT_NE(VeltoAds::NativeAds(), nullptr);
    scene.gameManager->RestartLevel(2);
    ASSERT_TRUE(FramesUntil([] { return VeltoAds::IsRewardedVideoAvailable(0); })) << "the wrapper loads the video";

    scene.gameManager->EnemyKnocksPlayerDown({0.0f, 0.0f, 1.0f});
    Advance(3.0); // the slow motion of the knock-down stretches the 2 s wait
    UIManager& ui = *scene.uiManager;
    ASSERT_TRUE(ui.IsRevivePanelShown());
    ASSERT_TRUE(ui.RevivePanel().IsReviveButtonShown());
    Tap(ui.RevivePanel().ReviveButtonRect().Center());
    EXPECT_TRUE(ui.IsWatchingAd());
    EXPECT_TRUE(scene.player->IsDead()) << "no revive before the reward";

    ASSERT_TRUE(FramesUntil([&] { return !ui.IsWatchingAd(); })) << "the video ends";
    EXPECT_FALSE(scene.player->IsDead());
    EXPECT_TRUE(scene.gameManager->HasReviveInvincible());
    EXPECT_FALSE(ui.IsRevivePanelShown());
    EXPECT_EQ(scene.gameManager->LevelTrials(), 0);
}

} // namespace
