#include "services/Internal/Ads/InterstitialAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/AdRetry.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

InterstitialAd::InterstitialAd(INativeAds* nativeAds, std::string adId)
    : _nativeAds(nativeAds), _adId(std::move(adId)) {
    engine::Log::Info("[VeltoAds] Creating an interstitial for ad id ", _adId);
    _loadingAction = [this] { LoadAd(); };
    _timeoutCheckAction = [this] { ShowTimeoutCheck(); };
    CacheLogs();
    RegisterEvents();
    if (VeltoAds::autoLoad) LoadAd();
}

InterstitialAd::~InterstitialAd() { UnregisterEvents(); }

void InterstitialAd::CacheLogs() {
    const std::string unit = "[VeltoAds] Interstitial for ad id " + _adId;
    _logs.loading = "[VeltoAds] Loading interstitial for ad id " + _adId;
    _logs.showing = "[VeltoAds] Showing interstitial for ad id " + _adId;
    _logs.destroying = "[VeltoAds] Destroying interstitial for ad id " + _adId;
    _logs.loaded = "[VeltoAds] Interstitial ad for ad id " + _adId + " loaded";
    _logs.clicked = "[VeltoAds] Interstitial ad for ad id " + _adId + " clicked";
    _logs.shown = unit + " displayed";
    _logs.closed = unit + " closed";
    _logs.expired = unit + " expired";
    _logs.failed = unit + " failed to load";
}

void InterstitialAd::RegisterEvents() {
    _onLoaded = AdsEvents::OnInterstitialLoadedEvent.Subscribe([this](std::string_view id) { OnInterstitialLoaded(id); });
    _onShown = AdsEvents::OnInterstitialShownEvent.Subscribe([this](std::string_view id) { OnInterstitialShown(id); });
    _onClicked = AdsEvents::OnInterstitialClickedEvent.Subscribe([this](std::string_view id) { OnInterstitialClicked(id); });
    _onClosed = AdsEvents::OnInterstitialClosedEvent.Subscribe([this](std::string_view id) { OnInterstitialClosed(id); });
    _onExpired = AdsEvents::OnInterstitialExpiredEvent.Subscribe([this](std::string_view id) { OnInterstitialExpired(id); });
    _onFailed = AdsEvents::OnInterstitialFailedEvent.Subscribe(
        [this](std::string_view id, std::string_view error) { OnInterstitialFailed(id, error); });
    _registered = true;
}

void InterstitialAd::UnregisterEvents() {
    if (!_registered) return;
    _registered = false;
    AdsEvents::OnInterstitialLoadedEvent.Unsubscribe(_onLoaded);
    AdsEvents::OnInterstitialShownEvent.Unsubscribe(_onShown);
    AdsEvents::OnInterstitialClickedEvent.Unsubscribe(_onClicked);
    AdsEvents::OnInterstitialClosedEvent.Unsubscribe(_onClosed);
    AdsEvents::OnInterstitialExpiredEvent.Unsubscribe(_onExpired);
    AdsEvents::OnInterstitialFailedEvent.Unsubscribe(_onFailed);
}

void InterstitialAd::LoadAd() {
    engine::Log::Info(_logs.loading);
    _loaded = false;
    if (_nativeAds) _nativeAds->LoadInterstitialAd(_adId);
}

void InterstitialAd::Show() {
    engine::Log::Info(_logs.showing);
    _shown = false;
    if (_nativeAds) _nativeAds->ShowInterstitialAd();
    VeltoMobBehaviour::InvokeAfter(_timeoutCheckAction, _timeoutWait);
}

void InterstitialAd::Complete() {
    if (std::function<void()> completed = std::exchange(OnCompleted, nullptr)) completed();
    if (VeltoAds::autoLoad) LoadAd();
    else _loaded = false;
}

void InterstitialAd::ShowTimeoutCheck() {
    if (_shown) return;
    engine::Log::Info("Intersitial show timeout. Force to complete the Interstitial.");
    Complete();
}

void InterstitialAd::Destroy() {
    engine::Log::Info(_logs.destroying);
    UnregisterEvents();
    OnAdLoaded = nullptr;
    OnCompleted = nullptr;
    OnAdClicked = nullptr;
    OnAdFailed = nullptr;
    _nativeAds = nullptr;
}

void InterstitialAd::OnInterstitialLoaded(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.loaded);
    _loaded = true;
    if (OnAdLoaded) OnAdLoaded();
}

void InterstitialAd::OnInterstitialShown(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.shown);
    _shown = true;
}

void InterstitialAd::OnInterstitialClicked(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.clicked);
    if (OnAdClicked) OnAdClicked();
}

void InterstitialAd::OnInterstitialClosed(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.closed);
    Complete();
}

void InterstitialAd::OnInterstitialExpired(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.expired);
    if (VeltoAds::autoLoad) LoadAd();
}

void InterstitialAd::OnInterstitialFailed(std::string_view adId, std::string_view error) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.failed);
    engine::Log::Info(error);
    if (VeltoAds::autoLoad)
        VeltoMobBehaviour::InvokeAfter(_loadingAction, RetryWaitFor(_retryWait, _retryNoNetworkWait));
    if (OnAdFailed) OnAdFailed();
}

} // namespace Velto::Mob::Internal::Ads
