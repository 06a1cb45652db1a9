#pragma once
// What the three loading units (rewarded video, interstitial, full-screen video) share: one ad id
// kept loaded, the loaded and expired reports, a failed load tried again after the unit's wait,
// the cached log lines and the event subscriptions. Each unit adds how it asks the provider for
// an ad, how it shows one and what completes it. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

class LoadingAdUnit {
public:
    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdFailed;

    LoadingAdUnit(const LoadingAdUnit&) = delete;
    LoadingAdUnit& operator=(const LoadingAdUnit&) = delete;

    bool IsLoaded() const { return _loaded; }
    void LoadAd();

protected:
    /// `kind` is the unit's name in its log lines, lower case ("rewarded video"); `article` is
    /// the one its creation line reads ("a" or "an"). The derived unit registers its events and
    /// makes the first load itself, once it is whole.
    LoadingAdUnit(INativeAds* nativeAds, std::string adId, std::string_view article, std::string_view kind,
                  engine::WaitForSeconds retryWait);
    virtual ~LoadingAdUnit();

    /// Asks the provider for this unit's kind of ad.
    virtual void RequestAd(INativeAds& nativeAds) = 0;

    /// "[VeltoAds] <Kind> for ad id <id> <what>", the form of the unit's report lines; built
    /// once, when the unit is made, so that a report allocates nothing.
    std::string ReportLine(std::string_view what) const;
    /// Whether a report names this unit's ad; when it does, its line is logged.
    bool Report(std::string_view adId, const std::string& line) const;
    /// The same for a report that carries the provider's error text, logged after the line.
    bool Report(std::string_view adId, const std::string& line, std::string_view error) const;

    void Listen(AdIdEvent& event, AdIdEvent::Handler handler);
    void Listen(AdErrorEvent& event, AdErrorEvent::Handler handler);

    /// After a show ends: the next ad is asked for with auto-load, else the unit stays empty.
    void LoadNext();
    void HandleLoaded(std::string_view adId);
    void HandleExpired(std::string_view adId);
    void HandleFailedToLoad(std::string_view adId, std::string_view error);
    /// Logs, leaves the events and the provider and drops the shared callbacks.
    void DestroyUnit();

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    struct Logs {
        std::string unit, loading, showing, destroying, loaded, closed, expired, failedToLoad;
    } _logs;

private:
    void UnregisterEvents();

    std::function<void()> _loadingAction;
    engine::WaitForSeconds _retryWait;                ///< game time, while a network is reachable
    engine::WaitForSeconds _retryNoNetworkWait{5.0f}; ///< game time, while none is
    std::vector<std::pair<AdIdEvent*, AdIdEvent::HandlerId>> _idSubscriptions;
    std::vector<std::pair<AdErrorEvent*, AdErrorEvent::HandlerId>> _errorSubscriptions;
};

} // namespace Velto::Mob::Internal::Ads
