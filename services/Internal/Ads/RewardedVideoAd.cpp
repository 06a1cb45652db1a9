/*
 * Drives one rewarded video from load to a single yes-or-no answer. Show passes the ad id to the
 * provider; after that the first of three reports decides: the reward gives true, a close or a
 * failure to play gives false. Complete delivers the answer and goes on to the next load through
 * the base class, which also handles loaded, expired and failed loads.
 */
#include "services/Internal/Ads/RewardedVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

// While a network is reachable, a failed load is tried again after 1 s of game time, against 3 s
// for the interstitial and full-screen units.
RewardedVideoAd::RewardedVideoAd(INativeAds* nativeAds, std::string adId)
    : LoadingAdUnit(nativeAds, std::move(adId), "a", "rewarded video", engine::WaitForSeconds{1.0f}) {
    _gotRewardLog = "[VeltoAds] Rewarded video ad for ad id " + _adId + " did get reward";
    _failedToPlayLog = ReportLine("failed to play");
    Listen(AdsEvents::OnRewardedVideoLoadedEvent, [this](std::string_view id) { OnRewardedVideoLoaded(id); });
    Listen(AdsEvents::OnRewardedVideoGotRewardEvent, [this](std::string_view id) { OnRewardedVideoDidGetReward(id); });
    Listen(AdsEvents::OnRewardedVideoClosedEvent, [this](std::string_view id) { OnRewardedVideoClosed(id); });
    Listen(AdsEvents::OnRewardedVideoExpiredEvent, [this](std::string_view id) { OnRewardedVideoExpired(id); });
    Listen(AdsEvents::OnRewardedVideoFailedToLoadEvent,
           [this](std::string_view id, std::string_view error) { OnRewardedVideoFailedToLoad(id, error); });
    Listen(AdsEvents::OnRewardedVideoFailedToPlayEvent,
           [this](std::string_view id, std::string_view error) { OnRewardedVideoFailedToPlay(id, error); });
    if (VeltoAds::autoLoad) LoadAd();
}

void RewardedVideoAd::RequestAd(INativeAds& nativeAds) { nativeAds.LoadRewardedVideoAd(_adId); }

void RewardedVideoAd::Show() {
    engine::Log::Info(_logs.showing);
    if (_nativeAds) _nativeAds->ShowRewardedVideoAd(_adId);
    // The ad counts as used once its show is asked for, so IsLoaded does not offer it again during
    // the show. The other two loading units keep the flag until Complete.
    _loaded = false;
}

void RewardedVideoAd::Complete(bool success) {
    // Taken out before the call, so that a later close after the reward finds nothing to call.
    if (std::function<void(bool)> completed = std::exchange(OnCompleted, nullptr)) completed(success);
    LoadNext();
}

void RewardedVideoAd::Destroy() {
    DestroyUnit();
    OnCompleted = nullptr;
}

void RewardedVideoAd::OnRewardedVideoLoaded(std::string_view adId) { HandleLoaded(adId); }

void RewardedVideoAd::OnRewardedVideoDidGetReward(std::string_view adId) {
    // The reward settles the result at once, without waiting for the close. A reward followed by a
    // close for the same id therefore calls the callback once, with true.
    if (Report(adId, _gotRewardLog)) Complete(true);
}

void RewardedVideoAd::OnRewardedVideoClosed(std::string_view adId) {
    if (Report(adId, _logs.closed)) Complete(false);
}

void RewardedVideoAd::OnRewardedVideoExpired(std::string_view adId) { HandleExpired(adId); }

void RewardedVideoAd::OnRewardedVideoFailedToLoad(std::string_view adId, std::string_view error) {
    HandleFailedToLoad(adId, error);
}

void RewardedVideoAd::OnRewardedVideoFailedToPlay(std::string_view adId, std::string_view error) {
    if (Report(adId, _failedToPlayLog, error)) Complete(false);
}

} // namespace Velto::Mob::Internal::Ads
