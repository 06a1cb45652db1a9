#include "services/Internal/Ads/FullscreenVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/AdRetry.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

FullscreenVideoAd::FullscreenVideoAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[VeltoAds] Creating a fullscreen video for ad id ", _adId);
    _loadingAction = [this] { LoadAd(); };
    CacheLogs();
    RegisterEvents();
    if (VeltoAds::autoLoad) LoadAd();
}

FullscreenVideoAd::~FullscreenVideoAd() { UnregisterEvents(); }

void FullscreenVideoAd::CacheLogs() {
    const std::string unit = "[VeltoAds] Fullscreen video for ad id " + _adId;
    _logs.loading = "[VeltoAds] Loading fullscreen video for ad id " + _adId;
    _logs.showing = "[VeltoAds] Showing fullscreen video for ad id " + _adId;
    _logs.destroying = "[VeltoAds] Destroying fullscreen video for ad id " + _adId;
    _logs.loaded = "[VeltoAds] Fullscreen video ad for ad id " + _adId + " loaded";
    _logs.closed = unit + " closed";
    _logs.expired = unit + " expired";
    _logs.failedToLoad = unit + " failed to load";
    _logs.failedToPlay = unit + " failed to play";
}

void FullscreenVideoAd::RegisterEvents() {
    _onLoaded = AdsEvents::OnFullscreenVideoLoadedEvent.Subscribe([this](std::string_view id) { OnFullscreenVideoLoaded(id); });
    _onClosed = AdsEvents::OnFullscreenVideoClosedEvent.Subscribe([this](std::string_view id) { OnFullscreenVideoClosed(id); });
    _onExpired = AdsEvents::OnFullscreenVideoExpiredEvent.Subscribe(
        [this](std::string_view id) { OnFullscreenVideoExpired(id); });
    _onFailedToLoad = AdsEvents::OnFullscreenVideoFailedToLoadEvent.Subscribe(
        [this](std::string_view id, std::string_view error) { OnFullscreenVideoFailedToLoad(id, error); });
    _onFailedToPlay = AdsEvents::OnFullscreenVideoFailedToPlayEvent.Subscribe(
        [this](std::string_view id, std::string_view error) { OnFullscreenVideoFailedToPlay(id, error); });
    _registered = true;
}

void FullscreenVideoAd::UnregisterEvents() {
    if (!_registered) return;
    _registered = false;
    AdsEvents::OnFullscreenVideoLoadedEvent.Unsubscribe(_onLoaded);
    AdsEvents::OnFullscreenVideoClosedEvent.Unsubscribe(_onClosed);
    AdsEvents::OnFullscreenVideoExpiredEvent.Unsubscribe(_onExpired);
    AdsEvents::OnFullscreenVideoFailedToLoadEvent.Unsubscribe(_onFailedToLoad);
    AdsEvents::OnFullscreenVideoFailedToPlayEvent.Unsubscribe(_onFailedToPlay);
}

void FullscreenVideoAd::LoadAd() {
    engine::Log::Info(_logs.loading);
    _loaded = false;
    if (_nativeAds) _nativeAds->LoadFullscreenVideoAd(_adId);
}

void FullscreenVideoAd::Show() {
    engine::Log::Info(_logs.showing);
    if (_nativeAds) _nativeAds->ShowFullscreenVideoAd();
}

void FullscreenVideoAd::Complete() {
    if (std::function<void()> completed = std::exchange(OnCompleted, nullptr)) completed();
    if (VeltoAds::autoLoad) LoadAd();
    else _loaded = false;
}

void FullscreenVideoAd::Destroy() {
    engine::Log::Info(_logs.destroying);
    UnregisterEvents();
    OnAdLoaded = nullptr;
    OnCompleted = nullptr;
    OnAdFailed = nullptr;
    _nativeAds = nullptr;
}

void FullscreenVideoAd::OnFullscreenVideoLoaded(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.loaded);
    _loaded = true;
    if (OnAdLoaded) OnAdLoaded();
}

void FullscreenVideoAd::OnFullscreenVideoClosed(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.closed);
    Complete();
}

void FullscreenVideoAd::OnFullscreenVideoExpired(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.expired);
    if (VeltoAds::autoLoad) LoadAd();
}

void FullscreenVideoAd::OnFullscreenVideoFailedToLoad(std::string_view adId, std::string_view error) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.failedToLoad);
    engine::Log::Info(error);
    if (VeltoAds::autoLoad)
        VeltoMobBehaviour::InvokeAfter(_loadingAction, RetryWaitFor(_retryWait, _retryNoNetworkWait));
    if (OnAdFailed) OnAdFailed();
}

void FullscreenVideoAd::OnFullscreenVideoFailedToPlay(std::string_view adId, std::string_view error) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.failedToPlay);
    engine::Log::Info(error);
    Complete();
}

} // namespace Velto::Mob::Internal::Ads
