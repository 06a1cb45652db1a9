// The settings panel as the player works it with the pointer, and the stored sound and haptics
// settings taking effect at every start of the game: sound off pauses all audio output, haptics
// off (or a device without haptics) disables the haptics manager.
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <ostream>
#include <string>

#include "content/GameScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "game/AdsHelper.h"
#include "game/AppManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "ui/UISettingsPanel.h"

namespace {

// Starts the game through its app manager with chosen settings, then taps the settings panel and
// checks that the audio output, the haptics manager and the stored record agree. This backend
// takes the place of the device's haptics and counts the pulses that reach it. The game lives in
// s_game, which is rebuilt on each load of the registered scene. Anything that should act at the
// start, such as the stored flags or the device's support, therefore has to be set before
// StartGame; positions and panel references are valid for the current game.
class CountingBackend : public engine::HapticBackend {
public:
    bool IsSupported() const override { return supported; }
    void Vibrate(std::int64_t, int) override { ++pulses; }

    bool supported = true;
    int pulses = 0;
};

// The game as the app starts it (its app manager starts it in the first frame), built by a scene
// load so that a second start replaces the first as a new run of the app would.
std::optional<content::GameScene> s_game;

class SettingsPanelTest : public GameSceneFixture {
protected:
    // Brings the stored settings, the record and the ad services back to a known state before a
    // game exists. No game is built here: a test may still change the record or the device, and
    // then calls StartGame.
    SettingsPanelTest() {
        engine::Prefs::DeleteAll();
        PlayerData::CreateDefaultData();
        VeltoMob::Reset();
        AdsHelper::Instance().Reset();
        // The backend is a member of this fixture, so the pointer handed over is good only for the
        // fixture's lifetime.
        engine::Haptics::SetBackend(&device);
        // The lambda runs when the scene is loaded. emplace destroys a game already held before it
        // builds the new one, so two never exist side by side.
        engine::Scene::RegisterScene("SettingsPanelTestGame", [](engine::Scene&) {
            s_game.emplace(content::GameScene::StartMode::ByAppManager);
        });
    }
    // The body runs before the members and the base fixture are destroyed: the backend is detached
    // while the device still exists, and the game goes while the runtime it was built in is still
    // there. Left in s_game, it would outlive both.
    ~SettingsPanelTest() override {
        engine::Haptics::SetBackend(nullptr);
        s_game.reset();
    }

    /// Loads the game scene and lets its app manager start the game.
    void StartGame() {
        runtime.GetScene().LoadScene("SettingsPanelTestGame");
        Frames(2);
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // line.
        ASSERT_TRUE(s_game.has_value());
        // The player being set is taken as the sign that the app manager has started the game, not
        // just that the scene was built.
        ASSERT_NE(s_game->gameManager->player, nullptr) << "the game did not start";
    }
    /// What a new run of the app starts from: the output playing, the record read back from the
    /// stored settings.
    static void NewProcess() {
        // The pause is global state and would otherwise carry over from the game before.
        engine::AudioDevice::SetPaused(false);
        // The defaults wipe the record in memory first, so a changed flag seen after the load can
        // only have come from storage.
        PlayerData::CreateDefaultData();
        ASSERT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    }

    /// Down in one frame, up in the next, as a finger taps.
    void Tap(engine::Vector2 at) {
        script.Tap(at);
        Frames(2);
    }
    /// Opens the panel with the drawn settings button and waits for its slide to end.
    void OpenPanel() {
        // The settings button also closes an open panel, so this helper must be called while the
        // panel is away.
        Tap(SettingsButton());
        Advance(UISettingsPanel::SLIDE_DURATION);
        ASSERT_TRUE(Panel().IsShown());
    }

