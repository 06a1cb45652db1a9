/*
 * Holds the ad provider and the units built from the configured ids, and routes availability
 * questions and show requests to them. Init creates the provider first, then the units that use
 * it, and completes either at once or after the server check has ended in OnServerConfigResponse.
 * The Show methods hand the caller's callbacks to a unit before starting it; the full-screen kinds
 * complete straight away when there is nothing to show. All state is file-level or static, so
 * Reset has to put back every piece by hand.
 */
#include "services/VeltoAds.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "services/Internal/Ads/AdsServerConfig.h"
#include "services/Internal/Ads/BannerAd.h"
#include "services/Internal/Ads/FullscreenVideoAd.h"
#include "services/Internal/Ads/INativeAds.h"
#include "services/Internal/Ads/InterstitialAd.h"
#include "services/Internal/Ads/RewardedVideoAd.h"
#include "services/Internal/Ads/SplashAd.h"
#include "services/Internal/VeltoMobBehaviour.h"

namespace Velto::Mob {

using namespace Internal::Ads;

namespace {

bool s_inited = false;
std::function<void()> s_onInited; ///< the start-up's completion, kept while the server check runs
// Not owned here: the pointer comes from NativeAdsFactory, the units receive it too, and this
// layer only drops it.
INativeAds* s_nativeAds = nullptr;
std::vector<std::unique_ptr<RewardedVideoAd>> s_rewardedVideoAds; ///< a slot is null when its id is empty
std::unique_ptr<InterstitialAd> s_interstitialAd;
std::unique_ptr<FullscreenVideoAd> s_fullscreenVideoAd;
std::unique_ptr<BannerAd> s_bannerAd;
std::unique_ptr<SplashAd> s_splashAd;

// Null stands for a negative index, one past the end and a slot with an empty id. With ids "a", ""
// and "c", index 2 gives a unit, while 1 and 3 both give null.
RewardedVideoAd* RewardedSlot(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= s_rewardedVideoAds.size()) return nullptr;
    return s_rewardedVideoAds[static_cast<std::size_t>(index)].get();
}

/// Marks the layer started before the completion runs, so that the completion sees it started.
void FinishInit(std::function<void()> onInited) {
    s_inited = true;
    if (onInited) onInited();
}

} // namespace

// Builds without checking for an earlier start; InitVeltoAds asks IsInited first, so that a second
// start does not replace the units.
void VeltoAds::Init(const AdSlots* adSlots, std::function<void()> onInited) {
    if (adSlots == nullptr) throw std::runtime_error("AdSlots is null!");
    // With no provider configured the layer still counts as started: no units are built, IsEnabled
    // stays false and show requests for full-screen ads complete at once.
    if (adSlots->Provider == ProviderType::None) {
        FinishInit(std::move(onInited));
        return;
    }
    CreateNativeAds(*adSlots);
    if (s_nativeAds == nullptr) {
        // No provider on this build: the layer answers like one without a network.
        FinishInit(std::move(onInited));
        return;
    }

    const std::vector<std::string>& rewardedIds = adSlots->RewardVideoAdIds;
    // An empty first id switches rewarded video off as a whole, whatever follows it.
    if (!rewardedIds.empty() && !rewardedIds.front().empty()) {
        // One slot per id, including the empty ones, so a caller's index matches the position in
        // the settings.
        s_rewardedVideoAds.resize(rewardedIds.size());
        for (std::size_t i = 0; i < rewardedIds.size(); ++i)
            if (!rewardedIds[i].empty()) s_rewardedVideoAds[i] = std::make_unique<RewardedVideoAd>(s_nativeAds, rewardedIds[i]);
    }
    if (!adSlots->InterstitialAdId.empty())
        s_interstitialAd = std::make_unique<InterstitialAd>(s_nativeAds, adSlots->InterstitialAdId);
    if (!adSlots->FullscreenVideoAdId.empty())
        s_fullscreenVideoAd = std::make_unique<FullscreenVideoAd>(s_nativeAds, adSlots->FullscreenVideoAdId);
    if (!adSlots->BannerAdId.empty()) s_bannerAd = std::make_unique<BannerAd>(s_nativeAds, adSlots->BannerAdId);
    if (!adSlots->SplashAdId.empty())
        s_splashAd = std::make_unique<SplashAd>(s_nativeAds, adSlots->SplashAdId, adSlots->DontDisplaySplashOnFirstLaunch);

    // The units already exist at this point; the server's answer only delays the completion.
    if (adSlots->UseConfigOnServer && AdsServerConfig::ShouldCheckServerConfig()) {
        // Stored before the routine starts, because OnServerConfigResponse looks for the
        // completion here.
        s_onInited = std::move(onInited);
        // Set while the answer is still awaited, so another start-up in the meantime completes at
        // once instead of building the layer again.
        s_inited = true;
        Internal::VeltoMobBehaviour::Instance()->StartRoutine(
            AdsServerConfig::CheckServerConfig([](std::optional<ConfigResponse> response) { OnServerConfigResponse(response); }));
        return;
    }
    FinishInit(std::move(onInited));
}

