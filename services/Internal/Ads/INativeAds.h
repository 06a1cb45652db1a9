#pragma once
// What the ad units ask of an ad network. Every load is answered sooner or later by a loaded or a
// failed event of its kind on AdsEvents carrying the same ad id; every show of a rewarded or
// full-screen video ends with a closed or failed-to-play event; an interstitial show is confirmed
// by its shown event and ends with its closed event; the splash ends with completed or failed.
// Those events reach the units on the main thread.
#include <string>
#include <string_view>

#include "services/Internal/Ads/AdSlots.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds {
public:
    virtual ~INativeAds() = default;
    virtual void Init(const AdSlots& adSlots) = 0;
    virtual std::string GetProviderName() const = 0;
    virtual bool ShouldEnableAutoLoad() const = 0;
    virtual void LoadRewardedVideoAd(std::string_view adId) = 0;
    virtual void ShowRewardedVideoAd(std::string_view adId) = 0;
    virtual void LoadInterstitialAd(std::string_view adId) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void LoadFullscreenVideoAd(std::string_view adId) = 0;
    virtual void ShowFullscreenVideoAd() = 0;
    virtual void DisplayBannerAd(std::string_view adId, AdPosition position) = 0;
    virtual void RemoveBannerAd() = 0;
    virtual void ShowSplashAd(std::string_view adId) = 0;
};

} // namespace Velto::Mob::Internal::Ads
