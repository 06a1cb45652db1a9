#pragma once
// The services' settings, as the settings asset holds them: the internet check, the ad
// configuration and the analytics configuration. Only the Android pair is read; the iOS pair is
// kept so that one asset can serve both stores.
#include "engine/scene/Template.h"
#include "services/Internal/Ads/AdSlots.h"
#include "services/Internal/Ads/NativeAdsFactory.h"
#include "services/Internal/Analytics/AnalyticsConfig.h"

namespace Velto::Mob {

struct VeltoSettings {
    /// When false the services watch the network and block the game while it is unreachable.
    bool allowNoInternet = false;
    engine::Template noInternetUITemplate; ///< the no-internet screen
    Internal::Ads::AdSlots AndroidAdSlots; ///< the ad configuration; the only one read
    Internal::Ads::AdSlots iOSAdSlots;     ///< not read
    Internal::Analytics::AnalyticsConfig AndroidAnalytics; ///< the only one read
    Internal::Analytics::AnalyticsConfig iOSAnalytics;     ///< not read
    /// Who speaks for AndroidAdSlots.Provider on this build: its native bridge or the simulation.
    Internal::Ads::NativeAdsKind nativeAds = Internal::Ads::NativeAdsKind::Bridge;
};

} // namespace Velto::Mob
