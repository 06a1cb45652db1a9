// The ad units behind the ads layer, driven the way the game drives them and answered the way a
// network answers: through the ad events.
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "services/Internal/Ads/AdsEvents.h"
#include "services/VeltoAnalytics.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Velto::Mob::VeltoAds;
using Velto::Mob::VeltoAnalytics;
using Velto::Mob::Internal::Ads::AdsEvents;
using Velto::Mob::Internal::Ads::AdSlots;

// Each test sets ad unit ids on the slots, starts the ads layer, then plays the network's part by
// raising ad events itself and checks three things: which callbacks ran, which calls the recording
// provider noted, and what was logged. Ids must be on the slots before Start, because the units
// are created there. Tests that loop over cases reset the layer and install the recording provider
// again before each Start. Waits pass only through Advance, so time-outs and retries are checked
// from both sides of their limit.
class AdUnitsTest : public ServicesFixture {
protected:
    // Units that load in advance send their first load request inside this call, so a load count
    // is already 1 when it returns.
    void Start(const AdSlots& slots) { VeltoAds::Init(&slots, {}); }
    // The position of an id in the list is the index that the show and availability calls take.
    static AdSlots Rewarded(std::vector<std::string> ids) {
        AdSlots slots = NetworkSlots();
        slots.RewardVideoAdIds = std::move(ids);
        return slots;
    }
};

// The reward, not the closing, completes the callback. Load requests are counted along the way: 1
// at creation, 2 after the reward, 3 after the closing.
TEST_F(AdUnitsTest, ARewardedVideoWatchedToItsRewardCompletesOnceWithTrue) {
    Start(Rewarded({"r0"}));
    EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"LoadRewardedVideoAd r0"})) << "the unit loads at creation";
    AdsEvents::RaiseRewardedVideoLoadedEvent("r0");
    // Asserted, because showing an ad that is not loaded would complete with false at once and
    // make the rest of the test meaningless.
    ASSERT_TRUE(VeltoMob::IsRewardedVdieoAdAvailable(0));

    std::vector<bool> results;
    VeltoMob::ShowRewardedVideoAd(0, [&](bool success) { results.push_back(success); });
    EXPECT_FALSE(VeltoMob::IsRewardedVdieoAdAvailable(0)) << "the shown ad is used up";
    EXPECT_EQ(ads.Calls().back(), "ShowRewardedVideoAd r0");
    EXPECT_TRUE(log.Contains("[VeltoAds] Displaying a rewarded video ad with index: 0"));
    EXPECT_TRUE(results.empty());

    AdsEvents::RaiseRewardedVideoGotRewardEvent("r0");
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(ads.Count("LoadRewardedVideoAd r0"), 2);
    AdsEvents::RaiseRewardedVideoClosedEvent("r0");
    EXPECT_EQ(results, (std::vector<bool>{true})) << "the closing after the reward calls nobody";
    EXPECT_EQ(ads.Count("LoadRewardedVideoAd r0"), 3) << "each of the two events asks for the next ad";
}

