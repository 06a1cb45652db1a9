#pragma once
// The facade of the mobile services: the game's one way into ads and analytics. Every call runs
// on the main thread and forwards to one layer; completion callbacks also run on the main
// thread. Nothing here fails towards the caller: an ad that cannot be shown completes at once.
#include <functional>
#include <string_view>

class VeltoMob {
public:
    static constexpr std::string_view VERSION = "2.13";

    /// Loads the settings and starts analytics, ads and (when asked) the internet check; throws
    /// when the settings asset or its settings are missing. A second call only completes.
    static void Init(std::function<void()> onInitComplete);
    static void InitAdsOnly(std::function<void()> onInitComplete);
    static void InitAnalyticsOnly(std::function<void()> onInitComplete);

    /// Ads are on as far as the server switch goes and a provider exists.
    static bool IsAdsServiceEnabled();

    static bool IsRewardedVdieoAdAvailable(int index);
    /// onComplete(true) when the reward was earned; false at once when no ad is ready.
    static void ShowRewardedVideoAd(int index, std::function<void(bool)> onComplete);
    static bool IsInterstitialAdAvailable();
    static void ShowInterstitialAd(std::function<void()> onComplete);
    static bool IsFullscreenVideoAdAvailable();
    static void ShowFullscreenVideoAd(std::function<void()> onComplete);
    static bool IsBannerAdAvailable();
    static void ShowBannerAd(bool isAtBottom, std::function<void()> onAdDisplay, std::function<void()> onAdFail);
    static void HideBannerAd();
    static bool IsSplashAdAvailable();
    static void ShowSplashAd(std::function<void()> onComplete, bool autoCleanup);
    static void CleanupSplashAd();

    static bool IsAnalyticsEnabled();
    static int GetAppLaunchCount();
    static void OnGameStarted(std::string_view level);
    static void OnGameFinished(std::string_view level);
    static void OnGameFailed(std::string_view level, std::string_view failCause);
    static void TrackCustomEvent(std::string_view eventId, std::string_view info);

    /// Back to a fresh process (tests): every layer uninitialised, no provider, no analytics
    /// implementation, no handler on the ad events, the services' components forgotten.
    static void Reset();
};
