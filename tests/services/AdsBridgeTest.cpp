// The native ad bridge on a real Java VM: what the provider tells the ad network's wrapper, the
// wrapper's reports from its own threads reaching the units as events on the main thread, a
// rewarded video played through the bridge, and the wrapper's failures survived.
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "services/Internal/Ads/AdsEvents.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/Ads/TTAndroidNativeAds.h"
#include "services/Internal/MainThreadDispatcher.h"
#include "tests/services/BridgeFixture.h"

namespace {

using engine::JavaValue;
using Velto::Mob::VeltoAds;
using Velto::Mob::Internal::Ads::AdSlots;
using Velto::Mob::Internal::Ads::AdsEvents;
using Velto::Mob::Internal::Ads::ProviderType;
using Velto::Mob::Internal::Ads::TTAndroidNativeAds;

std::string InitCall(bool portrait) {
    return "Init(\"5104218\", \"" + std::string(engine::AppInfo::ProductName()) + "\", false, " + (portrait ? "true" : "false") +
           ", HostCallbacks)";
}

/// The calls before the first load or display: what Init told the wrapper.
std::vector<std::string> InitCalls(const std::vector<std::string>& calls) {
    std::vector<std::string> start;
    for (const std::string& call : calls) {
        if (call.starts_with("Load") || call.starts_with("Display")) break;
        start.push_back(call);
    }
    return start;
}

struct StartCase {
    const char* name;
    const char* interstitialId;
    const char* bannerId;
    int screenWidth;
    int screenHeight;
    std::vector<std::string> expected; ///< what Init tells the wrapper, in order
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class BridgeStartTest : public BridgeFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BridgeStartTest, InitTellsTheWrapperTheAppTheScreenAndTheConfiguredSizes) {
    const StartCase& c = GetParam();
    engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
    AdSlots slots = Slots();
    slots.InterstitialAdId = c.interstitialId;
    slots.BannerAdId = c.bannerId;
    VeltoAds::Init(&slots, {});
    ASSERT_NE(VeltoAds::NativeAds(), nullptr) << "the bridge is the provider";
    EXPECT_EQ(VeltoAds::NativeAds()->GetProviderName(), "TouTiao");
    EXPECT_TRUE(log.Contains("[VeltoAds] Init ads with provider TouTiao, autoload: True"));
    const std::vector<std::string> calls = WrapperCalls();
    EXPECT_EQ(InitCalls(calls), c.expected);
    // A size is told once at most, and only for a configured id.
    for (const char* size : {"SetInterstitialSize", "SetBannerPreferSize"}) {
        const auto told = std::count_if(calls.begin(), calls.end(), [size](const std::string& call) { return call.starts_with(size); });
        EXPECT_EQ(told, std::count_if(c.expected.begin(), c.expected.end(), [size](const std::string& call) { return call.starts_with(size); }))
            << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, BridgeStartTest,
    ::testing::Values(StartCase{"InterstitialWithoutBannerUpright", "945521338", "", 540, 960,
                                {InitCall(true), "SetInterstitialSize(350.0, 350.0)"}},
                      StartCase{"BannerWithoutInterstitialLandscape", "", "945521339", 960, 540,
                                {InitCall(false), "SetBannerPreferSize(350.0, 80.0)"}},
                      StartCase{"BothOnASquareScreen", "945521338", "945521339", 700, 700,
                                {InitCall(true), "SetInterstitialSize(350.0, 350.0)", "SetBannerPreferSize(350.0, 80.0)"}},
                      StartCase{"NeitherLandscape", "", "", 1280, 720, {InitCall(false)}}),
    [](const auto& info) { return std::string(info.param.name); });

class AdsBridgeTest : public BridgeFixture {
protected:
    /// Starts the ads layer on the bridge with no unit, so only the test's reports arrive.
    void StartBare() {
        AdSlots slots = Slots();
        VeltoAds::Init(&slots, {});
        ASSERT_NE(VeltoAds::NativeAds(), nullptr);
    }
    void FireFromWorker(std::string_view callback, std::string_view adId, std::string_view error, int count) {
        ASSERT_TRUE(Control("FireFromWorker", {JavaValue::String(callback), JavaValue::String(adId), JavaValue::String(error),
                                               JavaValue::Int(count)}));
    }
};

TEST_F(AdsBridgeTest, TenReportsFromAWrapperThreadInOneFrameArriveInOrderOnTheMainThreadInTheNextFrame) {
    StartBare();
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    AdsEvents::OnInterstitialClickedEvent.Subscribe([&](std::string_view adId) {
        seen.emplace_back(adId);
        threads.push_back(std::this_thread::get_id());
    });
    FireFromWorker("OnPluginInterstitialClicked", "click", "", 10); // returns once all ten were sent
    EXPECT_TRUE(seen.empty()) << "nothing is raised on the wrapper's thread";
    runtime.Frame(FRAME);
    const std::vector<std::string> expected = {"click-0", "click-1", "click-2", "click-3", "click-4",
                                               "click-5", "click-6", "click-7", "click-8", "click-9"};
    EXPECT_EQ(seen, expected);
    for (std::thread::id thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
    runtime.Frame(FRAME);
    EXPECT_EQ(seen.size(), 10u) << "each report once";
}

/// A wrapper report and the event it must raise, with what the event's handler receives.
struct ReportRow {
    const char* callback;
    std::function<void(std::vector<std::string>& heard)> subscribe; ///< records "arguments" as one text
    const char* error;      ///< the report's error text
    const char* raisedWith; ///< what the handler receives, joined by '|'
};

template <class Event>
std::function<void(std::vector<std::string>&)> Hear(Event& event, const char* name) {
    return [&event, name](std::vector<std::string>& heard) {
        if constexpr (std::is_same_v<Event, Velto::Mob::Internal::Ads::AdIdEvent>)
            event.Subscribe([&heard, name](std::string_view adId) { heard.push_back(std::string(name) + ":" + std::string(adId)); });
        else
            event.Subscribe([&heard, name](std::string_view adId, std::string_view error) {
                heard.push_back(std::string(name) + ":" + std::string(adId) + "|" + std::string(error));
            });
    };
}

TEST_F(AdsBridgeTest, EveryReportOfTheWrapperRaisesItsOwnEventWithItsTextsEvenAnEmptyError) {
    StartBare();
    using E = AdsEvents;
    const std::vector<ReportRow> rows = {
        {"OnPluginRewardedVideoLoaded", Hear(E::OnRewardedVideoLoadedEvent, "RVLoaded"), "", "RVLoaded:ad-7"},
        {"OnPluginRewardedVideoDidGetReward", Hear(E::OnRewardedVideoGotRewardEvent, "RVReward"), "", "RVReward:ad-7"},
        {"OnPluginRewardedVideoClosed", Hear(E::OnRewardedVideoClosedEvent, "RVClosed"), "", "RVClosed:ad-7"},
        {"OnPluginRewardedVideoExpired", Hear(E::OnRewardedVideoExpiredEvent, "RVExpired"), "", "RVExpired:ad-7"},
        {"OnPluginRewardedVideoFailedToLoad", Hear(E::OnRewardedVideoFailedToLoadEvent, "RVNoLoad"), "", "RVNoLoad:ad-7|"},
        {"OnPluginRewardedVideoFailedToPlay", Hear(E::OnRewardedVideoFailedToPlayEvent, "RVNoPlay"), "", "RVNoPlay:ad-7|"},
        {"OnPluginInterstitialLoaded", Hear(E::OnInterstitialLoadedEvent, "ILoaded"), "", "ILoaded:ad-7"},
        {"OnPluginInterstitialShown", Hear(E::OnInterstitialShownEvent, "IShown"), "", "IShown:ad-7"},
        {"OnPluginInterstitialClicked", Hear(E::OnInterstitialClickedEvent, "IClicked"), "", "IClicked:ad-7"},
        {"OnPluginInterstitialClosed", Hear(E::OnInterstitialClosedEvent, "IClosed"), "", "IClosed:ad-7"},
        {"OnPluginInterstitialExpired", Hear(E::OnInterstitialExpiredEvent, "IExpired"), "", "IExpired:ad-7"},
        {"OnPluginInterstitialFailed", Hear(E::OnInterstitialFailedEvent, "IFailed"), "", "IFailed:ad-7|"},
        {"OnPluginFullscreenVideoLoaded", Hear(E::OnFullscreenVideoLoadedEvent, "FLoaded"), "", "FLoaded:ad-7"},
        {"OnPluginFullscreenVideoClosed", Hear(E::OnFullscreenVideoClosedEvent, "FClosed"), "", "FClosed:ad-7"},
        {"OnPluginFullscreenVideoExpired", Hear(E::OnFullscreenVideoExpiredEvent, "FExpired"), "", "FExpired:ad-7"},
        {"OnPluginFullscreenVideoFailedToLoad", Hear(E::OnFullscreenVideoFailedToLoadEvent, "FNoLoad"), "", "FNoLoad:ad-7|"},
        {"OnPluginFullscreenVideoFailedToPlay", Hear(E::OnFullscreenVideoFailedToPlayEvent, "FNoPlay"), "", "FNoPlay:ad-7|"},
        {"OnPluginBannerShown", Hear(E::OnBannerShownEvent, "BShown"), "", "BShown:ad-7"},
        {"OnPluginBannerClicked", Hear(E::OnBannerClickedEvent, "BClicked"), "", "BClicked:ad-7"},
        {"OnPluginBannerFailed", Hear(E::OnBannerFailedEvent, "BFailed"), "No fill 中文", "BFailed:ad-7|No fill 中文"},
        {"OnPluginSplashCompleted",
         [](std::vector<std::string>& heard) { E::OnSplashCompletedEvent.Subscribe([&heard] { heard.push_back("SDone:"); }); }, "",
         "SDone:"},
        {"OnPluginSplashFailed",
         [](std::vector<std::string>& heard) {
             E::OnSplashFailedEvent.Subscribe([&heard](std::string_view error) { heard.push_back("SFailed:" + std::string(error)); });
         },
         "timed out", "SFailed:timed out"},
    };
    ASSERT_EQ(rows.size(), 22u) << "one row per callback of the interface";
    std::vector<std::string> heard;
    for (const ReportRow& row : rows) row.subscribe(heard); // every event listens to every report
    for (const ReportRow& row : rows) {
        SCOPED_TRACE(row.callback);
        heard.clear();
        FireFromWorker(row.callback, "ad-7", row.error, 1);
        runtime.Frame(FRAME);
        EXPECT_EQ(heard, std::vector<std::string>{row.raisedWith});
    }
}

TEST_F(AdsBridgeTest, TextsCrossTheBridgeUnchangedBothWays) {
    StartBare();
    const std::string text = "玩家-ü-😀-\t";
    auto* provider = dynamic_cast<TTAndroidNativeAds*>(VeltoAds::NativeAds());
    ASSERT_NE(provider, nullptr);
    provider->SetUserId(text);
    EXPECT_EQ(WrapperCallCount("SetUserId(\"" + text + "\")"), 1);
    std::vector<std::string> shown;
    AdsEvents::OnBannerShownEvent.Subscribe([&](std::string_view adId) { shown.emplace_back(adId); });
    FireFromWorker("OnPluginBannerShown", text, "", 1);
    runtime.Frame(FRAME);
    EXPECT_EQ(shown, std::vector<std::string>{text});
}

struct RewardCase {
    const char* name;
    bool rewardAfterClose;
    bool watched;
    bool expected; ///< what the game's callback receives
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class BridgeRewardTest : public BridgeFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(BridgeRewardTest, ARewardedVideoShownThroughTheBridgeCompletesTheGamesCallbackOnce) {
    const RewardCase& c = GetParam();
    ASSERT_TRUE(Control("SetRewardAfterClose", {JavaValue::Boolean(c.rewardAfterClose)}));
    ASSERT_TRUE(Control("SetRewardWatched", {JavaValue::Boolean(c.watched)}));
    AdSlots slots = Slots();
    slots.RewardVideoAdIds = {"945521337"};
    VeltoAds::Init(&slots, {});
    ASSERT_TRUE(FramesUntil([] { return VeltoAds::IsRewardedVideoAvailable(0); })) << "the wrapper answers the first load";

    std::vector<bool> results;
    VeltoAds::ShowRewardedVideo(0, [&](bool success) { results.push_back(success); });
    EXPECT_FALSE(VeltoAds::IsRewardedVideoAvailable(0));
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    // The show's last report and the next load's answer have arrived once the next ad is ready.
    ASSERT_TRUE(FramesUntil([] { return VeltoAds::IsRewardedVideoAvailable(0); }));
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    EXPECT_EQ(WrapperCallCount("ShowRewardedVideoAd(\"945521337\")"), 1);
}

// The units count a close before the reward as a video left early (the reward that follows is late).
INSTANTIATE_TEST_SUITE_P(Bridge, BridgeRewardTest,
                         ::testing::Values(RewardCase{"RewardBeforeClose", false, true, true},
                                           RewardCase{"RewardAfterClose", true, true, false},
                                           RewardCase{"LeftBeforeTheReward", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsBridgeTest, AJavaExceptionInTheWrapperIsLoggedTheShowEndsAndPlayGoesOn) {
    AdSlots slots = Slots();
    slots.RewardVideoAdIds = {"945521337"};
    VeltoAds::Init(&slots, {});
    ASSERT_TRUE(FramesUntil([] { return VeltoAds::IsRewardedVideoAvailable(0); }));
    ASSERT_TRUE(Control("ThrowInNext", {JavaValue::String("ShowRewardedVideoAd")}));
    std::vector<bool> results;
    VeltoAds::ShowRewardedVideo(0, [&](bool success) { results.push_back(success); });
    EXPECT_TRUE(log.Contains("[Java] com.velto.mob.ads.toutiao.SdkWrapper.ShowRewardedVideoAd threw java.lang.IllegalStateException: "
                             "SdkWrapper.ShowRewardedVideoAd failed on purpose"));
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); })) << "a show the wrapper threw on still ends";
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(TTAndroidNativeAds::CALL_FAILED));

    ASSERT_TRUE(FramesUntil([] { return VeltoAds::IsRewardedVideoAvailable(0); })) << "the unit loads the next ad";
    VeltoAds::ShowRewardedVideo(0, [&](bool success) { results.push_back(success); });
    ASSERT_TRUE(FramesUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(results[1]) << "the next show plays to its reward";
}

TEST_F(AdsBridgeTest, SettingsForAnotherNetworkAreRefusedAndTheLayerRunsWithoutAProvider) {
    AdSlots slots = Slots();
    slots.Provider = ProviderType::GuangDianTong;
    slots.RewardVideoAdIds = {"945521337"};
    VeltoAds::Init(&slots, {});
    EXPECT_TRUE(VeltoAds::IsInited());
    EXPECT_EQ(VeltoAds::NativeAds(), nullptr);
    EXPECT_TRUE(log.Contains(std::string("[VeltoAds] ") + TTAndroidNativeAds::WRONG_PROVIDER));
    std::vector<bool> results;
    VeltoAds::ShowRewardedVideo(0, [&](bool success) { results.push_back(success); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "a show completes at once";
    EXPECT_TRUE(WrapperCalls().empty()) << "no wrapper was made";
}

// Several Java threads report at once while frames run: every report arrives once, on the main
// thread, each thread's in the order it sent them. (The dispatcher alone also runs under the
// thread sanitizer; a Java VM under it is not practical, so this is the bridge's stress loop.)
TEST_F(AdsBridgeTest, ReportsFromSeveralJavaThreadsWhileFramesRunAllArriveInEachThreadsOrder) {
    StartBare();
    constexpr int THREADS = 4;
    constexpr int EACH = 500;
    std::vector<std::vector<int>> perThread(THREADS);
    int total = 0;
    bool offMain = false;
    const std::thread::id main = std::this_thread::get_id();
    AdsEvents::OnRewardedVideoLoadedEvent.Subscribe([&](std::string_view adId) {
        // "t<k>-<i>"
        const std::size_t dash = adId.find('-');
        const int k = std::stoi(std::string(adId.substr(1, dash - 1)));
        perThread[static_cast<std::size_t>(k)].push_back(std::stoi(std::string(adId.substr(dash + 1))));
        ++total;
        offMain = offMain || std::this_thread::get_id() != main;
    });
    ASSERT_TRUE(Control("FireFromThreads", {JavaValue::Int(THREADS), JavaValue::Int(EACH)}));
    ASSERT_TRUE(FramesUntil([&] { return total >= THREADS * EACH; }));
    runtime.Frame(FRAME);
    EXPECT_EQ(total, THREADS * EACH);
    EXPECT_FALSE(offMain);
    for (int k = 0; k < THREADS; ++k) {
        std::vector<int> expected(EACH);
        for (int i = 0; i < EACH; ++i) expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(perThread[static_cast<std::size_t>(k)], expected) << "thread " << k;
    }
}

// The services may go (a test's reset, the end of a run) while the wrapper's threads still
// report: the reports already queued are dropped, later ones reach nothing, nothing crashes.
TEST_F(AdsBridgeTest, TheServicesGoWhileJavaThreadsStillReport) {
    StartBare();
    int heard = 0;
    AdsEvents::OnRewardedVideoLoadedEvent.Subscribe([&](std::string_view) { ++heard; });
    ASSERT_TRUE(Control("FireFromThreads", {JavaValue::Int(4), JavaValue::Int(20000)}));
    ASSERT_TRUE(FramesUntil([&] { return heard > 0; }));
    VeltoMob::Reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the threads go on reporting into nothing
    runtime.Frame(FRAME);
    EXPECT_EQ(VeltoAds::NativeAds(), nullptr);
}

// The dispatcher may go while the bridge lives (the end of a run tears the scene down first)
// and come back: wrapper threads reporting all the while never reach a dispatcher that is gone.
TEST_F(AdsBridgeTest, TheDispatcherGoesAndComesBackWhileJavaThreadsReport) {
    StartBare();
    engine::ScopedLogCapture quiet{engine::LogLevel::Off}; // the refused reports' error lines
    ASSERT_TRUE(Control("FireFromThreads", {JavaValue::Int(4), JavaValue::Int(200000)}));
    for (int round = 0; round < 1000; ++round) {
        Velto::Mob::Internal::MainThreadDispatcher::Reset();
        runtime.Frame(FRAME); // the dispatcher's object is destroyed at the frame's end
        Velto::Mob::Internal::MainThreadDispatcher::Init();
        runtime.Frame(FRAME);
    }
    EXPECT_NE(Velto::Mob::Internal::MainThreadDispatcher::Instance(), nullptr);
}

} // namespace
