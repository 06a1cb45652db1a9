#pragma once
// The mobile services as the game tests see them: a fresh process's services whose analytics
// record every report and whose ads layer runs on a scripted provider with one rewarded slot and
// a full-screen video. The rewarded slot never gets an ad unless a test loads one; the full-screen
// video is ready, so the game's requests reach the provider and can be counted there.
#include <memory>
#include <string>

#include "services/Internal/Ads/AdsEvents.h"
#include "services/Internal/Ads/NativeAdsFactory.h"
#include "services/VeltoAds.h"
#include "services/VeltoAnalytics.h"
#include "services/VeltoMob.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ScriptedNativeAds.h"

class ServicesDouble {
public:
    static constexpr const char* REWARDED_ID = "rewarded-0";
    static constexpr const char* FULLSCREEN_ID = "fullscreen";

    ServicesDouble() {
        using namespace Velto::Mob;
        VeltoMob::Reset();
        auto recording = std::make_unique<RecordingAnalytics>();
        analytics = recording.get();
        VeltoAnalytics::SetImplementation(std::move(recording));
        Internal::Ads::NativeAdsFactory::SetOverride(&ads);
        Internal::Ads::AdSlots slots;
        slots.Provider = Internal::Ads::ProviderType::TouTiao;
        slots.RewardVideoAdIds = {REWARDED_ID};
        slots.FullscreenVideoAdId = FULLSCREEN_ID;
        VeltoAds::Init(&slots, {});
        Internal::Ads::AdsEvents::RaiseFullscreenVideoLoadedEvent(FULLSCREEN_ID);
    }
    ~ServicesDouble() { VeltoMob::Reset(); }
    ServicesDouble(const ServicesDouble&) = delete;
    ServicesDouble& operator=(const ServicesDouble&) = delete;

    /// Full-screen videos the game had shown.
    int FullscreenShows() const { return ads.Count("ShowFullscreenVideoAd"); }

    ScriptedNativeAds ads;
    RecordingAnalytics* analytics = nullptr; ///< owned by the analytics layer
};
