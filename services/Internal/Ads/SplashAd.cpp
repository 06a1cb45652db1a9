/*
 * Ties one splash request to the global splash events. The constructor subscribes, so the unit
 * listens before Show asks for the ad; completion, failure and the skipped first launch all end in
 * Finish, which runs the owner's callbacks. Those callbacks must be set before Show, since a
 * skipped splash finishes inside that call.
 */
#include "services/Internal/Ads/SplashAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/VeltoAnalytics.h"

namespace Velto::Mob::Internal::Ads {

SplashAd::SplashAd(INativeAds* nativeAds, std::string adId, bool dontShowOnFirstLaunch)
    : _nativeAds(nativeAds), _adId(std::move(adId)), _dontShowOnFirstLaunch(dontShowOnFirstLaunch) {
    engine::Log::Info("[VeltoAds] Creating a splash for ad id ", _adId);
    RegisterEvents();
}

SplashAd::~SplashAd() { UnregisterEvents(); }

void SplashAd::RegisterEvents() {
    _onCompleted = AdsEvents::OnSplashCompletedEvent.Subscribe([this] { OnSplashCompleted(); });
    _onFailed = AdsEvents::OnSplashFailedEvent.Subscribe([this](std::string_view error) { OnSplashFailed(error); });
    _registered = true;
}

void SplashAd::UnregisterEvents() {
    // Destroy and then the destructor both come through here; the flag makes the second pass do
    // nothing.
    if (!_registered) return;
    _registered = false;
    AdsEvents::OnSplashCompletedEvent.Unsubscribe(_onCompleted);
    AdsEvents::OnSplashFailedEvent.Unsubscribe(_onFailed);
}

void SplashAd::Show() {
    // The launch count is raised at start-up, so the first launch reads 1 here.
    if (_dontShowOnFirstLaunch && VeltoAnalytics::GetAppLaunchCount() <= 1) {
        engine::Log::Info("[VeltoAds] Skipping splash for app first launch.");
        OnSplashCompleted();
        return;
    }
    engine::Log::Info("[VeltoAds] Showing splash for ad id ", _adId);
    if (_nativeAds) _nativeAds->ShowSplashAd(_adId);
}

void SplashAd::Destroy() {
    engine::Log::Info("[VeltoAds] Destroying splash for ad id ", _adId);
    UnregisterEvents();
    onComplete = nullptr;
    cleanupAction = nullptr;
    _nativeAds = nullptr;
}

void SplashAd::OnSplashCompleted() {
    engine::Log::Info("[VeltoAds] Splash for ad id ", _adId, " completed");
    Finish();
}

void SplashAd::OnSplashFailed(std::string_view error) {
    engine::Log::Info("[VeltoAds] Splash for ad id ", _adId, " failed");
    engine::Log::Info(error);
    Finish();
}

void SplashAd::Finish() {
    // Emptying the members first makes a second end report do nothing. The local copies also let
    // the cleanup run if onComplete calls Destroy, which clears the members.
    std::function<void()> complete = std::exchange(onComplete, nullptr);
    std::function<void()> cleanup = std::exchange(cleanupAction, nullptr);
    if (complete) complete();
    if (cleanup) cleanup();
}

} // namespace Velto::Mob::Internal::Ads
