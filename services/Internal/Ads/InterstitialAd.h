#pragma once
// The interstitial unit: keeps one ad loaded and shows it. A show the provider does not confirm
// within 5 s of game time is completed all the same, so a caller never waits for ever. Main
// thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "services/Internal/Ads/LoadingAdUnit.h"

namespace Velto::Mob::Internal::Ads {

class InterstitialAd : public LoadingAdUnit {
public:
    std::function<void()> OnCompleted; ///< cleared when called
    std::function<void()> OnAdClicked;

    /// Registers with the ad events and, with auto-load, asks for the first ad at once.
    InterstitialAd(INativeAds* nativeAds, std::string adId);

    void Show();
    void Complete();
    /// Runs 5 s of game time after each show: completes a show the provider never confirmed.
    void ShowTimeoutCheck();
    void Destroy();

    void OnInterstitialLoaded(std::string_view adId);
    void OnInterstitialShown(std::string_view adId);
    void OnInterstitialClicked(std::string_view adId);
    void OnInterstitialClosed(std::string_view adId);
    void OnInterstitialExpired(std::string_view adId);
    void OnInterstitialFailed(std::string_view adId, std::string_view error);

private:
    void RequestAd(INativeAds& nativeAds) override;

    bool _shown = false; ///< the provider confirmed that the current show is on screen
    std::function<void()> _timeoutCheckAction;
    engine::WaitForSeconds _timeoutWait{5.0f}; ///< game time

    std::string _clickedLog, _shownLog;
};

} // namespace Velto::Mob::Internal::Ads