    // Looked up on each call because a second StartGame destroys the old panel; a reference kept
    // from before would dangle.
    UISettingsPanel& Panel() const { return *s_game->uiManager->settingsPanel; }
    /// Where an element of the HUD is drawn now, in screen pixels.
    static engine::UIScreenRect RectOf(const engine::Transform* element) {
        // Lays the canvases out first, so that the rectangle reflects the latest slide or change
        // of scale.
        engine::Canvas::LayoutAll();
        return element->gameObject->GetComponent<engine::RectTransform>()->WorldRect();
    }
    // The settings button is a sibling of the panel and is found through the parent. The help
    // button is a child and moves with the panel, so its position should be read after the slide.
    engine::Vector2 SettingsButton() const { return RectOf(Panel().transform->Parent()->Find("SettingsButton")).Center(); }
    engine::Vector2 HelpButton() const { return RectOf(Panel().transform->Find("SettingsHelpButton")).Center(); }
    engine::Vector2 AudioButton() const { return RectOf(Panel().audioButton->transform).Center(); }
    engine::Vector2 VibrationButton() const { return RectOf(Panel().vibrationButton->transform).Center(); }
    engine::Vector2 HelpCard() const { return RectOf(Panel().helpPanel->transform).Center(); }
    // Counts include the click that opened the panel, so tests note the count first and compare
    // against it.
    const AudioHub::Requests& ButtonSound() const {
        return s_game->audioHub->SoundRequests(SoundEffectType::Button);
    }

    CountingBackend device;
};

// One combination of stored flags and device support to start the game with.
struct StoredSettings {
    const char* name;
    bool audioEnabled;
    bool vibrationEnabled;
    bool hapticSupported;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const StoredSettings& c, std::ostream* os) { *os << c.name; }

class StoredSettingsTest : public SettingsPanelTest, public ::testing::WithParamInterface<StoredSettings> {};

TEST_P(StoredSettingsTest, TakeEffectWhenTheGameStarts) {
    const StoredSettings& c = GetParam();
    // Device and record are set up ahead of the start, which is the moment they are read.
    device.supported = c.hapticSupported;
    PlayerData::Instance().audioEnabled = c.audioEnabled;
    PlayerData::Instance().vibrationEnabled = c.vibrationEnabled;
    StartGame();

    EXPECT_EQ(engine::AudioDevice::IsPaused(), !c.audioEnabled);
    EXPECT_EQ(Panel().IsAudioOn(), c.audioEnabled);
    // Both the device and the stored flag have to allow haptics. In the last case the flag is true
    // but support is false, so the manager is off and the request below gives 0 pulses.
    const bool haptics = c.hapticSupported && c.vibrationEnabled;
    EXPECT_EQ(s_game->hapticManager->Enabled(), haptics);
    EXPECT_EQ(Panel().IsVibrationOn(), haptics);
    s_game->hapticManager->PlayHapticFeedback(HapticLevel::Medium);
    EXPECT_EQ(device.pulses, haptics ? 1 : 0);

    EXPECT_EQ(Panel().IsVibrationButtonShown(), c.hapticSupported);
    const UISettingsPanel& panel = Panel();
    // The resting offset depends on support alone: with haptics switched off but supported, the
    // button and the full offset remain.
    EXPECT_FLOAT_EQ(panel.OffsetX(), c.hapticSupported ? panel.fullOffsetX : panel.noVibrationOffsetX);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.IsActive()) << "away: not drawn, taking no presses";
    EXPECT_FALSE(panel.IsCloseButtonShown());
    // While away, the panel rests moveX to the right of its open position.
    EXPECT_FLOAT_EQ(panel.AnchoredX(), panel.OffsetX() + panel.moveX) << "hidden beyond the edge";
    EXPECT_FLOAT_EQ(panel.HelpScaleY(), 0.0f);
    EXPECT_FALSE(panel.IsHelpActive());
}