// Leaves s_nativeAds either null or fully initialised; Init relies on that and builds units only
// for a provider whose own Init returned normally.
void VeltoAds::CreateNativeAds(const AdSlots& adSlots) {
    s_nativeAds = NativeAdsFactory::Create(adSlots, nativeAdsKind);
    if (s_nativeAds == nullptr) return;
    try {
        s_nativeAds->Init(adSlots);
    } catch (const std::exception& error) {
        // A provider that refuses the settings leaves the layer without one, as if none were built.
        engine::Log::Error("[VeltoAds] ", error.what());
        s_nativeAds = nullptr;
        return;
    }
    // Has to be settled before Init builds the units, which load at creation depending on this
    // switch.
    autoLoad = s_nativeAds->ShouldEnableAutoLoad();
    engine::Log::Info("[VeltoAds] Init ads with provider ", s_nativeAds->GetProviderName(), ", autoload: ",
                      autoLoad ? "True" : "False");
}

INativeAds* VeltoAds::NativeAds() { return s_nativeAds; }

bool VeltoAds::IsInited() { return s_inited; }

// A null provider covers several cases: before Init, provider None, no provider for the build, and
// one whose Init threw. activeOnServer is true by default, so it cannot answer alone.
bool VeltoAds::IsEnabled() { return activeOnServer && s_nativeAds != nullptr; }

// An empty response means no answer came: the current switches stay and start-up still completes.
// An answer is applied first, so the completion already sees its effect.
void VeltoAds::OnServerConfigResponse(const std::optional<ConfigResponse>& response) {
    if (response) AdsServerConfig::ApplyServerConfig(*response);
    // Emptied before the call, so the completion runs at most once, and not at all after Reset has
    // dropped it.
    if (std::function<void()> onInited = std::exchange(s_onInited, nullptr)) onInited();
}

bool VeltoAds::IsRewardedVideoAvailable(int index) {
    const RewardedVideoAd* slot = RewardedSlot(index);
    return slot != nullptr && slot->IsLoaded();
}

void VeltoAds::ShowRewardedVideo(int index, std::function<void(bool)> onComplete) {
    RewardedVideoAd* slot = RewardedSlot(index);
    // onComplete is moved only on this path, so it is still intact below, where a missing or
    // unloaded ad reports false.
    if (slot != nullptr && slot->IsLoaded()) {
        engine::Log::Info("[VeltoAds] Displaying a rewarded video ad with index: ", index);
        // Set before Show, so the outcome has somewhere to go even if the ad ends during that
        // call.
        slot->OnCompleted = std::move(onComplete);
        slot->Show();
        return;
    }
    if (slot != nullptr) engine::Log::Info("[VeltoAds] Rewarded video ad is not loaded yet. Index: ", index);
    else engine::Log::Info("[VeltoAds] No registered rewarded video ad slot. Index: ", index);
    if (onComplete) onComplete(false);
}

