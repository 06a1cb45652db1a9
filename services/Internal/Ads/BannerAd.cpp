/*
 * Ties one ad id to the provider and to the three shared banner events. Show and Hide go straight
 * to the provider; its reports come back through AdsEvents, and those for other ids are dropped
 * before a hook is called. The subscriptions last from construction until Destroy or the
 * destructor, whichever comes first. After Destroy the object still accepts Show and Hide but only
 * logs them.
 */
#include "services/Internal/Ads/BannerAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/INativeAds.h"

namespace Velto::Mob::Internal::Ads {

BannerAd::BannerAd(INativeAds* nativeAds, std::string adId) : _nativeAds(nativeAds), _adId(std::move(adId)) {
    // Uses the member because the parameter has been moved from.
    engine::Log::Info("[VeltoAds] Creating a banner for ad id ", _adId);
    CacheLogs();
    RegisterEvents();
}

BannerAd::~BannerAd() { UnregisterEvents(); }

void BannerAd::CacheLogs() {
    _logs.showing = "[VeltoAds] Showing banner for ad id " + _adId;
    _logs.hiding = "[VeltoAds] Hiding banner for ad id " + _adId;
    _logs.destroying = "[VeltoAds] Destroying banner for ad id " + _adId;
    _logs.shown = "[VeltoAds] Banner ad for ad id " + _adId + " displayed";
}

// The handlers capture this, so they have to be unsubscribed before the object goes away.
void BannerAd::RegisterEvents() {
    _onShown = AdsEvents::OnBannerShownEvent.Subscribe([this](std::string_view id) { OnBannerShown(id); });
    _onClicked = AdsEvents::OnBannerClickedEvent.Subscribe([this](std::string_view id) { OnBannerClicked(id); });
    _onFailed = AdsEvents::OnBannerFailedEvent.Subscribe(
        [this](std::string_view id, std::string_view error) { OnBannerFailed(id, error); });
    _registered = true;
}

// The flag lets the destructor follow Destroy without removing anything twice.
void BannerAd::UnregisterEvents() {
    if (!_registered) return;
    _registered = false;
    AdsEvents::OnBannerShownEvent.Unsubscribe(_onShown);
    AdsEvents::OnBannerClickedEvent.Unsubscribe(_onClicked);
    AdsEvents::OnBannerFailedEvent.Unsubscribe(_onFailed);
}

void BannerAd::Show(AdPosition position) {
    engine::Log::Info(_logs.showing);
    if (_nativeAds) _nativeAds->DisplayBannerAd(_adId, position);
}

// The provider's call takes no ad id, so the request is not tied to this unit's banner.
void BannerAd::Hide() {
    engine::Log::Info(_logs.hiding);
    if (_nativeAds) _nativeAds->RemoveBannerAd();
}

void BannerAd::Destroy() {
    engine::Log::Info(_logs.destroying);
    UnregisterEvents();
    OnAdClicked = nullptr;
    OnAdFailed = nullptr;
    OnAdShown = nullptr;
    _nativeAds = nullptr;
}

void BannerAd::OnBannerShown(std::string_view adId) {
    if (adId != _adId) return;
    engine::Log::Info(_logs.shown);
    // The hook is taken out before it is called, so it can set a new OnAdShown for the next
    // display without that being cleared afterwards.
    if (std::function<void()> shown = std::exchange(OnAdShown, nullptr)) shown();
}

void BannerAd::OnBannerClicked(std::string_view adId) {
    if (adId != _adId) return;
    if (OnAdClicked) OnAdClicked();
}

void BannerAd::OnBannerFailed(std::string_view adId, std::string_view error) {
    if (adId != _adId) return;
    engine::Log::Info(error);
    if (OnAdFailed) OnAdFailed();
}

} // namespace Velto::Mob::Internal::Ads
