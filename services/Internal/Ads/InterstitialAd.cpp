/*
 * Runs the load, show and complete cycle of an interstitial, with a timer as a second way out.
 * Show starts both the provider's ad and a 5 s check; the shown event sets a flag that makes the
 * check do nothing, and the closed event then completes the show. Without that confirmation the
 * check calls Complete itself. Loading, expiry and retries go through the base class.
 */
#include "services/Internal/Ads/InterstitialAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

InterstitialAd::InterstitialAd(INativeAds* nativeAds, std::string adId)
    : LoadingAdUnit(nativeAds, std::move(adId), "an", "interstitial", engine::WaitForSeconds{3.0f}) {
    _timeoutCheckAction = [this] { ShowTimeoutCheck(); };
    // Written out rather than made with ReportLine, whose lines lack the word "ad" after the kind.
    _clickedLog = "[VeltoAds] Interstitial ad for ad id " + _adId + " clicked";
    _shownLog = ReportLine("displayed");
    Listen(AdsEvents::OnInterstitialLoadedEvent, [this](std::string_view id) { OnInterstitialLoaded(id); });
    Listen(AdsEvents::OnInterstitialShownEvent, [this](std::string_view id) { OnInterstitialShown(id); });
    Listen(AdsEvents::OnInterstitialClickedEvent, [this](std::string_view id) { OnInterstitialClicked(id); });
    Listen(AdsEvents::OnInterstitialClosedEvent, [this](std::string_view id) { OnInterstitialClosed(id); });
    Listen(AdsEvents::OnInterstitialExpiredEvent, [this](std::string_view id) { OnInterstitialExpired(id); });
    Listen(AdsEvents::OnInterstitialFailedEvent,
           [this](std::string_view id, std::string_view error) { OnInterstitialFailed(id, error); });
    if (VeltoAds::autoLoad) LoadAd();
}

void InterstitialAd::RequestAd(INativeAds& nativeAds) { nativeAds.LoadInterstitialAd(_adId); }

void InterstitialAd::Show() {
    engine::Log::Info(_logs.showing);
    // Cleared before the provider is called, because a confirmation raised inside that call would
    // otherwise be lost.
    _shown = false;
    if (_nativeAds) _nativeAds->ShowInterstitialAd();
    // Scheduled even without a provider: nothing will then confirm the show, so it is this check
    // that completes it.
    VeltoMobBehaviour::InvokeAfter(_timeoutCheckAction, _timeoutWait);
}

void InterstitialAd::Complete() {
    if (std::function<void()> completed = std::exchange(OnCompleted, nullptr)) completed();
    LoadNext();
}

void InterstitialAd::ShowTimeoutCheck() {
    if (_shown) return;
    engine::Log::Info("Intersitial show timeout. Force to complete the Interstitial.");
    Complete();
}

// A timeout check that comes due after this finds no callback to call and no provider to load
// from.
void InterstitialAd::Destroy() {
    DestroyUnit();
    OnCompleted = nullptr;
    OnAdClicked = nullptr;
}

void InterstitialAd::OnInterstitialLoaded(std::string_view adId) { HandleLoaded(adId); }

void InterstitialAd::OnInterstitialShown(std::string_view adId) {
    if (Report(adId, _shownLog)) _shown = true;
}

void InterstitialAd::OnInterstitialClicked(std::string_view adId) {
    // A click does not end the show, and OnAdClicked stays set for further clicks.
    if (Report(adId, _clickedLog) && OnAdClicked) OnAdClicked();
}

void InterstitialAd::OnInterstitialClosed(std::string_view adId) {
    if (Report(adId, _logs.closed)) Complete();
}

void InterstitialAd::OnInterstitialExpired(std::string_view adId) { HandleExpired(adId); }

void InterstitialAd::OnInterstitialFailed(std::string_view adId, std::string_view error) {
    HandleFailedToLoad(adId, error);
}

} // namespace Velto::Mob::Internal::Ads
