/*
 * Forwards the game's calls to the ads layer, the analytics layer or the services' component, and
 * keeps no state itself. Start-up goes through VeltoMobBehaviour, which loads the settings and is
 * created by the first such call; the other requests go directly to VeltoAds or VeltoAnalytics.
 * Reset clears the layers in an order set by what they hold of each other.
 */
#include "services/VeltoMob.h"

#include "services/Internal/Ads/AdsEvents.h"
#include "services/Internal/Ads/NativeAdsFactory.h"
#include "services/Internal/MainThreadDispatcher.h"
#include "services/Internal/VeltoMobBehaviour.h"
#include "services/VeltoAds.h"
#include "services/VeltoAnalytics.h"

using Velto::Mob::VeltoAds;
using Velto::Mob::VeltoAnalytics;
using Velto::Mob::Internal::VeltoMobBehaviour;

void VeltoMob::Init(std::function<void()> onInitComplete) {
    VeltoMobBehaviour::Instance()->InitAll(std::move(onInitComplete));
}

// Goes straight to InitVeltoAds, so no launch is counted and analytics stays as it is. When the
// settings cannot be loaded the exception reaches the caller and onInitComplete does not run.
void VeltoMob::InitAdsOnly(std::function<void()> onInitComplete) {
    VeltoMobBehaviour* behaviour = VeltoMobBehaviour::Instance();
    behaviour->InitVeltoAds(VeltoMobBehaviour::LoadSettings(), std::move(onInitComplete));
}

// Completes before returning, as nothing in this start-up waits.
void VeltoMob::InitAnalyticsOnly(std::function<void()> onInitComplete) {
    VeltoMobBehaviour::Instance()->InitAnalyticsOnly(std::move(onInitComplete));
}

bool VeltoMob::IsAdsServiceEnabled() { return VeltoAds::IsEnabled(); }

bool VeltoMob::IsRewardedVdieoAdAvailable(int index) { return VeltoAds::IsRewardedVideoAvailable(index); }

void VeltoMob::ShowRewardedVideoAd(int index, std::function<void(bool)> onComplete) {
    VeltoAds::ShowRewardedVideo(index, std::move(onComplete));
}

bool VeltoMob::IsInterstitialAdAvailable() { return VeltoAds::IsInterstitialAvailable(); }

void VeltoMob::ShowInterstitialAd(std::function<void()> onComplete) { VeltoAds::ShowInterstitial(std::move(onComplete)); }

bool VeltoMob::IsFullscreenVideoAdAvailable() { return VeltoAds::IsFullscreenVideoAvailable(); }

void VeltoMob::ShowFullscreenVideoAd(std::function<void()> onComplete) {
    VeltoAds::ShowFullscreenVideo(std::move(onComplete));
}

bool VeltoMob::IsBannerAdAvailable() { return VeltoAds::IsBannerAvailable(); }

void VeltoMob::ShowBannerAd(bool isAtBottom, std::function<void()> onAdDisplay, std::function<void()> onAdFail) {
    VeltoAds::ShowBanner(isAtBottom, std::move(onAdDisplay), std::move(onAdFail));
}

void VeltoMob::HideBannerAd() { VeltoAds::HideBanner(); }

bool VeltoMob::IsSplashAdAvailable() { return VeltoAds::IsSplashAvailable(); }

// With autoCleanup false the caller has to call CleanupSplashAd once the splash is over.
void VeltoMob::ShowSplashAd(std::function<void()> onComplete, bool autoCleanup) {
    VeltoAds::ShowSplash(std::move(onComplete), autoCleanup);
}

void VeltoMob::CleanupSplashAd() { VeltoAds::CleanupSplash(); }

// Goes by whether an implementation exists, so one put in place by SetImplementation counts even
// without Init.
bool VeltoMob::IsAnalyticsEnabled() { return VeltoAnalytics::IsEnabled(); }

int VeltoMob::GetAppLaunchCount() { return VeltoAnalytics::GetAppLaunchCount(); }

void VeltoMob::OnGameStarted(std::string_view level) { VeltoAnalytics::OnGameStarted(level); }

void VeltoMob::OnGameFinished(std::string_view level) { VeltoAnalytics::OnGameFinished(level); }

// Both texts are views and must stay valid for the length of the call.
void VeltoMob::OnGameFailed(std::string_view level, std::string_view failCause) {
    VeltoAnalytics::OnGameFailed(level, failCause);
}

void VeltoMob::TrackCustomEvent(std::string_view eventId, std::string_view info) {
    VeltoAnalytics::TrackCustomEvent(eventId, info);
}

void VeltoMob::Reset() {
    // Pending delayed actions point at the ad units, so they go before the units do.
    VeltoMobBehaviour::Reset();
    // Destroys the units and drops the provider pointer before NativeAdsFactory, where that
    // pointer came from, is reset.
    VeltoAds::Reset();
    Velto::Mob::Internal::Ads::AdsEvents::Reset();
    Velto::Mob::Internal::Ads::NativeAdsFactory::Reset();
    Velto::Mob::Internal::MainThreadDispatcher::Reset();
    VeltoAnalytics::Reset();
}