// Both endings come without a reward event before them, and each must complete the callback
// exactly once, with false.
TEST_F(AdUnitsTest, ARewardedVideoThatEndsWithoutItsRewardCompletesWithFalse) {
    const struct {
        const char* what;
        void (*end)();
        const char* line;
    } cases[] = {
        {"closed", [] { AdsEvents::RaiseRewardedVideoClosedEvent("r0"); }, "[VeltoAds] Rewarded video for ad id r0 closed"},
        {"failed to play", [] { AdsEvents::RaiseRewardedVideoFailedToPlayEvent("r0", "decoder lost"); },
         "[VeltoAds] Rewarded video for ad id r0 failed to play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a reset layer, so no unit, loaded ad or pending callback of the
        // case before can answer for this one.
        VeltoMob::Reset();
        Velto::Mob::Internal::Ads::NativeAdsFactory::SetOverride(&ads);
        Start(Rewarded({"r0"}));
        AdsEvents::RaiseRewardedVideoLoadedEvent("r0");
        std::vector<bool> results;
        VeltoMob::ShowRewardedVideoAd(0, [&](bool success) { results.push_back(success); });
        c.end();
        EXPECT_EQ(results, (std::vector<bool>{false}));
        EXPECT_TRUE(log.Contains(c.line));
    }
    // The loop never clears the log, so the error text given in the second case can still be found
    // here.
    EXPECT_TRUE(log.Contains("decoder lost"));
}

// No loaded event is raised, so the show has to complete by itself and must not reach the
// provider. A caller therefore has to be ready for its callback to run before the show call
// returns.
TEST_F(AdUnitsTest, ARewardedVideoNotYetLoadedCompletesWithFalseInsideTheCall) {
    Start(Rewarded({"r0"}));
    std::vector<bool> results;
    VeltoMob::ShowRewardedVideoAd(0, [&](bool success) { results.push_back(success); });
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(log.Contains("[VeltoAds] Rewarded video ad is not loaded yet. Index: 0"));
    EXPECT_EQ(ads.Count("ShowRewardedVideoAd r0"), 0);
}

// An empty id is treated differently by position: in first place it disables the whole list, so
// "r1" gets no slot either, while in the middle it costs only its own slot and "r2" keeps index 2.
TEST_F(AdUnitsTest, RewardedSlotsFollowTheConfiguredIds) {
    const struct {
        const char* what;
        std::vector<std::string> ids;
        std::vector<bool> slotExists; ///< per index, one past the ids included
    } cases[] = {
        {"an empty first id makes no slot at all", {"", "r1"}, {false, false, false}},
        {"an empty middle id leaves a hole", {"r0", "", "r2"}, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VeltoMob::Reset();
        Velto::Mob::Internal::Ads::NativeAdsFactory::SetOverride(&ads);
        Start(Rewarded(c.ids));
        for (std::size_t i = 0; i < c.slotExists.size(); ++i) {
            SCOPED_TRACE("index " + std::to_string(i));
            const int index = static_cast<int>(i);
            // The last index lies one past the ids and gets an empty id, so no loaded event is
            // raised for it.
            const std::string id = i < c.ids.size() ? c.ids[i] : "";
            // "r1" of the first case is reported as loaded too, although it has no slot; the
            // report must not make index 1 available.
            if (!id.empty()) AdsEvents::RaiseRewardedVideoLoadedEvent(id);
            EXPECT_EQ(VeltoMob::IsRewardedVdieoAdAvailable(index), c.slotExists[i]);
            // Without clearing, a line from the first case would spoil the second: index 2 is
            // logged as absent there, but exists here as "r2".
            log.Clear();
            std::vector<bool> results;
            VeltoMob::ShowRewardedVideoAd(index, [&](bool success) { results.push_back(success); });
            const std::string absent = "[VeltoAds] No registered rewarded video ad slot. Index: " + std::to_string(index);
            EXPECT_EQ(log.Contains(absent), !c.slotExists[i]);
            if (c.slotExists[i]) {
                // Recorded calls are not cleared between cases. The count of 1 still holds, since
                // the first case shows nothing and the second shows each of its ids once.
                EXPECT_EQ(ads.Count("ShowRewardedVideoAd " + id), 1);
                EXPECT_TRUE(results.empty()) << "a shown ad completes when it ends";
            } else {
                EXPECT_EQ(results, (std::vector<bool>{false}));
            }
        }
    }
}

// The time-out guards against a network that takes the show request and then stays silent, which
// would otherwise leave the game waiting for its callback.
TEST_F(AdUnitsTest, AnInterstitialTheNetworkNeverConfirmsCompletesAfterFiveSecondsOfGameTime) {
    AdSlots slots = NetworkSlots();
    slots.InterstitialAdId = "i0";
    Start(slots);
    AdsEvents::RaiseInterstitialLoadedEvent("i0");
    int completions = 0;
    VeltoMob::ShowInterstitialAd([&] { ++completions; });
    EXPECT_EQ(ads.Calls().back(), "ShowInterstitialAd");

    engine::Time::SetTimeScale(0.0f); // the no-internet screen stops game time
    Advance(10.0);
    EXPECT_EQ(completions, 0) << "no game time has passed";
    engine::Time::SetTimeScale(1.0f);
    // With the ten stopped seconds not counted, 4.5 s is still under the limit of 5 and the next
    // second brings it to 5.5.
    Advance(4.5);
    EXPECT_EQ(completions, 0);
    Advance(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("Intersitial show timeout. Force to complete the Interstitial."));
    EXPECT_EQ(ads.Count("LoadInterstitialAd i0"), 2) << "a new ad is asked for";
}

// The shown event cancels the time-out: 6 s is past the limit of 5, yet only the closing completes
// the show.
TEST_F(AdUnitsTest, AConfirmedInterstitialWaitsForItsClosing) {
    AdSlots slots = NetworkSlots();
    slots.InterstitialAdId = "i0";
    Start(slots);
    AdsEvents::RaiseInterstitialLoadedEvent("i0");
    int completions = 0;
    VeltoMob::ShowInterstitialAd([&] { ++completions; });
    AdsEvents::RaiseInterstitialShownEvent("i0");
    Advance(6.0);
    EXPECT_EQ(completions, 0) << "a confirmed show has no time-out";
    AdsEvents::RaiseInterstitialClosedEvent("i0");
    EXPECT_EQ(completions, 1);
}

// Unlike a rewarded video, this one stays available while it is shown, so a second show also
// reaches the provider. Its callback replaces the first one, which is then never called.
TEST_F(AdUnitsTest, AFullscreenVideoShownTwiceCallsOnlyTheSecondCallback) {
    AdSlots slots = NetworkSlots();
    slots.FullscreenVideoAdId = "f0";
    Start(slots);
    AdsEvents::RaiseFullscreenVideoLoadedEvent("f0");
    int first = 0;
    int second = 0;
    VeltoMob::ShowFullscreenVideoAd([&] { ++first; });
    EXPECT_TRUE(VeltoMob::IsFullscreenVideoAdAvailable()) << "loaded until the show ends";
    VeltoMob::ShowFullscreenVideoAd([&] { ++second; });
    AdsEvents::RaiseFullscreenVideoClosedEvent("f0");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ads.Count("ShowFullscreenVideoAd"), 2);
    EXPECT_FALSE(VeltoMob::IsFullscreenVideoAdAvailable()) << "waiting for the next ad";
}

// Without network the wait is 5 s for each kind; with network it is 1 s for the rewarded video and
// 3 s for the other two.
TEST_F(AdUnitsTest, AFailedLoadIsRetriedAfterTheKindsWaitOrFiveSecondsWithoutNetwork) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas assigned to it must not capture anything.
        void (*fail)();
        const char* load;
        bool reachable;
        double wait; ///< game seconds to the retry
    };
    const auto rewarded = [] { AdsEvents::RaiseRewardedVideoFailedToLoadEvent("r0", "no fill"); };
    const auto interstitial = [] { AdsEvents::RaiseInterstitialFailedEvent("i0", "no fill"); };
    const auto fullscreen = [] { AdsEvents::RaiseFullscreenVideoFailedToLoadEvent("f0", "no fill"); };
    const Case cases[] = {
        {"rewarded, network", rewarded, "LoadRewardedVideoAd r0", true, 1.0},
        {"rewarded, no network", rewarded, "LoadRewardedVideoAd r0", false, 5.0},
        {"interstitial, network", interstitial, "LoadInterstitialAd i0", true, 3.0},
        {"interstitial, no network", interstitial, "LoadInterstitialAd i0", false, 5.0},
        {"full-screen, network", fullscreen, "LoadFullscreenVideoAd f0", true, 3.0},
        {"full-screen, no network", fullscreen, "LoadFullscreenVideoAd f0", false, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeltoMob::Reset();
        Velto::Mob::Internal::Ads::NativeAdsFactory::SetOverride(&ads);
        // Cleared before Start, so the count of 1 below is this case's own load at creation.
        ads.ClearCalls();
        // All three units exist in every case; the load text with its id picks out the one under
        // test.
        AdSlots slots = Rewarded({"r0"});
        slots.InterstitialAdId = "i0";
        slots.FullscreenVideoAdId = "f0";
        Start(slots);
        // Set before the failure is raised, because the length of the wait depends on it.
        reachability = c.reachable ? engine::NetworkReachability::ViaCarrierDataNetwork
                                   : engine::NetworkReachability::NotReachable;
        c.fail();
        EXPECT_EQ(ads.Count(c.load), 1);
        // Brackets the retry: for a wait of 3 s nothing may happen by 2.9 s, and the request must
        // be out by 3.1 s.
        Advance(c.wait - 0.1);
        EXPECT_EQ(ads.Count(c.load), 1) << "too early";
        Advance(0.2);
        EXPECT_EQ(ads.Count(c.load), 2) << "retried";
        c.fail(); // and again, for as long as loads fail
        Advance(c.wait + 0.1);
        EXPECT_EQ(ads.Count(c.load), 3);
    }
}

