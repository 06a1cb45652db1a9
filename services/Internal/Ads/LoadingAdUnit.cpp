/*
 * Holds the load state of one ad id and reacts to the provider's reports about it. LoadAd clears
 * the flag and calls the derived unit's RequestAd; the answer comes back through an event to
 * HandleLoaded, which sets the flag, or to HandleFailedToLoad, which can schedule LoadAd again.
 * The Handle methods first go through Report, which turns away reports about other ids. With
 * autoLoad off, nothing here starts a load by itself.
 */
#include "services/Internal/Ads/LoadingAdUnit.h"

#include <cctype>

#include "engine/log/Log.h"
#include "services/Internal/Ads/AdRetry.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

LoadingAdUnit::LoadingAdUnit(INativeAds* nativeAds, std::string adId, std::string_view article, std::string_view kind,
                             engine::WaitForSeconds retryWait)
    : _nativeAds(nativeAds), _adId(std::move(adId)), _retryWait(retryWait) {
    engine::Log::Info("[VeltoAds] Creating ", article, " ", kind, " for ad id ", _adId);
    _loadingAction = [this] { LoadAd(); };

    std::string titled(kind);
    if (!titled.empty()) titled[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(titled[0])));
    const std::string forId = std::string(kind) + " for ad id " + _adId;
    // Must be set before the ReportLine calls below, which build on it. For kind "interstitial"
    // and id "x1" it is "[VeltoAds] Interstitial for ad id x1", and the closed line adds "
    // closed".
    _logs.unit = "[VeltoAds] " + titled + " for ad id " + _adId;
    _logs.loading = "[VeltoAds] Loading " + forId;
    _logs.showing = "[VeltoAds] Showing " + forId;
    _logs.destroying = "[VeltoAds] Destroying " + forId;
    _logs.loaded = "[VeltoAds] " + titled + " ad for ad id " + _adId + " loaded";
    _logs.closed = ReportLine("closed");
    _logs.expired = ReportLine("expired");
    _logs.failedToLoad = ReportLine("failed to load");
}

// The units' handlers capture this, so none may stay subscribed once the unit is gone. After
// DestroyUnit the lists are already empty and this does nothing.
LoadingAdUnit::~LoadingAdUnit() { UnregisterEvents(); }

std::string LoadingAdUnit::ReportLine(std::string_view what) const {
    return _logs.unit + " " + std::string(what);
}

bool LoadingAdUnit::Report(std::string_view adId, const std::string& line) const {
    if (adId != _adId) return false;
    engine::Log::Info(line);
    return true;
}

bool LoadingAdUnit::Report(std::string_view adId, const std::string& line, std::string_view error) const {
    if (!Report(adId, line)) return false;
    engine::Log::Info(error);
    return true;
}

void LoadingAdUnit::Listen(AdIdEvent& event, AdIdEvent::Handler handler) {
    _idSubscriptions.emplace_back(&event, event.Subscribe(std::move(handler)));
}

void LoadingAdUnit::Listen(AdErrorEvent& event, AdErrorEvent::Handler handler) {
    _errorSubscriptions.emplace_back(&event, event.Subscribe(std::move(handler)));
}

void LoadingAdUnit::UnregisterEvents() {
    for (const auto& [event, id] : _idSubscriptions) event->Unsubscribe(id);
    for (const auto& [event, id] : _errorSubscriptions) event->Unsubscribe(id);
    _idSubscriptions.clear();
    _errorSubscriptions.clear();
}

void LoadingAdUnit::LoadAd() {
    engine::Log::Info(_logs.loading);
    // Cleared before the request, so that an answer given inside the call is not overwritten.
    _loaded = false;
    if (_nativeAds) RequestAd(*_nativeAds);
}

void LoadingAdUnit::LoadNext() {
    if (VeltoAds::autoLoad) LoadAd();
    else _loaded = false;
}

void LoadingAdUnit::HandleLoaded(std::string_view adId) {
    if (!Report(adId, _logs.loaded)) return;
    // Set before the callback, which can then already see IsLoaded as true.
    _loaded = true;
    if (OnAdLoaded) OnAdLoaded();
}

void LoadingAdUnit::HandleExpired(std::string_view adId) {
    if (!Report(adId, _logs.expired)) return;
    if (VeltoAds::autoLoad) LoadAd();
}

void LoadingAdUnit::HandleFailedToLoad(std::string_view adId, std::string_view error) {
    if (!Report(adId, _logs.failedToLoad, error)) return;
    // The wait is picked at the time of the failure: for an interstitial, 3 s with a network and 5
    // s without.
    if (VeltoAds::autoLoad)
        VeltoMobBehaviour::InvokeAfter(_loadingAction, RetryWaitFor(_retryWait, _retryNoNetworkWait));
    if (OnAdFailed) OnAdFailed();
}

void LoadingAdUnit::DestroyUnit() {
    engine::Log::Info(_logs.destroying);
    UnregisterEvents();
    OnAdLoaded = nullptr;
    OnAdFailed = nullptr;
    // A retry that comes due later may still run LoadAd, but with no provider it asks for nothing.
    _nativeAds = nullptr;
}

} // namespace Velto::Mob::Internal::Ads
