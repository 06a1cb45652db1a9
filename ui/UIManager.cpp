/*
 * Passes the game's calls on to the HUD's widgets and the player's presses back to the game. Awake
 * creates the click sounds and joins the upgrade callbacks, the Bind methods attach click
 * listeners, and Init supplies the managers; upgrade refreshes and purchases do nothing until it
 * has. Coins, level and several shown flags are stored before the widget is looked at, so those
 * queries answer even when a widget is missing. The tip, centre-panel and cover fades first kill
 * what still runs on their target, because a leftover completion callback would undo the newer
 * state.
 */
#include "ui/UIManager.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "presentation/UIButtonSound.h"
#include "engine/scene/GameObject.h"
#include "game/SkinManager.h"
#include "game/UpgradeManager.h"
#include "services/VeltoMob.h"
#include "ui/UICoinNumber.h"
#include "ui/UICoinUnits.h"
#include "ui/UICombo.h"
#include "ui/UILevelProgress.h"
#include "ui/UISettingsPanel.h"
#include "ui/UISkinPage.h"
#include "ui/UISkinProgress.h"

namespace {
/// The canvas element of a widget's object, or null.
const engine::RectTransform* RectOf(const engine::Component* widget) {
    return widget ? widget->gameObject->GetComponent<engine::RectTransform>() : nullptr;
}
} // namespace

void UIManager::Awake() {
    attackUpgradeButton.onUpgrade = [this](bool freeAd) { TryAttackUpgrade(freeAd); };
    defenseUpgradeButton.onUpgrade = [this](bool freeAd) { TryDefenseUpgrade(freeAd); };
    const std::pair<Button, const char*> buttons[] = {{Button::Revive, "ReviveButton"},
                                                      {Button::Replay, "ReplayButton"},
                                                      {Button::AttackUpgrade, "AttackUpgradeButton"},
                                                      {Button::DefenseUpgrade, "DefenseUpgradeButton"},
                                                      {Button::Settings, "SettingsButton"},
                                                      {Button::CloseSettings, "SettingsCloseButton"},
                                                      {Button::SettingsHelp, "SettingsHelpButton"},
                                                      {Button::SettingsAudio, "SettingsAudioButton"},
                                                      {Button::SettingsVibration, "SettingsVibrationButton"},
                                                      {Button::OpenSkinPage, "OpenSkinPageButton"},
                                                      {Button::CloseSkinPage, "CloseSkinPageButton"}};
    // Each sound keeps the address of an element of _buttonClicks. That array is a member of fixed
    // size, so the address holds as long as this manager does. Button::None has an element but
    // gets no object.
    for (const auto& [button, name] : buttons)
        engine::GameObject::Create(name, transform)->AddComponent<Velto::Audio::UIButtonSound>(&ButtonClick(button));
}

void UIManager::BindButtons(engine::UIButton* reviveButton, engine::UIButton* replayButton) {
    // Each click also sounds through the button's object under this one (ButtonClick).
    const auto bind = [this](engine::UIButton* button, Button which, void (UIManager::*handler)()) {
        if (!button) return;
        // Captures the handler by value, since this listener outlives the bind call. Nothing here
        // removes earlier listeners, so binding the same button twice would run its handler twice
        // per click.
        button->onClick.AddListener([this, which, handler] {
            ButtonClick(which).Invoke();
            (this->*handler)();
        });
    };
    _reviveButton = reviveButton;
    _replayButton = replayButton;
    bind(reviveButton, Button::Revive, &UIManager::Button_WatchReviveAd);
    bind(replayButton, Button::Replay, &UIManager::Button_Replay);
    // The button field is read now, so it must be set before this call; a null one gets no
    // listener. The click goes to the upgrade button, whose onUpgrade callback from Awake leads
    // back to TryAttackUpgrade.
    if (attackUpgradeButton.button)
        attackUpgradeButton.button->onClick.AddListener([this] {
            ButtonClick(Button::AttackUpgrade).Invoke();
            attackUpgradeButton.Button_Upgrade();
        });
    if (defenseUpgradeButton.button)
        defenseUpgradeButton.button->onClick.AddListener([this] {
            ButtonClick(Button::DefenseUpgrade).Invoke();
            defenseUpgradeButton.Button_Upgrade();
        });
}

