#pragma once
// The banner unit: loads nothing in advance; it asks the provider to display or remove the banner
// and passes the provider's reports to the caller's hooks. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "services/Internal/Ads/AdSlots.h"
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

class INativeAds;

class BannerAd {
public:
    std::function<void()> OnAdClicked; ///< kept after each click
    std::function<void()> OnAdFailed;  ///< kept after each failure
    std::function<void()> OnAdShown;   ///< called once, then cleared

    BannerAd(INativeAds* nativeAds, std::string adId);
    ~BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    void Show(AdPosition position);
    void Hide();
    void Destroy();

    void OnBannerShown(std::string_view adId);
    void OnBannerClicked(std::string_view adId);
    void OnBannerFailed(std::string_view adId, std::string_view error);

private:
    void CacheLogs();
    void RegisterEvents();
    void UnregisterEvents();

    INativeAds* _nativeAds;
    std::string _adId;
    struct Logs {
        std::string showing, hiding, destroying, shown;
    } _logs;
    bool _registered = false;
    AdIdEvent::HandlerId _onShown = 0, _onClicked = 0;
    AdErrorEvent::HandlerId _onFailed = 0;
};

} // namespace Velto::Mob::Internal::Ads
