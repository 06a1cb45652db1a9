// Button clicks: a press of any of the game's buttons clicks on the interface voice, a button's
// own sound replaces the default click, a scene without an interface voice stays silent, and a
// click sound that went away is not played.
#include <gtest/gtest.h>

#include <vector>

#include "content/GameScene.h"
#include "content/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "presentation/SoundEffectPlayer.h"
#include "presentation/UIButtonSound.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "ui/UISkinPage.h"
#include "ui/UIManager.h"

namespace {

using Velto::Audio::SoundEffectPlayer;
using Velto::Audio::UIButtonSound;

const engine::AudioClip& Click() { return SoundClips::Shared().ButtonClick(); }
const engine::AudioClip& Pop() { return *SoundClips::Shared().Sound(SoundEffectType::Pop).front(); }

class UIButtonSoundTest : public GameSceneFixture {
protected:
    SoundEffectPlayer* MakePlayer() {
        engine::GameObject* object = engine::GameObject::Create("Interface sounds");
        object->AddComponent<engine::AudioSource>();
        return object->AddComponent<SoundEffectPlayer>(&Click());
    }
    UIButtonSound* MakeButton(engine::UIClickEvent& click, const engine::AudioClip* overrideSound) {
        return engine::GameObject::Create("Button")->AddComponent<UIButtonSound>(&click, overrideSound);
    }
};

TEST_F(UIButtonSoundTest, AClickPlaysTheButtonsOwnSoundOrElseTheDefaultClick) {
    SoundEffectPlayer* player = MakePlayer();
    engine::UIClickEvent plain;
    engine::UIClickEvent popping;
    MakeButton(plain, nullptr);
    MakeButton(popping, &Pop());
    engine::AudioSource& voice = *player->audioSource();

    plain.Invoke();
    EXPECT_EQ(voice.LastPlayedClip(), &Click());
    popping.Invoke();
    EXPECT_EQ(voice.LastPlayedClip(), &Pop());
    plain.Invoke();
    EXPECT_EQ(voice.LastPlayedClip(), &Click()) << "an override belongs to its own button only";
    EXPECT_EQ(voice.PlayCount(), 3);
}

TEST_F(UIButtonSoundTest, WithoutAnInterfaceVoiceAClickIsSilentAndLogsNothing) {
    ASSERT_EQ(SoundEffectPlayer::Instance(), nullptr);
    engine::UIClickEvent click;
    MakeButton(click, &Pop());
    engine::ScopedLogCapture log;
    click.Invoke();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(UIButtonSoundTest, AClickSoundThatWasDestroyedNoLongerPlaysWhileTheButtonClicksOn) {
    SoundEffectPlayer* player = MakePlayer();
    engine::UIClickEvent click;
    int clicks = 0;
    click.AddListener([&clicks] { ++clicks; });
    UIButtonSound* sound = MakeButton(click, nullptr);
    engine::Destroy(sound->gameObject);
    Frames(1);
    click.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player->audioSource()->PlayCount(), 0);
}

TEST(UIClickEventTest, AListenerThatJoinsDuringAClickHearsTheNextOneAndTheRunningOneCarriesOn) {
    engine::UIClickEvent click;
    std::vector<int> heard;
    click.AddListener([&click, &heard] {
        heard.push_back(1);
        if (click.ListenerCount() == 1) click.AddListener([&heard] { heard.push_back(2); });
        heard.push_back(3); // after the list has grown under it
    });
    click.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    click.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 1, 3, 2}));
}

// The game's own buttons, pressed with the pointer as a player does.
class GameButtonClickTest : public GameWorldFixture {
protected:
    GameButtonClickTest() : GameWorldFixture([](PlayerData& progress) { progress.coins = 1000; }) {
        scene.gameManager->RestartLevel(1);
    }
    UIManager& UI() { return *scene.uiManager; }
    int Clicks() const { return SoundEffectPlayer::Instance()->audioSource()->PlayCount(); }
    static engine::Vector2 CenterOf(const engine::Transform* element) {
        engine::Canvas::LayoutAll();
        return element->gameObject->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
};

TEST_F(GameButtonClickTest, EveryButtonOfTheGameClicksWhenPressedAndOnlyThen) {
    ASSERT_NE(SoundEffectPlayer::Instance(), nullptr);
    UI().ShowCenterPanel();
    Advance(0.3); // the panel's fade-in
    Tap({5.0f, 5.0f});
    EXPECT_EQ(Clicks(), 0) << "a tap beside every button";

    Tap(UI().AttackUpgradeButtonRect().Center());
    EXPECT_EQ(Clicks(), 1);
    Tap(UI().DefenseUpgradeButtonRect().Center());
    EXPECT_EQ(Clicks(), 2);
    UI().HideCenterPanel();

    scene.gameManager->EnemyKnocksPlayerDown({0.0f, 0.0f, 1.0f});
    Advance(3.0); // the knock-down's slow motion stretches the wait for the panel
    ASSERT_TRUE(UI().IsRevivePanelShown());
    Tap(UI().RevivePanel().ReviveButtonRect().Center());
    EXPECT_EQ(Clicks(), 3);
    Advance(2.5); // the replay button fades in
    Tap(UI().RevivePanel().ReplayButtonRect().Center());
    EXPECT_EQ(Clicks(), 4);
    Advance(2.0); // the game over and the next start

    // The skin page's button in the HUD and its close button on the page.
    Tap(CenterOf(UI().gameUI->transform->Find("SkinButton")));
    EXPECT_EQ(Clicks(), 5);
    Advance(0.3);
    Tap(CenterOf(UI().skinPage->transform->Find("CloseButton")));
    EXPECT_EQ(Clicks(), 6);
    Advance(0.3);
    // The settings button, then the full-screen button that closes the open panel.
    Tap(CenterOf(UI().gameUI->transform->Find("SettingsButton")));
    EXPECT_EQ(Clicks(), 7);
    Advance(0.3);
    Tap(ScreenCenter());
    EXPECT_EQ(Clicks(), 8);
    EXPECT_EQ(SoundEffectPlayer::Instance()->audioSource()->LastPlayedClip(), &Click());
}

} // namespace
