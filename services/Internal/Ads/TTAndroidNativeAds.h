#pragma once
// The ad provider that drives the Toutiao network's library through the services' Java wrapper
// class over the platform's Java bridge. Every operation is one call of the wrapper's method of
// the same name, on the main thread; the wrapper reports back on its own threads through the
// AdsAndroidCallbacks proxy, which moves every report onto the main thread.
//
// A call the wrapper could not take (it threw, or Java lacks the method) would never be answered,
// and a unit waiting for its answer would wait for ever (a revive stuck behind a video that never
// ends, a splash that never lets the game load). So a failed load or show is answered here with
// its kind's failure report, in the next frame as a report from the wrapper would be.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "services/Internal/Ads/AdsAndroidCallbacks.h"
#include "services/Internal/Ads/INativeAds.h"

namespace Velto::Mob::Internal::Ads {

class TTAndroidNativeAds final : public INativeAds {
public:
    static constexpr const char* WRAPPER_CLASS = "com.velto.mob.ads.toutiao.SdkWrapper";
    static constexpr const char* WRONG_PROVIDER = "The provider type of AdSlots is not matched! Expecting TouTiao.";
    /// The error text of the failure reports that stand in for a call the wrapper failed.
    static constexpr const char* CALL_FAILED = "The ad wrapper failed the call";
    /// The sizes the wrapper is told, in its own units.
    static constexpr float INTERSTITIAL_WIDTH = 350.0f;
    static constexpr float INTERSTITIAL_HEIGHT = 350.0f;
    static constexpr float BANNER_WIDTH = 350.0f;
    static constexpr float BANNER_HEIGHT = 80.0f;

    /// The bridge must outlive the provider.
    explicit TTAndroidNativeAds(engine::JavaBridge& bridge);
    /// The proxy is disconnected before the wrapper is let go.
    ~TTAndroidNativeAds() override;

    /// Throws std::runtime_error with WRONG_PROVIDER unless the slots name TouTiao.
    void Init(const AdSlots& adSlots) override;
    std::string GetProviderName() const override { return _providerName; }
    bool ShouldEnableAutoLoad() const override { return true; }
    void LoadRewardedVideoAd(std::string_view adId) override;
    void ShowRewardedVideoAd(std::string_view adId) override;
    void LoadInterstitialAd(std::string_view adId) override;
    void ShowInterstitialAd() override;
    void LoadFullscreenVideoAd(std::string_view adId) override;
    void ShowFullscreenVideoAd() override;
    void DisplayBannerAd(std::string_view adId, AdPosition position) override;
    void RemoveBannerAd() override;
    void ShowSplashAd(std::string_view adId) override;

    // The wrapper's further operations; the services do not call the first two.
    void SetUserId(std::string_view id);
    void SetOrientationVertical(bool isVertical);
    void SetInterstitialSize(float width, float height);
    void SetBannerSize(float width, float height);

private:
    /// False when the wrapper did not take the call (the bridge logged why).
    bool Call(std::string_view method, std::initializer_list<engine::JavaValue> arguments);
    /// Raises a stand-in failure report in the next frame.
    static void Fail(std::function<void()> report);

    engine::JavaBridge& _bridge;
    std::string _providerName;
    engine::JavaObject _ttAds;
    std::string _interstitialAdId;     ///< of the last load: the show's failure report names it
    std::string _fullscreenVideoAdId;  ///< likewise
    std::unique_ptr<AdsAndroidCallbacks> _callbacks; ///< declared last: it goes first
};

} // namespace Velto::Mob::Internal::Ads
