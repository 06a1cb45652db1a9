#pragma once
// The splash unit: shows the splash ad once on request and reports its end; on the app's first
// launch it can skip the ad and report the end at once. The splash events carry no ad id. Main
// thread only.
#include <functional>
#include <string>
#include <string_view>

#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

class SplashAd {
public:
    std::function<void()> onComplete;    ///< called once when the splash ends, then cleared
    std::function<void()> cleanupAction; ///< called after onComplete, then cleared

    SplashAd(INativeAds* nativeAds, std::string adId, bool dontShowOnFirstLaunch);
    ~SplashAd();
    SplashAd(const SplashAd&) = delete;
    SplashAd& operator=(const SplashAd&) = delete;

    void Show();
    void Destroy();

    void OnSplashCompleted();
    void OnSplashFailed(std::string_view error);

private:
    void RegisterEvents();
    void UnregisterEvents();
    /// Both callbacks are taken before either runs: the cleanup may destroy this unit.
    void Finish();

    INativeAds* _nativeAds;
    std::string _adId;
    bool _dontShowOnFirstLaunch;
    bool _registered = false;
    AdsEvent<>::HandlerId _onCompleted = 0;
    AdsEvent<std::string_view>::HandlerId _onFailed = 0;
};

} // namespace Velto::Mob::Internal::Ads
