/*
 * Stands in for a real ad network: loads are simulated by a routine that succeeds or fails by
 * chance, and shows open an overlay whose buttons decide the outcome. Outcomes leave through
 * AdsEvents, as a real provider's would. One object carries the canvas, the pop-up panel and the
 * banner; both are built on first use by the builders given to SetLook and then only shown and
 * hidden. Init has to come before loads and shows, because most reports carry the ad ids it
 * stores.
 */
#include "services/Internal/Ads/DummyNativeAds.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIText.h"
#include "services/Internal/Ads/AdsEvents.h"

namespace Velto::Mob::Internal::Ads {

namespace {

/// The banner on a screen 1280 pixels tall, in canvas units; it keeps its size in pixels on others.
constexpr float BANNER_WIDTH = 640.0f;
constexpr float BANNER_HEIGHT = 100.0f;
/// From the screen's vertical centre to the reference's top and bottom edges, canvas units.
constexpr float HALF_REFERENCE_HEIGHT = engine::Canvas::REFERENCE_HEIGHT * 0.5f;

/// What a show that cannot open reports, so that the unit waiting for it carries on.
constexpr const char* NO_OVERLAY_ERROR = "No overlay to show the simulated ad";

// The two newlines at the end leave a blank line between the heading and the kind of ad.
constexpr const char* MESSAGE_HEADING = "模拟弹出广告，广告类型: \n\n";

} // namespace

// The builders are static, so they can be set before the instance exists. A panel already built is
// kept, so a new look affects only what has not been built yet.
void DummyNativeAds::SetLook(PopupAdPanelBuilder popupAdPanel, BannerBuilder banner) {
    s_popupAdPanelBuilder = std::move(popupAdPanel);
    s_bannerBuilder = std::move(banner);
}

// Creates the object on first use and keeps it across scene changes. If it is destroyed, OnDestroy
// clears the pointer and the next call makes another.
DummyNativeAds* DummyNativeAds::GetInstance() {
    if (s_instance) return s_instance;
    engine::GameObject* object = engine::GameObject::Create("DummyNativeAds");
    if (engine::Scene* scene = object->GetScene()) scene->DontDestroyOnLoad(object);
    // Awake publishes the instance (and makes the object the overlay's canvas).
    return object->AddComponent<DummyNativeAds>();
}

void DummyNativeAds::Awake() {
    s_instance = this;
    // Each component is added only when absent, so an object that already has them keeps its own.
    if (!gameObject->GetComponent<engine::RectTransform>()) gameObject->AddComponent<engine::RectTransform>();
    auto* canvas = gameObject->GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject->AddComponent<engine::Canvas>();
    canvas->sortOrder = SORT_ORDER;
}

void DummyNativeAds::OnDestroy() {
    // The test matters when a second instance has woken since: the older one going away must not
    // clear the pointer to the newer.
    if (s_instance == this) s_instance = nullptr;
}

void DummyNativeAds::Init(const AdSlots& adSlots) {
    _adSlots = adSlots;
    _providerName = "Dummy-" + std::string(ProviderTypeName(adSlots.Provider));
}

bool DummyNativeAds::RandomSuccess() {
    // The top bits of one 32-bit draw scaled onto 0..19: the engine's Random is the game's own
    // and must not be drawn from here, and a standard distribution differs between libraries.
    const auto draw = static_cast<int>((static_cast<std::uint64_t>(_random()) * FAILURE_DRAWS) >> 32);
    return draw != FAILURE_DRAW;
}

// The id is copied into a string the routine owns, since the caller's view may be gone by the time
// the wait ends.
void DummyNativeAds::LoadRewardedVideoAd(std::string_view adId) {
    StartRoutine(SimulateLoad(LoadKind::RewardedVideo, std::string(adId)));
}

void DummyNativeAds::LoadInterstitialAd(std::string_view adId) {
    StartRoutine(SimulateLoad(LoadKind::Interstitial, std::string(adId)));
}

void DummyNativeAds::LoadFullscreenVideoAd(std::string_view adId) {
    StartRoutine(SimulateLoad(LoadKind::FullscreenVideo, std::string(adId)));
}

engine::Routine DummyNativeAds::SimulateLoad(LoadKind kind, std::string adId) {
    co_await _loadWait;
    // One draw per load, made after the wait. Each branch then raises exactly one report, loaded
    // or failed.
    const bool success = RandomSuccess();
    switch (kind) {
    case LoadKind::RewardedVideo:
        if (success) {
            engine::Log::Info("[DummyNativeAds] 已加载[激励视频]广告");
            AdsEvents::RaiseRewardedVideoLoadedEvent(adId);
        } else {
            engine::Log::Warning("[DummyNativeAds] 加载[激励视频]广告假装出错");
            AdsEvents::RaiseRewardedVideoFailedToLoadEvent(adId, FAKE_ERROR);
        }
        break;
    case LoadKind::Interstitial:
        if (success) {
            engine::Log::Info("[DummyNativeAds] 已加载[插屏]广告");
            AdsEvents::RaiseInterstitialLoadedEvent(_adSlots.InterstitialAdId);
        } else {
            engine::Log::Warning("[DummyNativeAds] 加载[插屏]广告假装出错");
            AdsEvents::RaiseInterstitialFailedEvent(_adSlots.InterstitialAdId, FAKE_ERROR);
        }
        break;
    case LoadKind::FullscreenVideo:
        if (success) {
            engine::Log::Info("[DummyNativeAds] 已加载[全屏视频]广告");
            AdsEvents::RaiseFullscreenVideoLoadedEvent(_adSlots.FullscreenVideoAdId);
        } else {
            engine::Log::Warning("[DummyNativeAds] 加载[全屏视频]广告假装出错");
            AdsEvents::RaiseFullscreenVideoFailedToLoadEvent(_adSlots.FullscreenVideoAdId, FAKE_ERROR);
        }
        break;
    }
}

void DummyNativeAds::ShowRewardedVideoAd(std::string_view adId) {
    // Stored before the panel opens, because a show that fails at once reads it in FailShow.
    // Otherwise it waits for one of the two reward buttons.
    _showingRewardAdId = std::string(adId);
    OpenPopupAd(PopupAd::RewardedVideo);
}

// If the panel could not be built, FailShow has already reported the ad as closed, and the test
// below keeps a shown report from following it.
void DummyNativeAds::ShowInterstitialAd() {
    OpenPopupAd(PopupAd::Interstitial);
    // On screen at once: the unit's show time-out never runs out.
    if (IsPopupAdShown()) AdsEvents::RaiseInterstitialShownEvent(_adSlots.InterstitialAdId);
}

void DummyNativeAds::ShowFullscreenVideoAd() { OpenPopupAd(PopupAd::FullscreenVideo); }

void DummyNativeAds::ShowSplashAd(std::string_view) { OpenPopupAd(PopupAd::Splash); }

bool DummyNativeAds::IsPopupAdShown() const {
    return _popupAdPanel.panel && _popupAdPanel.panel->ActiveInHierarchy();
}

// The kind is recorded first, since the button handlers later use it to choose their report. After
// a failed build the panel stays null, so the next show tries again.
void DummyNativeAds::OpenPopupAd(PopupAd kind) {
    _showingPopupAd = kind;
    if (!_popupAdPanel.panel && !BuildPopupAdPanel()) {
        FailShow(kind);
        return;
    }
    if (kind != PopupAd::None) {
        LayoutPopupAdPanel(kind);
        // Above the banner, which shares the canvas.
        _popupAdPanel.panel->transform->SetAsLastSibling();
        _popupAdPanel.panel->SetActive(true);
    }
    // Repeated at each opening, as the scene may have changed since the last one.
    EnsureEventSystem();
}

// The recorded kind stays set: the button handlers hide the panel first and read the kind
// afterwards.
void DummyNativeAds::HidePopupAd() {
    if (_popupAdPanel.panel) _popupAdPanel.panel->SetActive(false);
    // Its own event system served the panel only; the next scene may bring one of its own.
    if (_eventSystem) _eventSystem->SetEnabled(false);
}

// Runs until it succeeds once, so each button gets its listener once; adding them at every opening
// would make one press report several times. A look may leave out any button.
bool DummyNativeAds::BuildPopupAdPanel() {
    if (!s_popupAdPanelBuilder) {
        engine::Log::Error("[DummyNativeAds] no look for the ad overlay was handed over; the ad cannot show");
        return false;
    }
    _popupAdPanel = s_popupAdPanelBuilder(*transform);
    if (!_popupAdPanel.panel) return false;
    // Hidden until OpenPopupAd has filled in the text and chosen the buttons.
    _popupAdPanel.panel->SetActive(false);
    if (_popupAdPanel.okButton) _popupAdPanel.okButton->onClick.AddListener([this] { OnOkButtonPressed(); });
    if (_popupAdPanel.successButton)
        _popupAdPanel.successButton->onClick.AddListener([this] { OnSuccessButtonPressed(); });
    if (_popupAdPanel.failureButton)
        _popupAdPanel.failureButton->onClick.AddListener([this] { OnFailureButtonPressed(); });
    return true;
}

std::string_view DummyNativeAds::PopupAdName(PopupAd kind) {
    switch (kind) {
    case PopupAd::RewardedVideo: return "激励视频广告";
    case PopupAd::Interstitial: return "插屏广告";
    case PopupAd::FullscreenVideo: return "全屏视频广告";
    case PopupAd::Splash: return "开屏广告";
    case PopupAd::None: return "None";
    }
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new kind has no name here.
    return "未处理的类型";
}

// With three text lines or more, the first gets the heading, the second is blank and the third
// gets the ad's name. Lines beyond that are set to empty, and a missing text element still uses up
// its line.
void DummyNativeAds::LayoutPopupAdPanel(PopupAd kind) {
    _popupMessage = MESSAGE_HEADING;
    _popupMessage += PopupAdName(kind);
    // One text per line, top to bottom; anything past the last text joins the last line.
    std::string_view rest = _popupMessage;
    for (int i = 0; i < MESSAGE_LINES; ++i) {
        std::string_view line = rest;
        if (const std::size_t end = rest.find('\n'); end != std::string_view::npos && i + 1 < MESSAGE_LINES) {
            line = rest.substr(0, end);
            rest.remove_prefix(end + 1);
        } else {
            rest = {};
        }
        if (engine::UIText* text = _popupAdPanel.messageLines[i]) text->text = std::string(line);
    }
    // A rewarded ad offers success and failure, the others only OK. The panel is shared, so all
    // three buttons are set each time to undo the previous kind's choice.
    const bool rewarded = kind == PopupAd::RewardedVideo;
    if (_popupAdPanel.okButton) _popupAdPanel.okButton->gameObject->SetActive(!rewarded);
    if (_popupAdPanel.successButton) _popupAdPanel.successButton->gameObject->SetActive(rewarded);
    if (_popupAdPanel.failureButton) _popupAdPanel.failureButton->gameObject->SetActive(rewarded);
}

void DummyNativeAds::FailShow(PopupAd kind) {
    switch (kind) {
    case PopupAd::RewardedVideo: {
        // The id is moved to a local before the report: a handler may start another rewarded show,
        // which stores its own id, and the view passed out must stay valid until all handlers have
        // run.
        const std::string adId = std::exchange(_showingRewardAdId, {});
        AdsEvents::RaiseRewardedVideoFailedToPlayEvent(adId, NO_OVERLAY_ERROR);
        break;
    }
    case PopupAd::FullscreenVideo:
        AdsEvents::RaiseFullscreenVideoFailedToPlayEvent(_adSlots.FullscreenVideoAdId, NO_OVERLAY_ERROR);
        break;
    // An interstitial that cannot open is reported as closed, without an error text.
    case PopupAd::Interstitial: AdsEvents::RaiseInterstitialClosedEvent(_adSlots.InterstitialAdId); break;
    case PopupAd::Splash: AdsEvents::RaiseSplashFailedEvent(NO_OVERLAY_ERROR); break;
    case PopupAd::None: break;
    }
}

void DummyNativeAds::EnsureEventSystem() {
    bool sceneHasOne = false;
    if (engine::Scene* scene = gameObject->GetScene())
        for (engine::GameObject* root : scene->Roots()) {
            // Its own system must not count as the scene's, or an enabled one would make the code
            // below switch it off.
            if (root == gameObject) continue;
            const engine::UIEventSystem* system = root->GetComponentInChildren<engine::UIEventSystem>();
            // A disabled system handles no pointer, so it does not keep this one from standing in.
            if (system && system->Enabled()) sceneHasOne = true;
        }
    // Two systems would each run the pointer every frame; this one stands in only while the
    // scene (the splash before the game, say) has none.
    if (sceneHasOne) {
        if (_eventSystem) _eventSystem->SetEnabled(false);
        return;
    }
    // Added the first time it is needed, then kept and only switched on and off.
    if (!_eventSystem) _eventSystem = gameObject->AddComponent<engine::UIEventSystem>();
    _eventSystem->SetEnabled(true);
}

void DummyNativeAds::OnOkButtonPressed() {
    // Hidden before the report: a handler may show the next ad at once, on this same panel.
    HidePopupAd();
    // The kind is read before any handler runs, so a handler that opens another ad can overwrite
    // it. A rewarded ad has no OK button and falls to the default.
    switch (_showingPopupAd) {
    case PopupAd::Splash: AdsEvents::RaiseSplashCompletedEvent(); break;
    case PopupAd::FullscreenVideo: AdsEvents::RaiseFullscreenVideoClosedEvent(_adSlots.FullscreenVideoAdId); break;
    case PopupAd::Interstitial: AdsEvents::RaiseInterstitialClosedEvent(_adSlots.InterstitialAdId); break;
    default: break;
    }
}

// The reward is reported with the id given to ShowRewardedVideoAd, not one from the slots. Taking
// it out clears the field before handlers run, so a new show started by one of them keeps its id.
void DummyNativeAds::OnSuccessButtonPressed() {
    HidePopupAd();
    if (_showingPopupAd != PopupAd::RewardedVideo) return;
    const std::string adId = std::exchange(_showingRewardAdId, {});
    AdsEvents::RaiseRewardedVideoGotRewardEvent(adId);
}

// Mirrors the success button, but reports a failed play with the simulated error.
void DummyNativeAds::OnFailureButtonPressed() {
    HidePopupAd();
    if (_showingPopupAd != PopupAd::RewardedVideo) return;
    const std::string adId = std::exchange(_showingRewardAdId, {});
    AdsEvents::RaiseRewardedVideoFailedToPlayEvent(adId, FAKE_ERROR);
}

// The banner starts hidden, as it has no place or size until DisplayBannerAd sets them.
bool DummyNativeAds::BuildBannerPanel() {
    if (!s_bannerBuilder) {
        engine::Log::Error("[DummyNativeAds] no look for the banner was handed over; the banner cannot show");
        return false;
    }
    _bannerPanel = s_bannerBuilder(*transform);
    if (!_bannerPanel) return false;
    _bannerPanel->gameObject->SetActive(false);
    return true;
}

// The id passed in is not used; reports carry the banner id from the slots. A failed build leaves
// the panel null, so the next call tries again.
void DummyNativeAds::DisplayBannerAd(std::string_view, AdPosition position) {
    if (!_bannerPanel && !BuildBannerPanel()) {
        AdsEvents::RaiseBannerFailedEvent(_adSlots.BannerAdId, NO_OVERLAY_ERROR);
        return;
    }
    // The same size in pixels on every screen height: canvas units grow as the screen shrinks.
    const float perPixel = engine::Canvas::REFERENCE_HEIGHT / static_cast<float>(engine::Screen::Height());
    // On a screen as tall as REFERENCE_HEIGHT perPixel is 1 and the banner measures 640 by 100
    // units; at half that height it is 2 and the banner 1280 by 200.
    const engine::Vector2 size{BANNER_WIDTH * perPixel, BANNER_HEIGHT * perPixel};
    // Half the banner's height is taken off so that its outer edge, not its centre, meets the
    // screen's edge: with perPixel 1 the centre lies 50 units inside. Any position other than Top
    // goes to the bottom.
    const float offset = HALF_REFERENCE_HEIGHT - size.y * 0.5f;
    _bannerPanel->Place({0.5f, 0.5f}, {0.0f, position == AdPosition::Top ? offset : -offset}, size);
    _bannerPanel->gameObject->SetActive(true);
    AdsEvents::RaiseBannerShownEvent(_adSlots.BannerAdId);
}

// Hides the panel and keeps it, so the next display only places it again. Nothing is reported, and
// a call before any banner was built does nothing.
void DummyNativeAds::RemoveBannerAd() {
    if (_bannerPanel) _bannerPanel->gameObject->SetActive(false);
}

} // namespace Velto::Mob::Internal::Ads
