/*
 * Turns the provider's full-screen video events into a cycle of load, show and complete. The
 * constructor subscribes and asks for an ad, the base class keeps the loaded state and the
 * retries, and Show hands over to the provider. Either ending, closed or failed to play, runs
 * Complete, which calls the caller's callback and moves on to the next load. OnCompleted is best
 * set before Show, since the end of a show uses whatever is set at that moment.
 */
#include "services/Internal/Ads/FullscreenVideoAd.h"

#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/VeltoAds.h"

namespace Velto::Mob::Internal::Ads {

FullscreenVideoAd::FullscreenVideoAd(INativeAds* nativeAds, std::string adId)
    : LoadingAdUnit(nativeAds, std::move(adId), "a", "fullscreen video", engine::WaitForSeconds{3.0f}) {
    _failedToPlayLog = ReportLine("failed to play");
    Listen(AdsEvents::OnFullscreenVideoLoadedEvent, [this](std::string_view id) { OnFullscreenVideoLoaded(id); });
    Listen(AdsEvents::OnFullscreenVideoClosedEvent, [this](std::string_view id) { OnFullscreenVideoClosed(id); });
    Listen(AdsEvents::OnFullscreenVideoExpiredEvent, [this](std::string_view id) { OnFullscreenVideoExpired(id); });
    Listen(AdsEvents::OnFullscreenVideoFailedToLoadEvent,
           [this](std::string_view id, std::string_view error) { OnFullscreenVideoFailedToLoad(id, error); });
    Listen(AdsEvents::OnFullscreenVideoFailedToPlayEvent,
           [this](std::string_view id, std::string_view error) { OnFullscreenVideoFailedToPlay(id, error); });
    // Comes last so that a provider answering at once finds the handlers in place. The base
    // constructor could not do it, as RequestAd is still pure virtual there.
    if (VeltoAds::autoLoad) LoadAd();
}

void FullscreenVideoAd::RequestAd(INativeAds& nativeAds) { nativeAds.LoadFullscreenVideoAd(_adId); }

void FullscreenVideoAd::Show() {
    engine::Log::Info(_logs.showing);
    if (_nativeAds) _nativeAds->ShowFullscreenVideoAd();
}

void FullscreenVideoAd::Complete() {
    // The member is emptied before the call, so a callback that sets OnCompleted for another show
    // does not have it wiped afterwards.
    if (std::function<void()> completed = std::exchange(OnCompleted, nullptr)) completed();
    LoadNext();
}

void FullscreenVideoAd::Destroy() {
    DestroyUnit();
    OnCompleted = nullptr;
}

void FullscreenVideoAd::OnFullscreenVideoLoaded(std::string_view adId) { HandleLoaded(adId); }

void FullscreenVideoAd::OnFullscreenVideoClosed(std::string_view adId) {
    if (Report(adId, _logs.closed)) Complete();
}

void FullscreenVideoAd::OnFullscreenVideoExpired(std::string_view adId) { HandleExpired(adId); }

void FullscreenVideoAd::OnFullscreenVideoFailedToLoad(std::string_view adId, std::string_view error) {
    HandleFailedToLoad(adId, error);
}

// A video that could not play also completes, and the callback is not told which ending it was.
void FullscreenVideoAd::OnFullscreenVideoFailedToPlay(std::string_view adId, std::string_view error) {
    if (Report(adId, _failedToPlayLog, error)) Complete();
}

} // namespace Velto::Mob::Internal::Ads
