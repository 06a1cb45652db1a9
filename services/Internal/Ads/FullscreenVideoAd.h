#pragma once
// The full-screen video unit: keeps one ad loaded and shows it; the ad stays counted as loaded
// until its show ends. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

class FullscreenVideoAd {
public:
    std::function<void()> OnAdLoaded;
    std::function<void()> OnCompleted; ///< cleared when called; a second show replaces it
    std::function<void()> OnAdFailed;

    /// Registers with the ad events and, with auto-load, asks for the first ad at once.
    FullscreenVideoAd(INativeAds* nativeAds, std::string adId);
    ~FullscreenVideoAd();
    FullscreenVideoAd(const FullscreenVideoAd&) = delete;
    FullscreenVideoAd& operator=(const FullscreenVideoAd&) = delete;

    bool IsLoaded() const { return _loaded; }
    void LoadAd();
    void Show();
    void Complete();
    void Destroy();

    void OnFullscreenVideoLoaded(std::string_view adId);
    void OnFullscreenVideoClosed(std::string_view adId);
    void OnFullscreenVideoExpired(std::string_view adId);
    void OnFullscreenVideoFailedToLoad(std::string_view adId, std::string_view error);
    void OnFullscreenVideoFailedToPlay(std::string_view adId, std::string_view error);

private:
    void CacheLogs();
    void RegisterEvents();
    void UnregisterEvents();

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    std::function<void()> _loadingAction;
    engine::WaitForSeconds _retryWait{3.0f};          ///< game time, while a network is reachable
    engine::WaitForSeconds _retryNoNetworkWait{5.0f}; ///< game time, while none is

    struct Logs {
        std::string loading, showing, destroying, loaded, closed, expired, failedToLoad, failedToPlay;
    } _logs;
    bool _registered = false;
    AdIdEvent::HandlerId _onLoaded = 0, _onClosed = 0, _onExpired = 0;
    AdErrorEvent::HandlerId _onFailedToLoad = 0, _onFailedToPlay = 0;
};

} // namespace Velto::Mob::Internal::Ads