// Either way the callback runs exactly once and the unit is gone afterwards; only the route
// differs.
TEST_F(AdUnitsTest, TheSplashIsSkippedOnTheFirstLaunchAndCleanedUpAfter) {
    for (const int launches : {1, 2}) {
        SCOPED_TRACE(launches == 1 ? "first launch" : "second launch");
        VeltoMob::Reset();
        Velto::Mob::Internal::Ads::NativeAdsFactory::SetOverride(&ads);
        ads.ClearCalls();
        // The count is written straight into the preferences, where 1 means the first launch.
        engine::Prefs::SetInt(VeltoAnalytics::PREFS_LAUNCH_COUNT, launches);
        AdSlots slots = NetworkSlots();
        slots.SplashAdId = "s0";
        Start(slots);
        // Available right after Start with no loaded event, since a splash is not requested in
        // advance.
        ASSERT_TRUE(VeltoMob::IsSplashAdAvailable());
        int completions = 0;
        // The final true asks for the auto-cleanup checked below.
        VeltoMob::ShowSplashAd([&] { ++completions; }, true);
        if (launches == 1) {
            EXPECT_EQ(completions, 1) << "completed inside the call";
            EXPECT_TRUE(ads.Calls().empty()) << "the network is not asked";
            EXPECT_TRUE(log.Contains("[VeltoAds] Skipping splash for app first launch."));
        } else {
            EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"ShowSplashAd s0"}));
            EXPECT_EQ(completions, 0);
            AdsEvents::RaiseSplashCompletedEvent();
            EXPECT_EQ(completions, 1);
        }
        EXPECT_FALSE(VeltoMob::IsSplashAdAvailable()) << "auto-cleanup destroyed the unit";
        AdsEvents::RaiseSplashCompletedEvent();
        EXPECT_EQ(completions, 1) << "a destroyed unit hears nothing";
    }
}

