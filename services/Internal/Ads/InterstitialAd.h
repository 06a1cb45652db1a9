#pragma once
// The interstitial unit: keeps one ad loaded and shows it. A show the provider does not confirm
// within 5 s of game time is completed all the same, so a caller never waits for ever. Main
// thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

class InterstitialAd {
public:
    std::function<void()> OnAdLoaded;
    std::function<void()> OnCompleted; ///< cleared when called
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFailed;

    /// Registers with the ad events and, with auto-load, asks for the first ad at once.
    InterstitialAd(INativeAds* nativeAds, std::string adId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    bool IsLoaded() const { return _loaded; }
    void LoadAd();
    void Show();
    void Complete();
    /// Runs 5 s of game time after each show: completes a show the provider never confirmed.
    void ShowTimeoutCheck();
    void Destroy();

    void OnInterstitialLoaded(std::string_view adId);
    void OnInterstitialShown(std::string_view adId);
    void OnInterstitialClicked(std::string_view adId);
    void OnInterstitialClosed(std::string_view adId);
    void OnInterstitialExpired(std::string_view adId);
    void OnInterstitialFailed(std::string_view adId, std::string_view error);

private:
    void CacheLogs();
    void RegisterEvents();
    void UnregisterEvents();

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    bool _shown = false; ///< the provider confirmed that the current show is on screen
    std::function<void()> _loadingAction;
    std::function<void()> _timeoutCheckAction;
    engine::WaitForSeconds _timeoutWait{5.0f};        ///< game time
    engine::WaitForSeconds _retryWait{3.0f};          ///< game time, while a network is reachable
    engine::WaitForSeconds _retryNoNetworkWait{5.0f}; ///< game time, while none is

    struct Logs {
        std::string loading, showing, destroying, loaded, clicked, shown, closed, expired, failed;
    } _logs;
    bool _registered = false;
    AdIdEvent::HandlerId _onLoaded = 0, _onShown = 0, _onClicked = 0, _onClosed = 0, _onExpired = 0;
    AdErrorEvent::HandlerId _onFailed = 0;
};

} // namespace Velto::Mob::Internal::Ads
