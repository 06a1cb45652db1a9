#include "services/Internal/Ads/RewardedVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/AdRetry.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

RewardedVideoAd::RewardedVideoAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[VeltoAds] Creating a rewarded video for ad id ", _adId);
    _loadingAction = [this] { LoadAd(); };
    CacheLogs();
    RegisterEvents();
    if (VeltoAds::autoLoad) LoadAd();
}

RewardedVideoAd::~RewardedVideoAd() { UnregisterEvents(); }

void RewardedVideoAd::CacheLogs() {
    const std::string unit = "[VeltoAds] Rewarded video for ad id " + _adId;
    _logs.loading = "[VeltoAds] Loading rewarded video for ad id " + _adId;
    _logs.showing = "[VeltoAds] Showing rewarded video for ad id " + _adId;
    _logs.destroying = "[VeltoAds] Destroying rewarded video for ad id " + _adId;
    _logs.loaded = "[VeltoAds] Rewarded video ad for ad id " + _adId + " loaded";
    _logs.gotReward = "[VeltoAds] Rewarded video ad for ad id " + _adId + " did get reward";
    _logs.closed = unit + " closed";
    _logs.expired = unit + " expired";
    _logs.failedToLoad = unit + " failed to load";
    _logs.failedToPlay = unit + " failed to play";
}

void RewardedVideoAd::RegisterEvents() {
    _onLoaded = AdsEvents::OnRewardedVideoLoadedEvent.Subscribe([this](std::string_view id) { OnRewardedVideoLoaded(id); });
    _onGotReward = AdsEvents::OnRewardedVideoGotRewardEvent.Subscribe(
        [this](std::string_view id) { OnRewardedVideoDidGetReward(id); });
    _onClosed = AdsEvents::OnRewardedVideoClosedEvent.Subscribe([this](std::string_view id) { OnRewardedVideoClosed(id); });
    _onExpired = AdsEvents::OnRewardedVideoExpiredEvent.Subscribe([this](std::string_view id) { OnRewardedVideoExpired(id); });
    _onFailedToLoad = AdsEvents::OnRewardedVideoFailedToLoadEvent.Subscribe(
        [this](std::string_view id, std::string_view error) { OnRewardedVideoFailedToLoad(id, error); });
    _onFailedToPlay = AdsEvents::OnRewardedVideoFailedToPlayEvent.Subscribe(
        [this](std::string_view id, std::string_view error) { OnRewardedVideoFailedToPlay(id, error); });
    _registered = true;
}

void RewardedVideoAd::UnregisterEvents() {
    if (!_registered) return;
    _registered = false;
    AdsEvents::OnRewardedVideoLoadedEvent.Unsubscribe(_onLoaded);
    AdsEvents::OnRewardedVideoGotRewardEvent.Unsubscribe(_onGotReward);
    AdsEvents::OnRewardedVideoClosedEvent.Unsubscribe(_onClosed);
    AdsEvents::OnRewardedVideoExpiredEvent.Unsubscribe(_onExpired);
    AdsEvents::OnRewardedVideoFailedToLoadEvent.Unsubscribe(_onFailedToLoad);
    AdsEvents::OnRewardedVideoFailedToPlayEvent.Unsubscribe(_onFailedToPlay);
}

void RewardedVideoAd::LoadAd() {
    engine::Log::Info(_logs.loading);
    _loaded = false;
    if (_nativeAds) _nativeAds->LoadRewardedVideoAd(_adId);
}

void RewardedVideoAd::Show() {
    engine::Log::Info(_logs.showing);
    if (_nativeAds) _nativeAds->ShowRewardedVideoAd(_adId);
    _loaded = false;
}

void RewardedVideoAd::Complete(bool success) {
    // Taken out before the call, so that a later close after the reward finds nothing to call.
    if (std::function<void(bool)> completed = std::exchange(OnCompleted, nullptr)) completed(success);
    if (VeltoAds::autoLoad) LoadAd();
    else _loaded = false;
}

void RewardedVideoAd::Destroy() {
    engine::Log::Info(_logs.destroying);
    UnregisterEvents();
    OnAdFailed = nullptr;
    OnAdLoaded = nullptr;
    OnCompleted = nullptr;
    _nativeAds = nullptr;
}

void RewardedVideoAd::OnRewardedVideoLoaded(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.loaded);
    _loaded = true;
    if (OnAdLoaded) OnAdLoaded();
}

void RewardedVideoAd::OnRewardedVideoDidGetReward(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.gotReward);
    Complete(true);
}

void RewardedVideoAd::OnRewardedVideoClosed(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.closed);
    Complete(false);
}

void RewardedVideoAd::OnRewardedVideoExpired(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.expired);
    if (VeltoAds::autoLoad) LoadAd();
}

void RewardedVideoAd::OnRewardedVideoFailedToLoad(std::string_view adId, std::string_view error) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.failedToLoad);
    engine::Log::Info(error);
    if (VeltoAds::autoLoad)
        VeltoMobBehaviour::InvokeAfter(_loadingAction, RetryWaitFor(_retryWait, _retryNoNetworkWait));
    if (OnAdFailed) OnAdFailed();
}

void RewardedVideoAd::OnRewardedVideoFailedToPlay(std::string_view adId, std::string_view error) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.failedToPlay);
    engine::Log::Info(error);
    Complete(false);
}

} // namespace Velto::Mob::Internal::Ads