// The two callbacks live differently: the display callback is dropped after its first run, while
// the failure callback stays for later failures.
TEST_F(AdUnitsTest, TheBannerPassesItsReportsOnAndIsShownWhereAsked) {
    AdSlots slots = NetworkSlots();
    slots.BannerAdId = "b0";
    Start(slots);
    EXPECT_TRUE(ads.Calls().empty()) << "a banner loads nothing in advance";
    int shown = 0;
    int failed = 0;
    VeltoMob::ShowBannerAd(false, [&] { ++shown; }, [&] { ++failed; });
    EXPECT_EQ(ads.Calls().back(), "DisplayBannerAd Top b0");
    AdsEvents::RaiseBannerShownEvent("b0");
    AdsEvents::RaiseBannerShownEvent("b0");
    EXPECT_EQ(shown, 1) << "the display callback runs once";
    // Three failures are raised, but the one for "other" belongs to a different banner, which
    // leaves 2.
    AdsEvents::RaiseBannerFailedEvent("other", "");
    AdsEvents::RaiseBannerFailedEvent("b0", "");
    AdsEvents::RaiseBannerFailedEvent("b0", "");
    EXPECT_EQ(failed, 2) << "failures of this banner keep their callback";
    VeltoMob::HideBannerAd();
    EXPECT_EQ(ads.Calls().back(), "RemoveBannerAd");
    EXPECT_TRUE(log.Contains("[VeltoAds] Banner ad for ad id b0 displayed"));
}

} // namespace
