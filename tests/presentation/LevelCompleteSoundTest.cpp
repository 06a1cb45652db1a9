// The level-complete jingle is a random pick among its clips: a run's first three wins (the last
// enemy falling, the reward game's end, the next level's last enemy) play three different clips,
// at the pitch left on the voice rather than a random one.
#include <gtest/gtest.h>

#include <set>

#include "content/GameScene.h"
#include "content/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "presentation/AudioHub.h"
#include "presentation/AudioSourceControl.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"

namespace {

class LevelCompleteSoundTest : public GameWorldFixture {};

TEST_F(LevelCompleteSoundTest, TheFirstThreeWinsOfARunPlayThreeDifferentJingles) {
    GameManager& game = *scene.gameManager;
    engine::AudioSource& voice =
        *scene.audioHub->controls[static_cast<std::size_t>(SoundEffectType::LevelComplete)]->Source();
    const auto& jingles = SoundClips::Shared().Sound(SoundEffectType::LevelComplete);
    ASSERT_EQ(jingles.size(), 3u);

    std::set<const engine::AudioClip*> played;
    game.RestartLevel(1);
    game.LevelCompleted();
    played.insert(voice.LastPlayedClip());
    game.RewardGameEnded();
    played.insert(voice.LastPlayedClip());
    ASSERT_EQ(game.levelInfo.level, 2);
    game.LevelCompleted();
    played.insert(voice.LastPlayedClip());

    EXPECT_EQ(voice.PlayCount(), 3);
    EXPECT_EQ(played, std::set<const engine::AudioClip*>(jingles.begin(), jingles.end()));
    EXPECT_FLOAT_EQ(voice.Pitch(), 1.0f);
}

} // namespace
