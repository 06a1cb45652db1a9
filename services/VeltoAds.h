#pragma once
// The ads layer behind the services' facade: the provider and one unit per configured ad id.
// Each unit keeps one ad of its kind loaded in advance, shows it on request, hands the outcome to
// the caller's completion exactly once and loads the next by itself. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/Internal/Ads/AdSlots.h"
#include "services/Internal/Ads/ConfigResponse.h"
#include "services/Internal/Ads/NativeAdsFactory.h"

namespace Velto::Mob {

namespace Internal::Ads {
class INativeAds;
class RewardedVideoAd;
class InterstitialAd;
class FullscreenVideoAd;
class BannerAd;
class SplashAd;
} // namespace Internal::Ads

class VeltoAds {
public:
    /// Units load at creation and after every show, expiry and failure; the provider decides.
    static inline bool autoLoad = true;
    /// The server switch; on at every start, turned off only by the server's answer.
    static inline bool activeOnServer = true;
    /// Who speaks for the configured network on this build; the settings set it before Init.
    static inline Internal::Ads::NativeAdsKind nativeAdsKind = Internal::Ads::NativeAdsKind::Bridge;

    static void Init(const Internal::Ads::AdSlots* adSlots, std::function<void()> onInited);
    static bool IsInited();
    /// Creates and starts the provider; without one for this build the layer runs without ads.
    static void CreateNativeAds(const Internal::Ads::AdSlots& adSlots);
    /// The provider in use, or null.
    static Internal::Ads::INativeAds* NativeAds();
    /// Ads are on as far as the server switch goes.
    static bool IsEnabled();

    static bool IsRewardedVideoAvailable(int index);
    static void ShowRewardedVideo(int index, std::function<void(bool)> onComplete);
    static bool IsInterstitialAvailable();
    static void ShowInterstitial(std::function<void()> onComplete);
    static bool IsFullscreenVideoAvailable();
    static void ShowFullscreenVideo(std::function<void()> onComplete);
    static bool IsBannerAvailable();
    static void ShowBanner(bool isAtBottom, std::function<void()> onAdDisplayed, std::function<void()> onAdFailed);
    static void HideBanner();
    static bool IsSplashAvailable();
    static void ShowSplash(std::function<void()> onComplete, bool autoCleanup);
    static void CleanupSplash();

    /// The server check's end: applies an answer that arrived, then completes the start-up.
    static void OnServerConfigResponse(const std::optional<Internal::Ads::ConfigResponse>& response);

    /// Back to a fresh process: no provider, no units, not started, both switches on.
    static void Reset();
};

} // namespace Velto::Mob
