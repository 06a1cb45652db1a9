#pragma once
// One rewarded video slot: keeps one ad loaded, shows it, and completes the caller's callback
// exactly once, with true when the reward was earned. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "services/Internal/Ads/LoadingAdUnit.h"

namespace Velto::Mob::Internal::Ads {

class RewardedVideoAd : public LoadingAdUnit {
public:
    std::function<void(bool)> OnCompleted; ///< true when the reward was earned; cleared when called

    /// Registers with the ad events and, with auto-load, asks for the first ad at once.
    RewardedVideoAd(INativeAds* nativeAds, std::string adId);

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
    void RequestAd(INativeAds& nativeAds) override;

    std::string _gotRewardLog, _failedToPlayLog;
};

} // namespace Velto::Mob::Internal::Ads
