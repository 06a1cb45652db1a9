#pragma once
// An ad network simulated inside the app, for builds and runs without the real network: a load is
// answered after a second of game time (now and then with a pretended failure), and showing an ad
// opens a plain overlay whose buttons stand for what a real ad ends with. It raises the same
// AdsEvents reports as the real bridge, so the ad units and the game run as they would on a phone.
//
// The provider lives on its own object, kept across scene loads, which is also the overlay's
// canvas above everything else. Its look (the panel and the banner) is built by templates handed
// over with SetLook, the way content hands every other look to the game.
//
// Its failures come from a generator of its own, seeded the same at every creation, so ad timing
// never moves the game-wide generator and a level's layout never depends on it.
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "services/Internal/Ads/AdSlots.h"
#include "services/Internal/Ads/INativeAds.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
class UIButton;
class UIEventSystem;
class UIText;
} // namespace engine

namespace Velto::Mob::Internal::Ads {

/// Which kind of ad the overlay stands for.
enum class PopupAd { None = 0, RewardedVideo = 1, Interstitial = 2, FullscreenVideo = 3, Splash = 4 };

class DummyNativeAds : public engine::Component, public INativeAds {
public:
    static constexpr float LOAD_DELAY = 1.0f;      ///< seconds of game time a simulated load takes
    static constexpr int FAILURE_DRAWS = 20;       ///< a load draws 0..19 ...
    static constexpr int FAILURE_DRAW = 10;        ///< ... and fails on this one
    static constexpr int SORT_ORDER = 10000;       ///< the overlay's canvas, above every other
    static constexpr int MESSAGE_LINES = 3;        ///< the panel's message: a heading, a blank line, the kind
    static constexpr std::uint32_t RANDOM_SEED = 7919; ///< the provider's own generator, at every creation
    static constexpr const char* FAKE_ERROR = "Fake error";

    /// The parts of the overlay panel, as its template builds them under the overlay's canvas.
    /// A text draws one line, so the message is drawn as its lines, one text each, top to bottom.
    struct PopupAdPanel {
        engine::GameObject* panel = nullptr; ///< the backdrop over the whole screen, holding the rest
        engine::RectTransform* box = nullptr;
        std::array<engine::UIText*, MESSAGE_LINES> messageLines{};
        engine::UIButton* okButton = nullptr;
        engine::UIButton* successButton = nullptr;
        engine::UIButton* failureButton = nullptr;
    };
    using PopupAdPanelBuilder = std::function<PopupAdPanel(engine::Transform& overlay)>;
    /// Builds the banner bar (inactive) under the overlay's canvas; the provider sizes and places it.
    using BannerBuilder = std::function<engine::RectTransform*(engine::Transform& overlay)>;

    /// The look every provider built from now on uses (for the whole process).
    static void SetLook(PopupAdPanelBuilder popupAdPanel, BannerBuilder banner);

    /// The one simulated provider, created on its own persistent object "DummyNativeAds" on demand.
    static DummyNativeAds* GetInstance();
    /// The provider if one exists, without creating it (what looks at the screen uses).
    static DummyNativeAds* Current() { return s_instance; }

    // INativeAds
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

    /// True unless this load's draw from 0..19 gives 10 (one load in twenty fails).
    bool RandomSuccess();

    // The overlay's buttons.
    void OnOkButtonPressed();
    void OnSuccessButtonPressed();
    void OnFailureButtonPressed();

    /// The name the panel shows for a kind.
    static std::string_view PopupAdName(PopupAd kind);

    PopupAd ShowingPopupAd() const { return _showingPopupAd; }
    /// The panel is on screen.
    bool IsPopupAdShown() const;
    /// The panel's parts (all null until the first show).
    const PopupAdPanel& Panel() const { return _popupAdPanel; }
    /// The message the panel shows, line breaks included.
    const std::string& PopupMessage() const { return _popupMessage; }
    /// The banner bar (null until the first banner).
    engine::RectTransform* BannerPanel() const { return _bannerPanel; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class LoadKind { RewardedVideo, Interstitial, FullscreenVideo };

    engine::Routine SimulateLoad(LoadKind kind, std::string adId);
    void OpenPopupAd(PopupAd kind);
    void HidePopupAd();
    bool BuildPopupAdPanel();
    void LayoutPopupAdPanel(PopupAd kind);
    bool BuildBannerPanel();
    /// Ends a show the overlay cannot open (no look was handed over) the way a failed ad ends.
    void FailShow(PopupAd kind);
    /// Leaves exactly one event system running the pointer: the scene's, or this object's own.
    void EnsureEventSystem();

    static inline DummyNativeAds* s_instance = nullptr;
    static inline PopupAdPanelBuilder s_popupAdPanelBuilder;
    static inline BannerBuilder s_bannerBuilder;

    engine::WaitForSeconds _loadWait{LOAD_DELAY};
    std::mt19937 _random{RANDOM_SEED};
    AdSlots _adSlots;
    std::string _providerName;
    PopupAd _showingPopupAd = PopupAd::None;
    std::string _showingRewardAdId; ///< empty: none
    std::string _popupMessage;
    PopupAdPanel _popupAdPanel;
    engine::RectTransform* _bannerPanel = nullptr;
    engine::UIEventSystem* _eventSystem = nullptr; ///< this object's own, made when the scene had none
};

} // namespace Velto::Mob::Internal::Ads
