#include "content/VeltoMobSettings.h"

#include <memory>

#include "engine/platform/Resources.h"
#include "services/VeltoMobLoader.h"

namespace content {

using Velto::Mob::Internal::Ads::NativeAdsKind;
using Velto::Mob::Internal::Ads::ProviderType;
using Velto::Mob::Internal::Analytics::AnalyticsVendor;

Velto::Mob::VeltoSettings DesktopVeltoMobSettings() {
    Velto::Mob::VeltoSettings settings;
    // A desktop game is played offline as often as not; nothing blocks it.
    settings.allowNoInternet = true;

    auto& ads = settings.AndroidAdSlots;
    ads.Provider = ProviderType::TouTiao;
    ads.AdsAppId = "5104218";
    // The server switch waits for the local configuration server; off until one is set up.
    ads.UseConfigOnServer = false;
    ads.RewardVideoAdIds = {"945521337"};
    ads.FullscreenVideoAdId = "945521340";
    ads.SplashAdId = "887391522";
    ads.DontDisplaySplashOnFirstLaunch = true;
    settings.iOSAdSlots = ads;
    settings.nativeAds = NativeAdsKind::Simulated;

    auto& analytics = settings.AndroidAnalytics;
    analytics.vender = AnalyticsVendor::TalkingData;
    analytics.appId = "spinbrawl-desktop";
    analytics.channel = "desktop";
    analytics.appName = "Spin Brawl";
    settings.iOSAnalytics = analytics;
    return settings;
}

void RegisterVeltoMobSettings() {
    engine::Resources::Register(std::string(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME),
                                [] { return std::make_unique<Velto::Mob::VeltoMobLoader>(DesktopVeltoMobSettings()); });
}

} // namespace content