bool VeltoAds::IsInterstitialAvailable() { return s_interstitialAd && s_interstitialAd->IsLoaded(); }

// The completion carries no result: the caller cannot tell a shown ad from one that was not ready,
// and can simply continue the game in it.
void VeltoAds::ShowInterstitial(std::function<void()> onComplete) {
    if (IsInterstitialAvailable()) {
        s_interstitialAd->OnCompleted = std::move(onComplete);
        s_interstitialAd->Show();
        return;
    }
    if (s_interstitialAd) engine::Log::Info("[VeltoAds] Intersitial ad is not loaded yet.");
    else engine::Log::Info("[VeltoAds] No registered intersitial ad slot.");
    if (onComplete) onComplete();
}

bool VeltoAds::IsFullscreenVideoAvailable() { return s_fullscreenVideoAd && s_fullscreenVideoAd->IsLoaded(); }

// Follows the same path as ShowInterstitial, with its own unit: an ad that is not ready completes
// at once.
void VeltoAds::ShowFullscreenVideo(std::function<void()> onComplete) {
    if (IsFullscreenVideoAvailable()) {
        s_fullscreenVideoAd->OnCompleted = std::move(onComplete);
        s_fullscreenVideoAd->Show();
        return;
    }
    if (s_fullscreenVideoAd) engine::Log::Info("[VeltoAds] Fullscreen ad is not loaded yet.");
    else engine::Log::Info("[VeltoAds] No registered fullscreen ad slot.");
    if (onComplete) onComplete();
}

// True as soon as an id was configured; unlike the rewarded and interstitial checks it does not
// ask whether an ad is loaded.
bool VeltoAds::IsBannerAvailable() { return s_bannerAd != nullptr; }

void VeltoAds::ShowBanner(bool isAtBottom, std::function<void()> onAdDisplayed, std::function<void()> onAdFailed) {
    // Without a banner unit neither callback runs, so a caller that waits for one should ask
    // IsBannerAvailable first.
    if (!s_bannerAd) return;
    s_bannerAd->OnAdShown = std::move(onAdDisplayed);
    s_bannerAd->OnAdFailed = std::move(onAdFailed);
    s_bannerAd->Show(isAtBottom ? AdPosition::Bottom : AdPosition::Top);
}

void VeltoAds::HideBanner() {
    if (s_bannerAd) s_bannerAd->Hide();
}

bool VeltoAds::IsSplashAvailable() { return s_splashAd != nullptr; }

// Without a splash unit, either never configured or already cleaned up, the completion runs at
// once. With autoCleanup false the unit stays until CleanupSplash is called.
void VeltoAds::ShowSplash(std::function<void()> onComplete, bool autoCleanup) {
    if (!s_splashAd) {
        if (onComplete) onComplete();
        return;
    }
    s_splashAd->onComplete = std::move(onComplete);
    if (autoCleanup) s_splashAd->cleanupAction = [] { CleanupSplash(); };
    s_splashAd->Show();
}

void VeltoAds::CleanupSplash() {
    // Makes a repeated cleanup harmless, including one that arrives while Destroy is running,
    // because s_splashAd is already empty by then.
    if (!s_splashAd) return;
    // Taken out of the layer first: the unit may be the one whose completion is running.
    std::unique_ptr<SplashAd> splash = std::move(s_splashAd);
    splash->Destroy();
}

void VeltoAds::Reset() {
    // The units go before the provider pointer is dropped, since they were built on it.
    s_rewardedVideoAds.clear();
    s_interstitialAd.reset();
    s_fullscreenVideoAd.reset();
    s_bannerAd.reset();
    s_splashAd.reset();
    s_nativeAds = nullptr;
    // A completion still waiting for the server is discarded, not called.
    s_onInited = nullptr;
    s_inited = false;
    autoLoad = true;
    activeOnServer = true;
    nativeAdsKind = NativeAdsKind::Bridge;
}

} // namespace Velto::Mob
