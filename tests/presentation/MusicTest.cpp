// The background music: the start delay, the fade from below silence up to the source's own
// volume, looping a first music when the scene starts, and one player per game.
#include <vector>

#include "content/SoundClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "presentation/MusicPlayer.h"
#include "tests/support/GameSceneFixture.h"

using Velto::Audio::MusicPlayer;

namespace {

class MusicTest : public GameSceneFixture {
protected:
    void SetUp() override {
        if (!engine::AudioDevice::Open()) GTEST_SKIP() << "no sound output could be opened";
    }

    MusicPlayer* MakePlayer(bool playOnStart, float volume = 0.8f) {
        engine::GameObject* object = engine::GameObject::Create("Music");
        engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
        source->SetVolume(volume);
        return object->AddComponent<MusicPlayer>(std::vector<const engine::AudioClip*>{&music}, 0.5f, 2.0f, playOnStart);
    }

    const engine::AudioClip& music = SoundClips::Shared().Music();
};

TEST_F(MusicTest, AFadeInWaitsForTheDelayStaysSilentBelowZeroThenRisesToTheSourceVolume) {
    MusicPlayer* player = MakePlayer(false);
    Frames(1);
    engine::AudioSource& source = *player->audioSource();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Loop());

    player->PlayMusic(&music, true, true);
    const float startedAt = engine::Time::RealTime();
    float previous = 0.0f;
    float startedPlaying = -1.0f;
    float lastSilent = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const float elapsed = engine::Time::RealTime() - startedAt;
        if (startedPlaying < 0.0f && source.IsPlaying()) startedPlaying = elapsed;
        if (source.Volume() == 0.0f) lastSilent = elapsed;
        EXPECT_GE(source.Volume(), previous) << "frame " << frame;
        previous = source.Volume();
    }
    EXPECT_NEAR(startedPlaying, 0.5f, 0.02f);
    // The fade level starts at -0.5 and closes a thirtieth of its gap each 60th of a second:
    // it passes 0 after about 0.2 s, then rises to full volume and snaps to it.
    EXPECT_GT(lastSilent, 0.15f);
    EXPECT_LT(lastSilent, 0.3f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(MusicTest, PlayOnStartLoopsTheFirstMusicAtPitchOneAndASecondPlayerRemovesItself) {
    MusicPlayer* player = MakePlayer(true);
    player->audioSource()->SetPitch(1.3f);
    Frames(1);
    EXPECT_EQ(MusicPlayer::Instance(), player);
    MakePlayer(true);
    Advance(0.6);
    engine::AudioSource& source = *player->audioSource();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.Clip(), &music);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f); // no fade asked for
    EXPECT_EQ(MusicPlayer::Instance(), player);

    player->StopMusic();
    EXPECT_FALSE(source.IsPlaying());
    engine::Destroy(player->gameObject);
    Frames(1);
    EXPECT_EQ(MusicPlayer::Instance(), nullptr);
}

} // namespace
