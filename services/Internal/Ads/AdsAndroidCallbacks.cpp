/*
 * Turns the ad wrapper's reports, which arrive as a method name and text arguments, into AdsEvents
 * raises on the main thread. OnReport looks the name up in a fixed table whose row gives the
 * function to raise and how many texts it takes. The texts are copied before the action is queued,
 * so the action does not depend on the caller's memory.
 */
#include "services/Internal/Ads/AdsAndroidCallbacks.h"

#include <string>

#include "engine/log/Log.h"
#include "services/Internal/Ads/AdsEvents.h"
#include "services/Internal/MainThreadDispatcher.h"

namespace Velto::Mob::Internal::Ads {

namespace {

using RaiseOne = void (*)(std::string_view);
using RaiseTwo = void (*)(std::string_view, std::string_view);

/// A report of the wrapper and the event it raises: with one text (an ad id, or the splash's
/// error), with an ad id and an error text, or with nothing.
struct Report {
    // Matched exactly, including case, against the name the proxy passes on.
    std::string_view method;
    RaiseOne one;
    RaiseTwo two;
    void (*none)() = nullptr; ///< for a report that carries no text
};

// Each row sets exactly one of the three function pointers, and OnReport relies on that. A new
// report needs a row here, or it is logged and dropped.
constexpr Report REPORTS[] = {
    {"OnPluginRewardedVideoLoaded", &AdsEvents::RaiseRewardedVideoLoadedEvent, nullptr},
    {"OnPluginRewardedVideoDidGetReward", &AdsEvents::RaiseRewardedVideoGotRewardEvent, nullptr},
    {"OnPluginRewardedVideoClosed", &AdsEvents::RaiseRewardedVideoClosedEvent, nullptr},
    {"OnPluginRewardedVideoExpired", &AdsEvents::RaiseRewardedVideoExpiredEvent, nullptr},
    {"OnPluginRewardedVideoFailedToLoad", nullptr, &AdsEvents::RaiseRewardedVideoFailedToLoadEvent},
    {"OnPluginRewardedVideoFailedToPlay", nullptr, &AdsEvents::RaiseRewardedVideoFailedToPlayEvent},
    {"OnPluginInterstitialLoaded", &AdsEvents::RaiseInterstitialLoadedEvent, nullptr},
    {"OnPluginInterstitialShown", &AdsEvents::RaiseInterstitialShownEvent, nullptr},
    {"OnPluginInterstitialClicked", &AdsEvents::RaiseInterstitialClickedEvent, nullptr},
    {"OnPluginInterstitialClosed", &AdsEvents::RaiseInterstitialClosedEvent, nullptr},
    {"OnPluginInterstitialExpired", &AdsEvents::RaiseInterstitialExpiredEvent, nullptr},
    {"OnPluginInterstitialFailed", nullptr, &AdsEvents::RaiseInterstitialFailedEvent},
    {"OnPluginFullscreenVideoLoaded", &AdsEvents::RaiseFullscreenVideoLoadedEvent, nullptr},
    {"OnPluginFullscreenVideoClosed", &AdsEvents::RaiseFullscreenVideoClosedEvent, nullptr},
    {"OnPluginFullscreenVideoExpired", &AdsEvents::RaiseFullscreenVideoExpiredEvent, nullptr},
    {"OnPluginFullscreenVideoFailedToLoad", nullptr, &AdsEvents::RaiseFullscreenVideoFailedToLoadEvent},
    {"OnPluginFullscreenVideoFailedToPlay", nullptr, &AdsEvents::RaiseFullscreenVideoFailedToPlayEvent},
    {"OnPluginBannerShown", &AdsEvents::RaiseBannerShownEvent, nullptr},
    {"OnPluginBannerClicked", &AdsEvents::RaiseBannerClickedEvent, nullptr},
    {"OnPluginBannerFailed", nullptr, &AdsEvents::RaiseBannerFailedEvent},
    {"OnPluginSplashCompleted", nullptr, nullptr, &AdsEvents::RaiseSplashCompletedEvent},
    {"OnPluginSplashFailed", &AdsEvents::RaiseSplashFailedEvent, nullptr},
};

// Returns an owned copy, because the view may not outlive the report while the queued action runs
// later. A missing argument becomes an empty string, so a short report still raises its event.
std::string Argument(std::span<const std::string_view> arguments, std::size_t index) {
    return index < arguments.size() ? std::string(arguments[index]) : std::string();
}

} // namespace

AdsAndroidCallbacks::AdsAndroidCallbacks(engine::JavaBridge& bridge) {
    MainThreadDispatcher::Init();
    _proxy = bridge.NewProxy(INTERFACE, &AdsAndroidCallbacks::OnReport);
}

AdsAndroidCallbacks::~AdsAndroidCallbacks() = default;

// Falls back to the null object when there is no proxy, so the returned reference is valid as long
// as this object lives.
const engine::JavaObject& AdsAndroidCallbacks::Object() const { return _proxy ? _proxy->Object() : _none; }

void AdsAndroidCallbacks::OnReport(std::string_view method, std::span<const std::string_view> arguments) {
    for (const Report& report : REPORTS) {
        if (report.method != method) continue;
        if (report.one != nullptr) {
            // The lambda captures the function pointer and an owned string, nothing of this call's
            // arguments. Extra arguments are ignored.
            MainThreadDispatcher::DispatchInMainThread([raise = report.one, text = Argument(arguments, 0)] { raise(text); });
        } else if (report.two != nullptr) {
            MainThreadDispatcher::DispatchInMainThread(
                [raise = report.two, adId = Argument(arguments, 0), error = Argument(arguments, 1)] { raise(adId, error); });
        } else {
            // Rows without one or two must set none, as OnPluginSplashCompleted does; otherwise a
            // null function would be queued.
            MainThreadDispatcher::DispatchInMainThread(report.none);
        }
        return;
    }
    engine::Log::Warning("[VeltoAds] The ad wrapper reported ", method, ", which the services do not know; dropped.");
}

} // namespace Velto::Mob::Internal::Ads
