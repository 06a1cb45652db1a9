#pragma once
// An ad provider for tests: it records every call the ad units make, in order, and answers
// nothing by itself; a test plays the network by raising the ad events as a provider would.
#include <string>
#include <string_view>
#include <vector>

#include "services/Internal/Ads/INativeAds.h"

class ScriptedNativeAds : public Velto::Mob::Internal::Ads::INativeAds {
public:
    bool autoLoad = true; ///< the answer to ShouldEnableAutoLoad

    /// Calls as "Operation" or "Operation adId", in order.
    const std::vector<std::string>& Calls() const { return _calls; }
    int Count(std::string_view call) const {
        int count = 0;
        for (const std::string& c : _calls)
            if (c == call) ++count;
        return count;
    }
    void ClearCalls() { _calls.clear(); }
    int InitCount() const { return _initCount; }

    void Init(const Velto::Mob::Internal::Ads::AdSlots&) override { ++_initCount; }
    std::string GetProviderName() const override { return "Scripted"; }
    bool ShouldEnableAutoLoad() const override { return autoLoad; }
    void LoadRewardedVideoAd(std::string_view adId) override { Record("LoadRewardedVideoAd", adId); }
    void ShowRewardedVideoAd(std::string_view adId) override { Record("ShowRewardedVideoAd", adId); }
    void LoadInterstitialAd(std::string_view adId) override { Record("LoadInterstitialAd", adId); }
    void ShowInterstitialAd() override { Record("ShowInterstitialAd", {}); }
    void LoadFullscreenVideoAd(std::string_view adId) override { Record("LoadFullscreenVideoAd", adId); }
    void ShowFullscreenVideoAd() override { Record("ShowFullscreenVideoAd", {}); }
    void DisplayBannerAd(std::string_view adId, Velto::Mob::Internal::Ads::AdPosition position) override {
        Record(position == Velto::Mob::Internal::Ads::AdPosition::Top ? "DisplayBannerAd Top" : "DisplayBannerAd Bottom",
               adId);
    }
    void RemoveBannerAd() override { Record("RemoveBannerAd", {}); }
    void ShowSplashAd(std::string_view adId) override { Record("ShowSplashAd", adId); }

private:
    void Record(std::string_view operation, std::string_view adId) {
        std::string call(operation);
        if (!adId.empty()) call.append(" ").append(adId);
        _calls.push_back(std::move(call));
    }

    std::vector<std::string> _calls;
    int _initCount = 0;
};