// Each of the first three cases changes at most one stored flag; the last keeps both flags on and
// takes away the support. The names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SettingsPanel, StoredSettingsTest,
    ::testing::Values(StoredSettings{"SoundAndHapticsOn", true, true, true},
                      StoredSettings{"SoundOff", false, true, true},
                      StoredSettings{"HapticsOff", true, false, true},
                      StoredSettings{"HapticsOnButNoDeviceSupportsThem", true, true, false}),
    [](const ::testing::TestParamInfo<StoredSettings>& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, TheSoundSwitchClicksFirstThenPausesOrResumesAllAudioAtOnce) {
    StartGame();
    OpenPanel();
    const int clicks = ButtonSound().count;
    // One position serves both taps, as the open panel does not move when a switch is pressed.
    const engine::Vector2 audio = AudioButton();

    Tap(audio);
    EXPECT_FALSE(PlayerData::Instance().audioEnabled);
    EXPECT_TRUE(engine::AudioDevice::IsPaused());
    EXPECT_FALSE(Panel().IsAudioOn());
    EXPECT_EQ(ButtonSound().count, clicks + 1);
    // UI_BUTTON_PITCH is used as an exponent on the base pitch, not as a factor.
    EXPECT_FLOAT_EQ(ButtonSound().pitch, std::pow(AudioHub::BASE_PITCH, GameOptions::UI_BUTTON_PITCH));
    EXPECT_FALSE(ButtonSound().underPause) << "the click goes out before the pause, so it is heard";

    Tap(audio);
    EXPECT_TRUE(PlayerData::Instance().audioEnabled);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    EXPECT_TRUE(Panel().IsAudioOn());
    EXPECT_EQ(ButtonSound().count, clicks + 2);
    EXPECT_TRUE(ButtonSound().underPause) << "switching sound on clicks first too";
    EXPECT_TRUE(Panel().IsShown()) << "the switches leave the panel open";
}

TEST_F(SettingsPanelTest, TheHapticsSwitchDisablesAndEnablesTheHapticsManager) {
    StartGame();
    OpenPanel();
    const engine::Vector2 vibration = VibrationButton();
    Tap(vibration);
    EXPECT_FALSE(PlayerData::Instance().vibrationEnabled);
    EXPECT_FALSE(s_game->hapticManager->Enabled());
    EXPECT_FALSE(Panel().IsVibrationOn());
    s_game->hapticManager->PlayHapticFeedback(HapticLevel::Heavy);
    // The device has counted since the fixture was built, so zero also means that neither opening
    // the panel nor the tap on the switch gave a pulse.
    EXPECT_EQ(device.pulses, 0);

    Tap(vibration);
    EXPECT_TRUE(PlayerData::Instance().vibrationEnabled);
    EXPECT_TRUE(s_game->hapticManager->Enabled());
    EXPECT_TRUE(Panel().IsVibrationOn());
}

TEST_F(SettingsPanelTest, WithoutHapticsThePanelIsShorterAndHasNoHapticsSwitch) {
    device.supported = false;
    StartGame();
    OpenPanel();
    UISettingsPanel& panel = Panel();
    EXPECT_FLOAT_EQ(panel.AnchoredX(), panel.noVibrationOffsetX);
    EXPECT_FALSE(panel.IsVibrationButtonShown());
    // Along the strip's row, from its left end to the screen's edge, only the sound switch and
    // the help button take presses.
    const engine::UIScreenRect strip = RectOf(panel.transform);
    // Walks along the middle of the strip in steps of 4 pixels, starting 1 pixel inside its left
    // end. An element is hit many times over, and the set keeps it once.
    const float y = strip.Center().y;
    std::set<const engine::UISelectable*> found;
    for (float x = strip.min.x + 1.0f; x < static_cast<float>(engine::Screen::Width()); x += 4.0f)
        if (const engine::UISelectable* selectable = engine::UIEventSystem::SelectableAt({x, y})) found.insert(selectable);
    const std::set<const engine::UISelectable*> expected{
        panel.audioButton, panel.transform->Find("SettingsHelpButton")->gameObject->GetComponent<engine::UISelectable>()};
    // Comparing whole sets fails on an extra press target as well as on a missing one.
    EXPECT_EQ(found, expected);
    Tap(HelpButton());
    EXPECT_TRUE(panel.IsHelpShown());
    EXPECT_TRUE(PlayerData::Instance().vibrationEnabled);
    EXPECT_FALSE(s_game->hapticManager->Enabled()) << "kept off whatever the stored flag says";
}