void UIManager::BindSkinPageButtons(engine::UIButton* openButton, engine::UIButton* closeButton) {
    const auto bind = [this](engine::UIButton* button, Button which, void (UIManager::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([this, which, handler] {
            ButtonClick(which).Invoke();
            (this->*handler)();
        });
    };
    bind(openButton, Button::OpenSkinPage, &UIManager::Button_OpenSkinPage);
    bind(closeButton, Button::CloseSkinPage, &UIManager::Button_CloseSkinPage);
}

void UIManager::BindSettingsButtons(engine::UIButton* settingsButton, engine::UIButton* closeButton,
                                    engine::UIButton* helpButton) {
    UISettingsPanel* panel = settingsPanel;
    // Without a panel none of the five buttons is bound, the settings button included. The
    // listeners keep this pointer, so replacing settingsPanel later would not redirect them.
    if (!panel) return;
    const auto bind = [this, panel](engine::UIButton* button, Button which, void (UISettingsPanel::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([this, panel, which, handler] {
            ButtonClick(which).Invoke();
            (panel->*handler)();
        });
    };
    bind(settingsButton, Button::Settings, &UISettingsPanel::Button_Settings);
    bind(closeButton, Button::CloseSettings, &UISettingsPanel::Button_CloseSettings);
    bind(helpButton, Button::SettingsHelp, &UISettingsPanel::Button_ToggleHelp);
    // These two buttons come from the panel's own fields, which must therefore be filled in before
    // this call.
    bind(panel->audioButton, Button::SettingsAudio, &UISettingsPanel::Button_ToggleAudio);
    bind(panel->vibrationButton, Button::SettingsVibration, &UISettingsPanel::Button_ToggleVibration);
}

void UIManager::Init(UpgradeManager* upgradeManager, SkinManager* skinManager, int coins, int completedLevels) {
    UpdateCoinNumber(coins);
    // Must be stored before the two state updates below, which return at once while it is null.
    _upgradeManager = upgradeManager;
    _skinManager = skinManager;
    _completedLevels = completedLevels;
    UpdateAttackState();
    UdpateDefenseState();
    // A null skin manager leaves the progress card and the skin page as they were built; the
    // coins, upgrades and settings are still set up.
    if (skinManager) {
        if (skinProgress) skinProgress->InitProgress(skinManager->SkinUnlockProgressForLevel(completedLevels));
        if (skinPage) skinPage->Init(skinManager);
    }
    // Every start re-applies the stored sound and haptics settings through the panel.
    if (settingsPanel) settingsPanel->Init();
}

void UIManager::UpdateCoinNumber(int coins) {
    _coins = coins;
    if (coinNumber) coinNumber->UpdateNumber(coins);
}

const std::string& UIManager::CoinNumberText() const {
    // The result is a reference, so the case without a widget needs a string that outlives the
    // call.
    static const std::string none;
    return coinNumber && coinNumber->numberText ? coinNumber->numberText->text : none;
}

void UIManager::UpdateAttackState() {
    if (!_upgradeManager) return;
    const int level = _upgradeManager->AttackLevel();
    attackUpgradeButton.UpdateLevel(level, UpgradeManager::CostForUpgradeLevel(level));
    // Affordability is judged by the UpgradeManager's own balance, not by _coins, which holds just
    // the number last sent to the screen.
    attackUpgradeButton.Refresh(_upgradeManager->Coins());
}

void UIManager::UdpateDefenseState() {
    if (!_upgradeManager) return;
    const int level = _upgradeManager->DefenseLevel();
    defenseUpgradeButton.UpdateLevel(level, UpgradeManager::CostForUpgradeLevel(level));
    defenseUpgradeButton.Refresh(_upgradeManager->Coins());
}

engine::Routine UIManager::UpgradeStateLoop() {
    // Keeps price, level and ad badge current while the panel is open (an ad may become ready).
    for (;;) {
        // Refreshing comes before waiting, so the buttons do not show old prices for the first
        // interval. The loop has no exit of its own; HideCenterPanel stops it.
        UpdateAttackState();
        UdpateDefenseState();
        co_await engine::WaitForSeconds{UPGRADE_STATE_INTERVAL};
    }
}

// Two ways to one upgrade: by ad, where the level is raised later in OnAdCompleteForAttack, or by
// coins, where BuyAttackUpgrade does it at once and returns false if nothing was bought.
void UIManager::TryAttackUpgrade(bool freeAd) {
    if (!_upgradeManager) return;
    if (freeAd) {
        // The callback holds this manager, which has to stay alive until the ad reports back.
        _upgradeManager->TryFreeAdUpgrade([this](bool success) { OnAdCompleteForAttack(success); });
    } else if (_upgradeManager->BuyAttackUpgrade()) {
        UpdateCoinNumber(_upgradeManager->Coins());
        // Both buttons are refreshed because they draw on one balance: with 100 coins and both
        // prices at 80, buying one leaves 20 and puts the other out of reach.
        UpdateAttackState();
        UdpateDefenseState();
    }
}

// A failed ad is just tracked: no upgrade, no refresh. The success path uses _upgradeManager
// unchecked, relying on TryAttackUpgrade having tested it before the ad was requested.
void UIManager::OnAdCompleteForAttack(bool success) {
    if (!success) {
        VeltoMob::TrackCustomEvent("ad_attack_fail", "");
        return;
    }
    AdsHelper::Instance().MarkRewardedVideoAdShown();
    _upgradeManager->DoAttackUpgrade();
    // No coins are spent on this path, so the balance and the defence button are left alone.
    UpdateAttackState();
    VeltoMob::TrackCustomEvent("ad_attack_done", "");
}

// Mirrors TryAttackUpgrade: the ad's result arrives in OnAdCompleteForDefense, while a coin
// purchase updates the balance and both buttons immediately.
void UIManager::TryDefenseUpgrade(bool freeAd) {
    if (!_upgradeManager) return;
    if (freeAd) {
        _upgradeManager->TryFreeAdUpgrade([this](bool success) { OnAdCompleteForDefense(success); });
    } else if (_upgradeManager->BuyDefenseUpgrade()) {
        UpdateCoinNumber(_upgradeManager->Coins());
        UpdateAttackState();
        UdpateDefenseState();
    }
}

void UIManager::OnAdCompleteForDefense(bool success) {
    if (!success) {
        VeltoMob::TrackCustomEvent("ad_defense_fail", "");
        return;
    }
    // Marked on success alone, so an ad that failed does not count as shown.
    AdsHelper::Instance().MarkRewardedVideoAdShown();
    _upgradeManager->DoDefenseUpgrade();
    UdpateDefenseState();
    VeltoMob::TrackCustomEvent("ad_defense_done", "");
}

void UIManager::UpdateLevel(int level, engine::Color themeColor) {
    _level = level;
    _themeColor = themeColor;
    if (!levelProgress) return;
    levelProgress->UpdateLevel(level);
    levelProgress->SetTintColor(themeColor);
}

void UIManager::UpdateLevelProgress(float fraction) {
    if (levelProgress) levelProgress->SetProgress(fraction);
}

float UIManager::LevelProgress() const {
    // Read back from the slider, not from a stored copy, so without a bar it is 0 whatever was
    // last passed to UpdateLevelProgress.
    return levelProgress && levelProgress->progressBar ? levelProgress->progressBar->Value() : 0.0f;
}

void UIManager::ShowCheckPointTips() {
    // Counts requests, including those made when there is no tip widget to show.
    ++_checkPointTipsShown;
    if (!checkPointTipsGroup) return;
    // A tip may still be on screen; its old sequence would otherwise fade out and deactivate the
    // one starting now.
    _checkPointSeq.Kill();
    engine::CanvasGroup* group = checkPointTipsGroup;
    group->alpha = 0.0f;
    group->gameObject->SetActive(true);
    _checkPointSeq = engine::Tween::NewSequence();
    // Fade in, hold, fade out: 0.25 s, the tip duration, then 0.25 s. Ignoring the time scale
    // keeps the tip moving while the game is slowed or paused.
    _checkPointSeq.Append(group->TweenAlpha(1.0f, PANEL_FADE_DURATION))
        .AppendInterval(GameOptions::UI_CHECK_POINT_TIPS_DURATION)
        .Append(group->TweenAlpha(0.0f, PANEL_FADE_DURATION))
        .SetIgnoreTimeScale(true)
        .OnComplete([this, group] {
            group->gameObject->SetActive(false);
            _checkPointSeq = {};
        });
}

void UIManager::ShowCenterPanel() {
    _centerPanelShown = true;
    if (engine::CanvasGroup* group = centerGroup) {
        // From where it is: entering the zone again while it is up leaves it up and pressable; a
        // panel still fading in takes presses once it is fully there.
        engine::Tween::KillTarget(group);
        group->gameObject->SetActive(true);
        // At alpha 0.4 presses are off until the fade completes; at 1 the setting is left alone.
        // The completion callback also restores presses when HideCenterPanel has just turned them
        // off and alpha has not yet dropped.
        if (group->alpha < 1.0f) group->interactable = false;
        group->TweenAlpha(1.0f, PANEL_FADE_DURATION).OnComplete([group] { group->interactable = true; });
    }
    // The handle tracks one loop. Starting another on re-entry would lose the first, and
    // HideCenterPanel could no longer stop it.
    if (!_upgradeStateCheck.IsRunning()) _upgradeStateCheck = StartRoutine(UpgradeStateLoop());
}

void UIManager::HideCenterPanel() {
    _centerPanelShown = false;
    if (engine::CanvasGroup* group = centerGroup) {
        // Drops a fade-in still under way, whose completion would turn presses back on during the
        // fade-out.
        engine::Tween::KillTarget(group);
        group->interactable = false; // a panel on its way out takes no presses
        // A panel that is already inactive needs no fade; otherwise it stays active until fully
        // transparent.
        if (group->gameObject->ActiveSelf())
            group->TweenAlpha(0.0f, PANEL_FADE_DURATION).OnComplete([group] { group->gameObject->SetActive(false); });
    }
    StopRoutine(_upgradeStateCheck);
}

bool UIManager::IsCenterPanelInteractable() const {
    // The shown flag drops as soon as hiding starts, while the object is still active and fading;
    // the remaining tests cover a fade-in, a missing group and an inactive parent.
    return _centerPanelShown && centerGroup && centerGroup->gameObject->ActiveInHierarchy() && centerGroup->interactable;
}

engine::UIScreenRect UIManager::AttackUpgradeButtonRect() const {
    const engine::RectTransform* rect = RectOf(attackUpgradeButton.button);
    return rect ? rect->WorldRect() : engine::UIScreenRect{};
}

engine::UIScreenRect UIManager::DefenseUpgradeButtonRect() const {
    const engine::RectTransform* rect = RectOf(defenseUpgradeButton.button);
    return rect ? rect->WorldRect() : engine::UIScreenRect{};
}

void UIManager::ShowSkinProgress(const SkinUnlockProgress& progress) {
    _skinProgressShown = true;
    if (skinProgress) skinProgress->Show(progress);
}

void UIManager::HideSkinProgress() {
    _skinProgressShown = false;
    if (skinProgress) skinProgress->Hide();
}
void UIManager::UpdateCoinUnits(int units) {
    if (coinUnits) coinUnits->UpdateUnits(units);
}

void UIManager::ShowCoinUnits(std::string_view text) {
    if (coinUnits) coinUnits->ShowText(text);
}

void UIManager::HideCoinUnits() {
    if (coinUnits) coinUnits->Hide();
}

bool UIManager::IsCoinUnitsShown() const { return coinUnits && coinUnits->IsShown(); }

void UIManager::ShowCoverLayer(engine::Color color) {
    _coverColor = color;
    _coverLayerShown = true;
    if (!coverImage) return;
    engine::Tween::KillTarget(coverImage);
    // Takes the hue but not the given alpha: the cover starts transparent and fades to fully
    // opaque, so a repeated call starts the fade over.
    coverImage->color = {color.r, color.g, color.b, 0.0f};
    coverImage->gameObject->SetActive(true);
    coverImage->TweenFade(1.0f, PANEL_FADE_DURATION);
}

void UIManager::HideCoverLayer() {
    _coverLayerShown = false;
    if (!coverImage) return;
    // Stops a fade-in that would work against this one. The shown flag is already false, although
    // the cover stays visible for up to another 0.5 s.
    engine::Tween::KillTarget(coverImage);
    engine::UIImage* cover = coverImage;
    cover->TweenFade(0.0f, COVER_FADE_OUT_DURATION).OnComplete([cover] { cover->gameObject->SetActive(false); });
}

void UIManager::ShowRevivePanel() { _revivePanel.Show(); }
void UIManager::HideRevivePanel() { _revivePanel.Hide(); }

void UIManager::UpdateComboCount(int count) {
    if (comboUI) comboUI->UpdateComboCount(count);
}

void UIManager::HideCombo() {
    if (comboUI) comboUI->Hide();
}

void UIManager::Button_WatchReviveAd() {
    // One ad at a time: further presses are ignored until OnReviveAdComplete clears the flag.
    if (_watchingAd) return;
    // Without a ready ad the button only takes itself away and replay is the way on.
    _revivePanel.SetReviveButtonEnabled(false);
    if (!VeltoMob::IsRewardedVdieoAdAvailable(0)) return;
    // Set before the ad is requested, so that a callback arriving during the call would still find
    // it set and leave it cleared.
    _watchingAd = true;
    VeltoMob::ShowRewardedVideoAd(0, [this](bool success) { OnReviveAdComplete(success); });
}

// Ends the revive offer either way: a finished ad accepts the revive, a failed one refuses it just
// as the replay button does, and the panel closes in both cases.
void UIManager::OnReviveAdComplete(bool success) {
    _watchingAd = false;
    if (success) {
        AdsHelper::Instance().MarkRewardedVideoAdShown();
        if (GameManager::instance) GameManager::instance->AcceptRevive();
    } else if (GameManager::instance) {
        GameManager::instance->RefuseRevive();
    }
    _revivePanel.Hide();
}

void UIManager::Button_Replay() {
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, GameOptions::UI_BUTTON_PITCH);
    if (GameManager::instance) GameManager::instance->RefuseRevive();
    _revivePanel.Hide();
}

void UIManager::Button_OpenSkinPage() {
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, GameOptions::UI_BUTTON_PITCH);
    // Returns before the HUD is touched, so a missing page cannot leave the screen without either.
    if (!skinPage || !skinPage->canvasGroup) return;
    // The HUD stays under the page while it fades in, so the screen never shows the bare world.
    engine::GameObject* hud = gameUI;
    engine::CanvasGroupExtensions::ShowFadeIn(skinPage->canvasGroup, PANEL_FADE_DURATION, 0.0f, [hud] {
        if (hud) hud->SetActive(false);
    });
}

void UIManager::Button_CloseSkinPage() {
    if (AudioHub::instance) AudioHub::instance->PlaySound(SoundEffectType::Button, GameOptions::UI_BUTTON_PITCH);
    // The HUD returns before the fade starts, so it is already there beneath the page as that
    // turns transparent.
    if (gameUI) gameUI->SetActive(true);
    if (skinPage && skinPage->canvasGroup)
        engine::CanvasGroupExtensions::HideFadeOut(skinPage->canvasGroup, PANEL_FADE_DURATION);
    // Runs on each close, even without a page, and does not wait for the fade-out.
    if (GameManager::instance) GameManager::instance->CheckSkinChange();
}

bool UIManager::IsPointerOverUI(engine::Vector2 pointer) const {
    // Lays out first so the point is tested against current positions, not those of an earlier
    // layout.
    engine::Canvas::LayoutAll();
    return engine::Canvas::Raycast(pointer) != nullptr;
}
