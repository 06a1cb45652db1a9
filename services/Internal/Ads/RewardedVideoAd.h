#pragma once
// One rewarded video slot: keeps one ad loaded, shows it, and completes the caller's callback
// exactly once, with true when the reward was earned. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

class RewardedVideoAd {
public:
    std::function<void()> OnAdFailed;
    std::function<void()> OnAdLoaded;
    std::function<void(bool)> OnCompleted; ///< true when the reward was earned; cleared when called

    /// Registers with the ad events and, with auto-load, asks for the first ad at once.
    RewardedVideoAd(INativeAds* nativeAds, std::string adId);
    ~RewardedVideoAd();
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    bool IsLoaded() const { return _loaded; }
    void LoadAd();
    void Show();
    void Complete(bool success);
    void Destroy();

    void OnRewardedVideoLoaded(std::string_view adId);
    void OnRewardedVideoDidGetReward(std::string_view adId);
    void OnRewardedVideoClosed(std::string_view adId);
    void OnRewardedVideoExpired(std::string_view adId);
    void OnRewardedVideoFailedToLoad(std::string_view adId, std::string_view error);
    void OnRewardedVideoFailedToPlay(std::string_view adId, std::string_view error);

private:
    void CacheLogs();
    void RegisterEvents();
    void UnregisterEvents();

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    std::function<void()> _loadingAction;
    engine::WaitForSeconds _retryWait{1.0f};          ///< game time, while a network is reachable
    engine::WaitForSeconds _retryNoNetworkWait{5.0f}; ///< game time, while none is

    struct Logs {
        std::string loading, showing, destroying, loaded, gotReward, closed, expired, failedToLoad, failedToPlay;
    } _logs;
    bool _registered = false;
    AdIdEvent::HandlerId _onLoaded = 0, _onGotReward = 0, _onClosed = 0, _onExpired = 0;
    AdErrorEvent::HandlerId _onFailedToLoad = 0, _onFailedToPlay = 0;
};

} // namespace Velto::Mob::Internal::Ads
