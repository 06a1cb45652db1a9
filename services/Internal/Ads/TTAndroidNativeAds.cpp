/*
 * Turns each ad request into a call, by method name, on a Java object that Init creates, so Init
 * must come before the other operations. Call hands the bridge's success flag back. When a load or
 * show gets false, it passes Fail a closure that raises the matching failure event, and the
 * main-thread dispatcher runs that closure later. Interstitial and fullscreen shows take no id, so
 * their loads store one for the report.
 */
#include "services/Internal/Ads/TTAndroidNativeAds.h"

#include <stdexcept>

#include "engine/platform/AppInfo.h"
#include "engine/render/Screen.h"
#include "services/Internal/Ads/AdsEvents.h"
#include "services/Internal/MainThreadDispatcher.h"

namespace Velto::Mob::Internal::Ads {

using engine::JavaValue;

TTAndroidNativeAds::TTAndroidNativeAds(engine::JavaBridge& bridge) : _bridge(bridge) {}

TTAndroidNativeAds::~TTAndroidNativeAds() = default;

void TTAndroidNativeAds::Init(const AdSlots& adSlots) {
    // Checked before anything is created, so a wrong provider leaves the object as it was.
    if (adSlots.Provider != ProviderType::TouTiao) throw std::runtime_error(WRONG_PROVIDER);
    _providerName = std::string(ProviderTypeName(adSlots.Provider));
    // The proxy first: creating it creates the dispatcher its reports need.
    _callbacks = std::make_unique<AdsAndroidCallbacks>(_bridge);
    _ttAds = _bridge.NewObject(WRAPPER_CLASS, {});
    Call("Init", {JavaValue::String(adSlots.AdsAppId), JavaValue::String(engine::AppInfo::ProductName()),
                  JavaValue::Boolean(false), JavaValue::Boolean(engine::Screen::IsPortrait()),
                  JavaValue::Object(_callbacks->Object())});
    // A size is sent just for a kind that has an ad id, and after the wrapper's own Init call.
    if (!adSlots.InterstitialAdId.empty()) SetInterstitialSize(INTERSTITIAL_WIDTH, INTERSTITIAL_HEIGHT);
    if (!adSlots.BannerAdId.empty()) SetBannerSize(BANNER_WIDTH, BANNER_HEIGHT);
}

void TTAndroidNativeAds::LoadRewardedVideoAd(std::string_view adId) {
    if (!Call("LoadRewardedVideoAd", {JavaValue::String(adId)}))
        Fail([id = std::string(adId)] { AdsEvents::RaiseRewardedVideoFailedToLoadEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::ShowRewardedVideoAd(std::string_view adId) {
    if (!Call("ShowRewardedVideoAd", {JavaValue::String(adId)}))
        Fail([id = std::string(adId)] { AdsEvents::RaiseRewardedVideoFailedToPlayEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::LoadInterstitialAd(std::string_view adId) {
    // Stored before the call, so a later show names this id even if the load failed.
    _interstitialAdId = adId;
    if (!Call("LoadInterstitialAd", {JavaValue::String(adId)}))
        Fail([id = std::string(adId)] { AdsEvents::RaiseInterstitialFailedEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::ShowInterstitialAd() {
    if (!Call("ShowInterstitialAd", {}))
        Fail([id = _interstitialAdId] { AdsEvents::RaiseInterstitialFailedEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::LoadFullscreenVideoAd(std::string_view adId) {
    _fullscreenVideoAdId = adId;
    if (!Call("LoadFullscreenVideoAd", {JavaValue::String(adId)}))
        Fail([id = std::string(adId)] { AdsEvents::RaiseFullscreenVideoFailedToLoadEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::ShowFullscreenVideoAd() {
    if (!Call("ShowFullscreenVideoAd", {}))
        Fail([id = _fullscreenVideoAdId] { AdsEvents::RaiseFullscreenVideoFailedToPlayEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::DisplayBannerAd(std::string_view adId, AdPosition position) {
    // Java receives the enum's number, so renumbering AdPosition changes what the wrapper is told.
    if (!Call("DisplayBannerAd", {JavaValue::String(adId), JavaValue::Int(static_cast<std::int32_t>(position))}))
        Fail([id = std::string(adId)] { AdsEvents::RaiseBannerFailedEvent(id, CALL_FAILED); });
}

void TTAndroidNativeAds::RemoveBannerAd() { Call("RemoveBannerAd", {}); }

void TTAndroidNativeAds::ShowSplashAd(std::string_view adId) {
    // This failure event has no id; it is what lets a waiting SplashAd finish when the call was
    // not taken.
    if (!Call("ShowSplashAd", {JavaValue::String(adId)})) Fail([] { AdsEvents::RaiseSplashFailedEvent(CALL_FAILED); });
}

void TTAndroidNativeAds::SetUserId(std::string_view id) { Call("SetUserId", {JavaValue::String(id)}); }
void TTAndroidNativeAds::SetOrientationVertical(bool isVertical) { Call("SetOrientationVertical", {JavaValue::Boolean(isVertical)}); }

void TTAndroidNativeAds::SetInterstitialSize(float width, float height) {
    Call("SetInterstitialSize", {JavaValue::Float(width), JavaValue::Float(height)});
}

void TTAndroidNativeAds::SetBannerSize(float width, float height) {
    // The Java method's name differs from this one's here, so renaming either side to match would
    // break the call.
    Call("SetBannerPreferSize", {JavaValue::Float(width), JavaValue::Float(height)});
}

bool TTAndroidNativeAds::Call(std::string_view method, std::initializer_list<JavaValue> arguments) {
    return _bridge.CallVoid(_ttAds, method, arguments);
}

// Queued rather than raised directly, so the caller's load or show returns before listeners run.
// If no dispatcher exists, the report is dropped with an error in the log.
void TTAndroidNativeAds::Fail(std::function<void()> report) { MainThreadDispatcher::DispatchInMainThread(std::move(report)); }

} // namespace Velto::Mob::Internal::Ads
