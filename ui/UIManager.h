#pragma once
// The HUD and the panels, as the game controller drives them. This first version keeps what the
// game last asked each panel to show, with no widgets: the level label, the progress bar, the
// check-point tips, the centre (upgrade) panel, the skin progress, the coin units, the cover layer
// the revive panel and the settings panel (whose Init applies the stored sound and haptics
// settings at every start). The widgets arrive with the interface work, behind these same calls.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/SkinUnlockProgress.h"
#include "engine/routine/Routine.h"
#include "ui/UIClickEvent.h"
#include "ui/UIRevivePanel.h"
#include "ui/UISettingsPanel.h"
#include "ui/UIUpgradeButton.h"

class SkinManager;
class UpgradeManager;

class UIManager : public engine::Component, public engine::Published<UIManager> {
public:
    /// The buttons the pointer can press.
    enum class Button {
        None,
        Revive,
        Replay,
        AttackUpgrade,
        DefenseUpgrade,
        Settings,
        CloseSettings, ///< the full-screen button behind the open settings panel
        SettingsHelp,
        SettingsAudio,
        SettingsVibration,
    };
    /// Seconds of real time a panel takes to fade in or out.
    static constexpr float PANEL_FADE_DURATION = 0.25f;
    /// Seconds of game time between two refreshes of the upgrade buttons while the panel is open.
    static constexpr float UPGRADE_STATE_INTERVAL = 1.0f;

    UIUpgradeButton attackUpgradeButton;
    UIUpgradeButton defenseUpgradeButton;

    void Init(UpgradeManager* upgradeManager, SkinManager* skinManager, int coins, int completedLevels);
    /// The coin balance on screen.
    void UpdateCoinNumber(int coins);
    /// Level and price of each upgrade button from the progress, then what the coins afford.
    void UpdateAttackState();
    void UdpateDefenseState();

    void UpdateLevel(int level, engine::Color themeColor);
    /// fraction 0..1 of the level's enemies defeated.
    void UpdateLevelProgress(float fraction);
    void ShowCheckPointTips();
    void ShowCenterPanel();
    void HideCenterPanel();
    void ShowSkinProgress(const SkinUnlockProgress& progress);
    void HideSkinProgress();
    /// The worth of each collected coin during the reward game ("x3"...).
    void ShowCoinUnits(std::string_view text);
    void HideCoinUnits();
    void ShowCoverLayer(engine::Color color);
    void HideCoverLayer();
    /// Offers the revive by rewarded ad and the replay; their buttons call the game controller.
    void ShowRevivePanel();
    void HideRevivePanel();

    // Bound to the revive panel's buttons.
    /// Plays a rewarded ad to revive when one is ready; either way the revive button goes away.
    void Button_WatchReviveAd();
    void OnReviveAdComplete(bool success);
    void Button_Replay();

    // Bound to the upgrade buttons' onUpgrade.
    void TryAttackUpgrade(bool freeAd);
    void OnAdCompleteForAttack(bool success);
    void TryDefenseUpgrade(bool freeAd);
    void OnAdCompleteForDefense(bool success);

    /// The button that takes a press at this screen point now, or None.
    Button ButtonAt(engine::Vector2 pointer) const;
    /// The click of a button: a press that went down and up on it while it took presses. Each
    /// button's object (a child of this one, named after the button) carries its click sound.
    UIClickEvent& ButtonClick(Button button) { return _buttonClicks[static_cast<std::size_t>(button)]; }
    /// Whether a shown button takes presses at this screen point, or the open settings panel
    /// covers the screen; the hero's drags ignore it.
    bool IsPointerOverUI(engine::Vector2 pointer) const {
        return ButtonAt(pointer) != Button::None || _settingsPanel.IsShown();
    }
    /// Where the centre panel's upgrade buttons are on the current screen.
    static UIRect AttackUpgradeButtonRect();
    static UIRect DefenseUpgradeButtonRect();
    const UIRevivePanel& RevivePanel() const { return _revivePanel; }
    const UISettingsPanel& SettingsPanel() const { return _settingsPanel; }

    // What the panels show now.
    int ShownLevel() const { return _level; }
    float LevelProgress() const { return _levelProgress; }
    int CheckPointTipsShown() const { return _checkPointTipsShown; }
    bool IsCenterPanelShown() const { return _centerPanelShown; }
    /// Faded in and taking presses.
    bool IsCenterPanelInteractable() const;
    int ShownCoins() const { return _coins; }
    const std::string& CoinNumberText() const { return _coinNumberText; }
    bool IsSkinProgressShown() const { return _skinProgressShown; }
    bool IsCoinUnitsShown() const { return _coinUnitsShown; }
    bool IsCoverLayerShown() const { return _coverLayerShown; }
    bool IsRevivePanelShown() const { return _revivePanel.IsShown(); }
    bool IsWatchingAd() const { return _watchingAd; }

protected:
    /// The upgrade buttons' subscriptions, and the buttons' objects with their click sounds.
    void Awake() override;
    /// Presses of the panel buttons by the pointer: down and up on the same button.
    void Update() override;

private:
    UpgradeManager* _upgradeManager = nullptr;
    SkinManager* _skinManager = nullptr;
    int _coins = 0;
    int _completedLevels = 0;
    int _level = 0;
    engine::Color _themeColor;
    float _levelProgress = 0.0f;
    int _checkPointTipsShown = 0;
    bool _centerPanelShown = false;
    double _centerPanelShownAt = 0.0; ///< real time of ShowCenterPanel
    engine::Routine UpgradeStateLoop();
    engine::RoutineHandle _upgradeStateCheck;
    std::string _coinNumberText;
    Button _pressed = Button::None; ///< the button under the pointer when it went down
    SkinUnlockProgress _skinProgress;
    bool _skinProgressShown = false;
    std::string _coinUnitText;
    bool _coinUnitsShown = false;
    bool _coverLayerShown = false;
    engine::Color _coverColor;
    UIRevivePanel _revivePanel;
    UISettingsPanel _settingsPanel;
    bool _watchingAd = false; ///< a revive ad is on screen
    std::array<UIClickEvent, static_cast<std::size_t>(Button::SettingsVibration) + 1> _buttonClicks;
};
