#include "content/VeltoMobSettings.h"

#include "content/NoInternetTemplate.h"

#include <memory>

#include "engine/platform/Resources.h"
#include "services/VeltoMobLoader.h"

namespace content {

using Velto::Mob::Internal::Ads::NativeAdsKind;
using Velto::Mob::Internal::Ads::ProviderType;
using Velto::Mob::Internal::Analytics::AnalyticsVendor;

Velto::Mob::VeltoSettings DesktopVeltoMobSettings(bool askConfigServer, DesktopAds provider) {
    Velto::Mob::VeltoSettings settings;
    // A desktop game is played offline as often as not; nothing blocks it.
    settings.allowNoInternet = true;
    settings.noInternetUITemplate = NoInternetTemplate();

    auto& ads = settings.AndroidAdSlots;
    ads.Provider = ProviderType::TouTiao;
    ads.AdsAppId = "5104218";
    // Asked once per version when a server is named. Only the splash scene waits for its answer
    // (a refused connection answers at once, a silent server within the time limit); runs that
    // start the services without a splash go on at once, and the answer moves no game state.
    ads.UseConfigOnServer = askConfigServer;
    ads.RewardVideoAdIds = {"945521337"};
    ads.FullscreenVideoAdId = "945521340";
    ads.SplashAdId = "887391522";
    ads.DontDisplaySplashOnFirstLaunch = true;
    // No network at all: the ads layer starts with no provider and every show completes at once.
    if (provider == DesktopAds::None) ads.Provider = ProviderType::None;
    settings.iOSAdSlots = ads;
    settings.nativeAds = provider == DesktopAds::Bridge ? NativeAdsKind::Bridge : NativeAdsKind::Simulated;

    auto& analytics = settings.AndroidAnalytics;
    analytics.vender = AnalyticsVendor::TalkingData;
    analytics.appId = "spinbrawl-desktop";
    analytics.channel = "desktop";
    analytics.appName = "Spin Brawl";
    settings.iOSAnalytics = analytics;
    return settings;
}

void RegisterVeltoMobSettings(bool askConfigServer, DesktopAds ads) {
    engine::Resources::Register(std::string(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME), [askConfigServer, ads] {
        return std::make_unique<Velto::Mob::VeltoMobLoader>(DesktopVeltoMobSettings(askConfigServer, ads));
    });
}

} // namespace content
