#pragma once
// The HUD and the panels, as the game controller drives them: the level bar, the coin balance,
// the check-point tip, the centre panel of upgrade buttons, the coin-units badge of the reward
// game, the combo counter, the cover between levels, the revive panel, the skin page with its
// button and the skin-progress card, and the settings panel with its button (whose Init applies
// the stored sound and haptics settings at every start) are widgets of the HUD's UI tree (built
// with the scene, set in the fields below), and what this class reports is what they show. Their
// buttons are the toolkit's, pressed through its event system.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/SkinUnlockProgress.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UIEvent.h"
#include "ui/UIRevivePanel.h"
#include "ui/UIUpgradeButton.h"

class SkinManager;
class UICoinNumber;
class UICoinUnits;
class UICombo;
class UILevelProgress;
class UISkinPage;
class UISkinProgress;
class UISettingsPanel;
class UpgradeManager;

namespace engine {
class CanvasGroup;
class GameObject;
class UIButton;
class UISelectable;
class UIImage;
} // namespace engine

class UIManager : public engine::Component, public engine::Published<UIManager> {
public:
    /// The HUD's buttons, each with its click sound (ButtonClick).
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
        OpenSkinPage,
        CloseSkinPage,
    };
    /// Seconds of real time a panel takes to fade in or out.
    static constexpr float PANEL_FADE_DURATION = 0.25f;
    /// Seconds of real time the cover between levels takes to clear.
    static constexpr float COVER_FADE_OUT_DURATION = 0.5f;
    /// Seconds of game time between two refreshes of the upgrade buttons while the panel is open.
    static constexpr float UPGRADE_STATE_INTERVAL = 1.0f;

    // The drawn HUD, set when the scene builds it.
    engine::GameObject* gameUI = nullptr;
    engine::UIImage* coverImage = nullptr;
    UICombo* comboUI = nullptr;
    UICoinNumber* coinNumber = nullptr;
    UILevelProgress* levelProgress = nullptr;
    UICoinUnits* coinUnits = nullptr;
    engine::CanvasGroup* checkPointTipsGroup = nullptr;
    engine::CanvasGroup* centerGroup = nullptr;
    UIUpgradeButton attackUpgradeButton;
    UIUpgradeButton defenseUpgradeButton;
    UISkinPage* skinPage = nullptr;
    UISkinProgress* skinProgress = nullptr;
    UISettingsPanel* settingsPanel = nullptr;

    /// Joins the drawn buttons' clicks to their handlers; call once the HUD's fields are set.
    void BindButtons(engine::UIButton* reviveButton, engine::UIButton* replayButton);
    /// Joins the skin page's open button (in the HUD) and close button (on the page).
    void BindSkinPageButtons(engine::UIButton* openButton, engine::UIButton* closeButton);
    /// Joins the settings button, the full-screen close button, and the panel's help button and
    /// switches (the panel's fields) to the panel.
    void BindSettingsButtons(engine::UIButton* settingsButton, engine::UIButton* closeButton,
                             engine::UIButton* helpButton);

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
    void UpdateCoinUnits(int units);
    void ShowCoinUnits(std::string_view text);
    void HideCoinUnits();
    void ShowCoverLayer(engine::Color color);
    void HideCoverLayer();
    /// Offers the revive by rewarded ad and the replay; their buttons call the game controller.
    void ShowRevivePanel();
    void HideRevivePanel();
    /// The combo counter while the combo is on fire, and its exit when the fire goes out.
    void UpdateComboCount(int count);
    void HideCombo();

    // Bound to the revive panel's buttons.
    /// Plays a rewarded ad to revive when one is ready; either way the revive button goes away.
    void Button_WatchReviveAd();
    void OnReviveAdComplete(bool success);
    void Button_Replay();

    // Bound to the HUD's skin button and the skin page's close button.
    /// Fades the page in over the HUD, which goes away once the page is fully there.
    void Button_OpenSkinPage();
    /// Brings the HUD back, fades the page out and dresses the hero in the skin selected on it.
    void Button_CloseSkinPage();

    // Bound to the upgrade buttons' onUpgrade.
    void TryAttackUpgrade(bool freeAd);
    void OnAdCompleteForAttack(bool success);
    void TryDefenseUpgrade(bool freeAd);
    void OnAdCompleteForDefense(bool success);

    /// The click of a button: a press that went down and up on it while it took presses. Each
    /// button's object (a child of this one, named after the button) carries its click sound.
    engine::UIClickEvent& ButtonClick(Button button) { return _buttonClicks[static_cast<std::size_t>(button)]; }
    /// Whether the drawn UI catches the pointer at this screen point (the open settings panel's
    /// full-screen close button and the open skin page cover the whole screen); the hero's drags
    /// ignore it.
    bool IsPointerOverUI(engine::Vector2 pointer) const;
    /// Where the centre panel's upgrade buttons are drawn (as of the last layout).
    engine::UIScreenRect AttackUpgradeButtonRect() const;
    engine::UIScreenRect DefenseUpgradeButtonRect() const;
    const UIRevivePanel& RevivePanel() const { return _revivePanel; }
    /// The revive panel's widget fields, for the HUD's builder.
    UIRevivePanel& RevivePanelWidgets() { return _revivePanel; }

    // What the panels show now.
    int ShownLevel() const { return _level; }
    float LevelProgress() const;
    int CheckPointTipsShown() const { return _checkPointTipsShown; }
    bool IsCenterPanelShown() const { return _centerPanelShown; }
    /// Faded in and taking presses.
    bool IsCenterPanelInteractable() const;
    int ShownCoins() const { return _coins; }
    const std::string& CoinNumberText() const;
    bool IsSkinProgressShown() const { return _skinProgressShown; }
    bool IsCoinUnitsShown() const;
    bool IsCoverLayerShown() const { return _coverLayerShown; }
    bool IsRevivePanelShown() const { return _revivePanel.IsShown(); }
    bool IsWatchingAd() const { return _watchingAd; }

protected:
    /// The upgrade buttons' subscriptions, and the buttons' objects with their click sounds.
    void Awake() override;

private:
    UpgradeManager* _upgradeManager = nullptr;
    SkinManager* _skinManager = nullptr;
    int _coins = 0;
    int _completedLevels = 0;
    int _level = 0;
    engine::Color _themeColor;
    int _checkPointTipsShown = 0;
    bool _centerPanelShown = false;
    engine::Sequence _checkPointSeq;
    engine::Routine UpgradeStateLoop();
    engine::RoutineHandle _upgradeStateCheck;
    const engine::UISelectable* _reviveButton = nullptr;
    const engine::UISelectable* _replayButton = nullptr;
    bool _skinProgressShown = false;
    bool _coverLayerShown = false;
    engine::Color _coverColor;
    UIRevivePanel _revivePanel;
    bool _watchingAd = false; ///< a revive ad is on screen
    std::array<engine::UIClickEvent, static_cast<std::size_t>(Button::CloseSkinPage) + 1> _buttonClicks;
};
