#pragma once
// A small scene for the simulated ad network: the main loop with a scripted pointer on a
// 720 x 1280 screen (one canvas unit is one pixel), the provider with its real look and a full
// set of ad ids, and every ad report it raises written down in order as one line of text each.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/DummyAdsTemplates.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "services/Internal/Ads/AdsEvents.h"
#include "services/Internal/Ads/DummyNativeAds.h"

namespace adstest {

using Velto::Mob::Internal::Ads::AdSlots;
using Velto::Mob::Internal::Ads::AdsEvents;
using Velto::Mob::Internal::Ads::DummyNativeAds;

inline AdSlots TestSlots() {
    AdSlots slots;
    slots.Provider = Velto::Mob::Internal::Ads::ProviderType::TouTiao;
    slots.AdsAppId = "app-1";
    slots.RewardVideoAdIds = {"rv-1"};
    slots.InterstitialAdId = "int-1";
    slots.FullscreenVideoAdId = "fs-1";
    slots.BannerAdId = "ban-1";
    slots.SplashAdId = "sp-1";
    return slots;
}

/// Where the panel's parts are drawn on the 720 x 1280 screen: the box's centre is 50 above the
/// screen's, the buttons 80 below the box's.
constexpr engine::Vector2 BOX_CENTRE{360.0f, 690.0f};
constexpr engine::Vector2 OK_AT{360.0f, 610.0f};
constexpr engine::Vector2 SUCCESS_AT{470.0f, 610.0f};
constexpr engine::Vector2 FAILURE_AT{250.0f, 610.0f};

class DummyAdsFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = engine::Runtime::DEFAULT_FRAME_SECONDS;

    DummyAdsFixture() {
        ads = DummyNativeAds::GetInstance();
        ads->Init(TestSlots());
        Record();
    }
    ~DummyAdsFixture() override {
        AdsEvents::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(FRAME);
    }
    void Advance(double realSeconds) { runtime.Advance(realSeconds, FRAME); }
    /// Down in one frame, up in the next, as a finger taps.
    void Tap(engine::Vector2 at) {
        script.Tap(at);
        Frames(2);
    }

    std::vector<std::string> events;

private:
    void Record() {
        const auto id = [this](const char* name) {
            return [this, name](std::string_view adId) { events.push_back(std::string(name) + " " + std::string(adId)); };
        };
        const auto error = [this](const char* name) {
            return [this, name](std::string_view adId, std::string_view text) {
                events.push_back(std::string(name) + " " + std::string(adId) + " " + std::string(text));
            };
        };
        AdsEvents::OnRewardedVideoLoadedEvent.Subscribe(id("RewardedVideoLoaded"));
        AdsEvents::OnRewardedVideoGotRewardEvent.Subscribe(id("RewardedVideoGotReward"));
        AdsEvents::OnRewardedVideoClosedEvent.Subscribe(id("RewardedVideoClosed"));
        AdsEvents::OnRewardedVideoFailedToLoadEvent.Subscribe(error("RewardedVideoFailedToLoad"));
        AdsEvents::OnRewardedVideoFailedToPlayEvent.Subscribe(error("RewardedVideoFailedToPlay"));
        AdsEvents::OnInterstitialLoadedEvent.Subscribe(id("InterstitialLoaded"));
        AdsEvents::OnInterstitialShownEvent.Subscribe(id("InterstitialShown"));
        AdsEvents::OnInterstitialClosedEvent.Subscribe(id("InterstitialClosed"));
        AdsEvents::OnInterstitialFailedEvent.Subscribe(error("InterstitialFailed"));
        AdsEvents::OnFullscreenVideoLoadedEvent.Subscribe(id("FullscreenVideoLoaded"));
        AdsEvents::OnFullscreenVideoClosedEvent.Subscribe(id("FullscreenVideoClosed"));
        AdsEvents::OnFullscreenVideoFailedToLoadEvent.Subscribe(error("FullscreenVideoFailedToLoad"));
        AdsEvents::OnFullscreenVideoFailedToPlayEvent.Subscribe(error("FullscreenVideoFailedToPlay"));
        AdsEvents::OnBannerShownEvent.Subscribe(id("BannerShown"));
        AdsEvents::OnBannerFailedEvent.Subscribe(error("BannerFailed"));
        AdsEvents::OnSplashCompletedEvent.Subscribe([this] { events.push_back("SplashCompleted"); });
        AdsEvents::OnSplashFailedEvent.Subscribe([this](std::string_view text) { events.push_back("SplashFailed " + std::string(text)); });
    }

    // Declared first, so the scene is built on a fresh process.
    struct FreshProcess {
        FreshProcess() {
            engine::Screen::SetResolution(720, 1280);
            engine::Input::Reset();
            engine::Canvas::ResetForTests();
            engine::UIEventSystem::Reset();
            AdsEvents::Reset();
            content::UseDummyAdsLook();
        }
        ~FreshProcess() {
            engine::Screen::Reset();
            engine::Canvas::ResetForTests();
            engine::UIEventSystem::Reset();
        }
    } _fresh;

protected:
    engine::Runtime runtime;
    engine::ScriptedInputSource script;
    engine::InputSystem input{runtime, &script};
    DummyNativeAds* ads = nullptr;
};

} // namespace adstest