TEST_F(SettingsPanelTest, ThePanelSlidesInAndOutOnRealTimeAndClosingFoldsTheHelpCard) {
    StartGame();
    UISettingsPanel& panel = Panel();
    // The closed position, noted before anything moves, so that the end of the closing slide can
    // be compared with it.
    const float hidden = panel.OffsetX() + panel.moveX;
    // Slow motion must not stretch the interface.
    engine::Time::SetTimeScale(0.1f);

    Tap(SettingsButton());
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.IsActive());
    EXPECT_TRUE(panel.IsCloseButtonShown());
    EXPECT_TRUE(s_game->uiManager->IsPointerOverUI(ScreenCenter())) << "the close button covers the screen";
    Frames(1);
    // Three frames after the tap the panel must be between its two ends: it has left the hidden
    // position and has not yet reached the open one, which lies to the left.
    const float early = panel.AnchoredX();
    EXPECT_LT(early, hidden);
    EXPECT_GT(early, panel.OffsetX()) << "still on its way";
    // With the time scale at 0.1, a slide on game time would have covered about a tenth of its
    // duration here.
    Advance(UISettingsPanel::SLIDE_DURATION);
    EXPECT_FLOAT_EQ(panel.AnchoredX(), panel.OffsetX());
    EXPECT_LT(RectOf(panel.transform).max.x, static_cast<float>(engine::Screen::Width()) + 1.0f) << "on the screen";

    Tap(HelpButton());
    EXPECT_TRUE(panel.IsHelpShown());
    EXPECT_TRUE(panel.IsHelpActive());
    Advance(UISettingsPanel::HELP_DURATION);
    // The card unfolds by its vertical scale, from 0 when folded to 1 when open.
    EXPECT_FLOAT_EQ(panel.HelpScaleY(), 1.0f);
    // A press on the unfolded card closes nothing.
    Tap(HelpCard());
    EXPECT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.IsHelpShown());

    // Counted again after the tap on the card, so that the next click can be put down to the close
    // button.
    const int clicks = ButtonSound().count;
    Tap({ScreenCenter().x, ScreenCenter().y * 0.5f}); // the full-screen close button, below the card
    EXPECT_EQ(ButtonSound().count, clicks + 1);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.IsHelpShown()) << "closing the panel folds the card too";
    EXPECT_FALSE(panel.IsCloseButtonShown());
    // Shown and active part ways here: shown turns false at the press, while active lasts until
    // the slide has ended.
    EXPECT_TRUE(panel.IsActive()) << "sliding away";
    Advance(UISettingsPanel::SLIDE_DURATION);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(panel.IsHelpActive());
    EXPECT_FLOAT_EQ(panel.AnchoredX(), hidden);
    EXPECT_FLOAT_EQ(panel.HelpScaleY(), 0.0f);
    EXPECT_FALSE(s_game->uiManager->IsPointerOverUI(ScreenCenter())) << "the screen is the hero's again";

    // The same kind of tap that closed the panel now finds nothing, so no further click is
    // requested.
    Tap(ScreenCenter());
    EXPECT_EQ(ButtonSound().count, clicks + 1) << "no close button while the panel is away";

    // The settings button closes an open panel, its card with it.
    OpenPanel();
    Tap(HelpButton());
    // Pressed without waiting for the card to finish unfolding, so closing also has to work in the
    // middle of that movement.
    Tap(SettingsButton());
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.IsHelpShown());
    Advance(UISettingsPanel::SLIDE_DURATION);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(panel.IsHelpActive());
}

TEST_F(SettingsPanelTest, TheNextStartReappliesTheSavedSwitches) {
    StartGame();
    OpenPanel();
    Tap(AudioButton());
    Tap(VibrationButton());
    ASSERT_NE(AppManager::instance, nullptr);
    // Without this write the stored record would lack the two switches just pressed, and the load
    // below would not bring them back.
    AppManager::instance->OnApplicationFocus(false); // the progress record is written

    NewProcess();
    // Makes sure the output is playing before the second start, so the pause seen after it is the
    // work of that start.
    ASSERT_FALSE(engine::AudioDevice::IsPaused());
    StartGame();
    EXPECT_TRUE(engine::AudioDevice::IsPaused());
    // The device still supports haptics, so the manager is off because of the stored flag.
    EXPECT_FALSE(s_game->hapticManager->Enabled());
    EXPECT_FALSE(Panel().IsAudioOn());
    EXPECT_FALSE(Panel().IsVibrationOn());
    EXPECT_FALSE(Panel().IsShown()) << "every start begins with the panel away";
}

} // namespace
