#pragma once
// The full-screen video unit: keeps one ad loaded and shows it; the ad stays counted as loaded
// until its show ends. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "services/Internal/Ads/LoadingAdUnit.h"

namespace Velto::Mob::Internal::Ads {

class FullscreenVideoAd : public LoadingAdUnit {
public:
    std::function<void()> OnCompleted; ///< cleared when called; a second show replaces it

    /// Registers with the ad events and, with auto-load, asks for the first ad at once.
    FullscreenVideoAd(INativeAds* nativeAds, std::string adId);

    void Show();
    void Complete();
    void Destroy();

    void OnFullscreenVideoLoaded(std::string_view adId);
    void OnFullscreenVideoClosed(std::string_view adId);
    void OnFullscreenVideoExpired(std::string_view adId);
    void OnFullscreenVideoFailedToLoad(std::string_view adId, std::string_view error);
    void OnFullscreenVideoFailedToPlay(std::string_view adId, std::string_view error);

private:
    void RequestAd(INativeAds& nativeAds) override;

    std::string _failedToPlayLog;
};

} // namespace Velto::Mob::Internal::Ads
