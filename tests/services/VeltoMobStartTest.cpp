// The services' start-up through the facade: settings from the settings asset, analytics and ads
// started once per run, the services' component, and the server switch's part in the start.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/NullJavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/Internal/Ads/AdsServerConfig.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAnalytics.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/RecordingAnalytics.h"

namespace {

using Velto::Mob::VeltoAds;
using Velto::Mob::VeltoAnalytics;
using Velto::Mob::VeltoSettings;
using Velto::Mob::Internal::VeltoMobBehaviour;
using Velto::Mob::Internal::Ads::AdsServerConfig;
using Velto::Mob::Internal::Analytics::AnalyticsVendor;

class VeltoMobStartTest : public ServicesFixture {
protected:
    // The smallest set-up that starts ads: one rewarded unit, no analytics vendor, and offline
    // play allowed so that no network watcher joins in. Tests change a copy for what they need.
    static VeltoSettings Settings() {
        VeltoSettings settings;
        settings.allowNoInternet = true;
        settings.AndroidAdSlots = NetworkSlots();
        settings.AndroidAdSlots.RewardVideoAdIds = {"r0"};
        settings.AndroidAnalytics.vender = AnalyticsVendor::None;
        return settings;
    }
};

TEST_F(VeltoMobStartTest, ASecondInitOnlyCompletesAndTheLaunchIsCountedOnce) {
    InstallSettings(Settings());
    int completions = 0;
    VeltoMob::Init([&] { ++completions; });
    // No frame has run since the call, so the completion came from inside Init.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(VeltoAds::IsInited());
    EXPECT_EQ(VeltoMob::GetAppLaunchCount(), 1);
    EXPECT_EQ(ads.InitCount(), 1);
    EXPECT_EQ(ads.Count("LoadRewardedVideoAd r0"), 1);

    // A repeated Init skips the start-up and only calls its completion. The launch count, the
    // provider's start and the load of r0 all stay at one.
    VeltoMob::Init([&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(VeltoMob::GetAppLaunchCount(), 1) << "one launch, however often the services are started";
    EXPECT_EQ(ads.InitCount(), 1);
    EXPECT_EQ(ads.Count("LoadRewardedVideoAd r0"), 1) << "no second set of units";
}

TEST_F(VeltoMobStartTest, TheFacadeReportsToTheAnalyticsInUse) {
    InstallSettings(Settings()); // no vendor: the start-up leaves the implementation alone
    auto recording = std::make_unique<RecordingAnalytics>();
    // Ownership moves to the facade on the next line, so a plain pointer is kept for reading the
    // reports. It stays valid only while this implementation is in use.
    RecordingAnalytics* analytics = recording.get();
    VeltoAnalytics::SetImplementation(std::move(recording));
    VeltoMob::Init({});
    EXPECT_TRUE(VeltoMob::IsAnalyticsEnabled());
    VeltoMob::OnGameStarted("12");
    VeltoMob::OnGameFailed("12", "");
    VeltoMob::OnGameFinished("12");
    VeltoMob::TrackCustomEvent("Revive", "lv_12");
    // Exactly four: the start-up adds no report of its own to those made here.
    ASSERT_EQ(analytics->Reports().size(), 4u);
    EXPECT_EQ(analytics->Count(RecordingAnalytics::Kind::Started, "12"), 1);
    EXPECT_EQ(analytics->Count(RecordingAnalytics::Kind::Failed, "12"), 1);
    EXPECT_EQ(analytics->Count(RecordingAnalytics::Kind::Finished, "12"), 1);
    EXPECT_EQ(analytics->Reports().back().id, "Revive");
    EXPECT_EQ(analytics->Reports().back().info, "lv_12");
}

TEST_F(VeltoMobStartTest, MissingSettingsThrowAndStartNothing) {
    const struct {
        const char* what;
        bool registered;
        bool withSettings;
        const char* error;
    } cases[] = {
        {"no settings asset", false, false, "Resources 加载 VeltoSettingsLoader 失败！"},
        {"an asset without settings", true, false, "VeltoSettings is null!"},
    };
    // The cases share one fixture without a reset between them, which works because a failed Init
    // must leave no trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Resources::Unregister(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME);
        // Registered with std::nullopt, the asset loads but carries no settings. That takes Init
        // past the first error and on to the second.
        if (c.registered)
            engine::Resources::Register(std::string(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME),
                                        [] { return std::make_unique<Velto::Mob::VeltoMobLoader>(std::nullopt); });
        bool completed = false;
        try {
            VeltoMob::Init([&] { completed = true; });
            // ADD_FAILURE records the failure and carries on, so the checks after the catch still
            // report what was started.
            ADD_FAILURE() << "Init did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        // The settings are needed before anything else happens, so a failed start neither calls
        // the completion nor counts as a launch.
        EXPECT_FALSE(completed);
        EXPECT_FALSE(VeltoAds::IsInited());
        EXPECT_EQ(VeltoMob::GetAppLaunchCount(), 0);
        EXPECT_EQ(ads.InitCount(), 0);
    }
}

TEST_F(VeltoMobStartTest, TheServicesComponentIsOnePersistentRootObject) {
    // The first call creates the object and logs the version line; later calls return the same
    // component.
    VeltoMobBehaviour* behaviour = VeltoMobBehaviour::Instance();
    EXPECT_EQ(VeltoMobBehaviour::Instance(), behaviour);
    EXPECT_EQ(behaviour->gameObject->Name(), "VeltoMob");
    EXPECT_TRUE(log.Contains("[VeltoMob] Initializing VeltoMob v2.13 on VeltoMob"));
    engine::Scene::RegisterScene("VeltoMobTestNext", [](engine::Scene&) {});
    runtime.GetScene().LoadScene("VeltoMobTestNext");
    Frames(1);
    EXPECT_EQ(VeltoMobBehaviour::Instance(), behaviour) << "it survives a scene load";
    EXPECT_EQ(runtime.GetScene().FindRoot("VeltoMob"), behaviour->gameObject);
}

TEST_F(VeltoMobStartTest, TheServicesComponentBelowAnotherObjectThrows) {
    engine::GameObject* parent = engine::GameObject::Create("Holder");
    engine::GameObject* child = engine::GameObject::Create("VeltoMob", parent->transform);
    try {
        // The component checks its place as it is added, so the exception comes out of
        // AddComponent. Afterwards the child must not be left holding a half-started component.
        child->AddComponent<VeltoMobBehaviour>();
        ADD_FAILURE() << "no error for a component below the root";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "VeltoMob 的预设体必须在根节点层。");
    }
    EXPECT_EQ(child->GetComponent<VeltoMobBehaviour>(), nullptr);
}

TEST_F(VeltoMobStartTest, WithOfflinePlayAllowedNoInternetCheckIsAskedFor) {
    InstallSettings(Settings()); // allowNoInternet, and no no-internet screen
    VeltoMob::Init({});
    // Asking for the check without a screen template logs an error, so a log free of errors shows
    // that it was not asked for.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

TEST_F(VeltoMobStartTest, WithTheServerCheckNotDueTheStartCompletesInsideInit) {
    VeltoSettings settings = Settings();
    // With the configuration on the server, a start may have to wait for an answer. Recording the
    // current app version as checked before Init removes that wait, so the test needs no frame.
    settings.AndroidAdSlots.UseConfigOnServer = true;
    InstallSettings(settings);
    AdsServerConfig::SaveVersionAsChecked(engine::AppInfo::Version());
    bool completed = false;
    bool initedInside = false;
    VeltoMob::Init([&] {
        completed = true;
        // Read inside the callback, because a value read after Init could not tell whether ads
        // started before or after the completion.
        initedInside = VeltoAds::IsInited();
    });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(initedInside) << "the completion sees a started ads layer";
    EXPECT_TRUE(VeltoMob::IsAdsServiceEnabled());
}

// Two ways to end up without ads: the settings name no provider, or they name one that cannot be
// created. Callers must see the same in both, with each completion called at once so that the game
// never waits for an ad.
TEST_F(VeltoMobStartTest, WithoutANetworkProviderEveryQueryIsFalseAndEveryShowCompletesAtOnce) {
    for (const bool noProviderOnThisBuild : {false, true}) {
        SCOPED_TRACE(noProviderOnThisBuild ? "a network this build has no provider for" : "provider None");
        VeltoMob::Reset();
        VeltoSettings settings = Settings();
        settings.AndroidAdSlots.InterstitialAdId = "i";
        settings.AndroidAdSlots.FullscreenVideoAdId = "f";
        settings.AndroidAdSlots.BannerAdId = "b";
        settings.AndroidAdSlots.SplashAdId = "s";
        // A run without Java has no bridge (this test program never starts a Java VM).
        engine::NullJavaBridge noJava("no Java here");
        // Clears the override when the pass ends. It is declared after noJava and so destroyed
        // before it, which keeps the static override from pointing at a dead bridge.
        struct BridgeOverride {
            explicit BridgeOverride(engine::JavaBridge* bridge) { engine::JavaBridge::SetOverride(bridge); }
            ~BridgeOverride() { engine::JavaBridge::SetOverride(nullptr); }
        } bridge(&noJava);
        // Without the scripted provider the factory has to make a real one for TouTiao, and that
        // fails on the bridge without Java. The other pass keeps the script in place but selects
        // None.
        if (noProviderOnThisBuild) Velto::Mob::Internal::Ads::NativeAdsFactory::SetOverride(nullptr);
        else settings.AndroidAdSlots.Provider = Velto::Mob::Internal::Ads::ProviderType::None;
        InstallSettings(settings);
        VeltoMob::Init({});
        EXPECT_FALSE(VeltoMob::IsAdsServiceEnabled());
        EXPECT_FALSE(VeltoMob::IsRewardedVdieoAdAvailable(0));
        EXPECT_FALSE(VeltoMob::IsInterstitialAdAvailable());
        EXPECT_FALSE(VeltoMob::IsFullscreenVideoAdAvailable());
        EXPECT_FALSE(VeltoMob::IsBannerAdAvailable());
        EXPECT_FALSE(VeltoMob::IsSplashAdAvailable());
        int completions = 0;
        // Starts as true, so the false expected below can come only from the callback.
        bool rewarded = true;
        VeltoMob::ShowRewardedVideoAd(0, [&](bool success) {
            rewarded = success;
            ++completions;
        });
        VeltoMob::ShowInterstitialAd([&] { ++completions; });
        VeltoMob::ShowFullscreenVideoAd([&] { ++completions; });
        VeltoMob::ShowSplashAd([&] { ++completions; }, true);
        // One completion each from the rewarded, interstitial, fullscreen and splash calls, all
        // before any frame has run.
        EXPECT_EQ(completions, 4);
        EXPECT_FALSE(rewarded);
        EXPECT_TRUE(ads.Calls().empty());
        if (noProviderOnThisBuild) {
            // The middle of the message is the reason given to the null bridge above, so the log
            // tells why no provider was made.
            EXPECT_TRUE(log.Contains("[VeltoAds] No native bridge for provider TouTiao: no Java here; ads run without a provider."));
        }
    }
}

} // namespace
