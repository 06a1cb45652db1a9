// The game's sounds: a voice per sound type with its synthesised clips, pitch levels and the pitch
// left on a source, random pitches drawn once from the game-wide generator, shuffled clips, and
// restarts that cut a sound off. They play on the sound output that mixes to nowhere, so what
// plays can be asked of the output itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <set>
#include <thread>

#include "content/SoundClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "presentation/AudioHub.h"
#include "presentation/AudioSourceControl.h"
#include "presentation/SoundEffectPlayer.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// Gives the tests a hub with the shared clips attached, and skips them where there is no sound
// output.
class SoundTest : public GameSceneFixture {
protected:
    // The clips are attached before SetUp opens the device, so the hub is complete by the time a
    // test body runs.
    SoundTest() {
        hub = engine::GameObject::Create("Audio")->AddComponent<AudioHub>();
        SoundClips::Shared().Attach(*hub);
    }

    void SetUp() override {
        // The skip belongs in SetUp: gtest then leaves the test body out, so a machine without
        // sound output reports these tests as skipped and not as failed.
        if (!engine::AudioDevice::Open()) GTEST_SKIP() << "no sound output could be opened";
    }

    // The enum value is the index into the hub's controls. Attack sounds have their own array,
    // attackControls, and can't be looked up here.
    engine::AudioSource& SourceOf(SoundEffectType type) {
        return *hub->controls[static_cast<std::size_t>(type)]->Source();
    }

    AudioHub* hub = nullptr;
};

// A plain test without the fixture, because it reads only samples and names and needs no open
// sound output.
TEST(SoundClipsTest, EveryClipIsTheSameSoundOnEveryRun) {
    // Fingerprints (FNV-1a over the 16-bit samples) of the clips as they were first synthesised
    // in one pass on the main thread: making them elsewhere or faster must not change a sample.
    struct Golden {
        const char* name;
        int sampleCount;
        std::uint64_t fingerprint;
    };
    // The order matters, because clips are matched to rows by position: sound types in enum order,
    // then attack types in enum order, then the music. LevelComplete takes three rows for its
    // three clips. A clip added to a type needs its row at the same place, or all rows after it
    // are compared with the wrong clip.
    const Golden goldens[] = {
        {"BattleCry", 19845, 0x91fcb4ac1600b07bull},      {"Click", 2205, 0xeb218d7247925bc0ull},
        {"Coin", 18522, 0x53a5d45c830ea552ull},           {"EnemyDefeat", 13230, 0x26727e4eff448175ull},
        {"LevelComplete1", 51156, 0x826952c97ab1574aull}, {"LevelComplete2", 51156, 0x499390605de0cd0eull},
        {"LevelComplete3", 51156, 0x118a0e51364a7323ull}, {"PerfectDing", 26460, 0xe9320470821c3464ull},
        {"Pop", 3969, 0x28e5f72656eb9590ull},             {"Slash", 7938, 0x021411091c6699a1ull},
        {"Drop", 8820, 0x6b49c611d1534a3dull},            {"ReflectDing", 17640, 0x0619266cdd845ac0ull},
        {"HeavyHit", 13230, 0x50376ec2d30e2e81ull},       {"PlayerDown", 42336, 0xdbd6bc5e985d01feull},
        {"Whoosh", 17640, 0x87465ce74eb39222ull},         {"Impact", 11025, 0x85c24c173241852bull},
        {"Spark", 8820, 0xbe3528018683b7ddull},           {"SmallExplosion", 19845, 0xd6728abeaddb79c4ull},
        {"MediumExplosion", 33075, 0xdc66852cf52d6c7aull}, {"BigExplosion", 52920, 0x011399c541cb25faull},
        {"EnergyExplosion", 35280, 0x925a9c27ac752319ull}, {"Thunder", 70560, 0xa5a2dadd19c77457ull},
        {"Music", 705600, 0x0b0778f9af33be9cull},
    };
    const SoundClips& clips = SoundClips::Shared();
    std::vector<const engine::AudioClip*> all;
    for (std::size_t i = 0; i < AudioHub::SOUND_TYPE_COUNT; ++i)
        for (const engine::AudioClip* clip : clips.Sound(static_cast<SoundEffectType>(i))) all.push_back(clip);
    for (std::size_t i = 0; i < AudioHub::ATTACK_SOUND_TYPE_COUNT; ++i)
        for (const engine::AudioClip* clip : clips.AttackSound(static_cast<AttackSoundEffectType>(i))) all.push_back(clip);
    all.push_back(&clips.Music()); // the button click is the Button type's clip
    // Fatal, because the loop below indexes both lists with the same i and would run past the end
    // of the shorter one.
    ASSERT_EQ(all.size(), std::size(goldens));
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::uint64_t fingerprint = 1469598103934665603ull;
        // The cast to 16 unsigned bits stops sign extension: a sample of -1 enters as 0xFFFF and
        // not as 64 set bits. The product wraps modulo 2^64, which is well defined for unsigned
        // types, so the result is the same on any platform.
        for (std::int16_t sample : all[i]->Samples()) fingerprint = (fingerprint ^ static_cast<std::uint16_t>(sample)) * 1099511628211ull;
        EXPECT_EQ(all[i]->Name(), goldens[i].name);
        EXPECT_EQ(all[i]->SampleCount(), goldens[i].sampleCount) << goldens[i].name;
        EXPECT_EQ(fingerprint, goldens[i].fingerprint) << goldens[i].name;
    }
}

TEST_F(SoundTest, EveryTypeHasShortAudibleClipsAndSynthesisLeavesTheGeneratorAlone) {
    // A known seed, with the whole state compared afterwards, so that a single draw made while
    // fetching the clips would show.
    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::GetState();
    const SoundClips& clips = SoundClips::Shared();
    EXPECT_EQ(engine::Random::GetState(), before);

    // Holds pointers, so a clip reached through two types counts once. The count at the end relies
    // on this.
    std::set<const engine::AudioClip*> all;
    // The lambda returns void, so ASSERT can be used in it. A failed ASSERT leaves only the
    // lambda, and the remaining types are still checked.
    auto check = [&all](const std::vector<const engine::AudioClip*>& list, const char* what, int index) {
        ASSERT_FALSE(list.empty()) << what << " " << index;
        for (const engine::AudioClip* clip : list) {
            all.insert(clip);
            EXPECT_NE(clip->BufferId(), 0u) << clip->Name();
            EXPECT_LT(clip->Length(), 2.0f) << clip->Name();
            int peak = 0;
            // Widened to int before taking the magnitude, since 32768 does not fit in 16 bits. A
            // sample of -32768 gives a peak of 32768 and fails the upper limit as it should.
            for (std::int16_t sample : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
            EXPECT_GT(peak, 3000) << clip->Name() << " is nearly silent";
            // A peak at full scale is taken as a sign that the wave was cut off, so the loudest
            // sample must stay below 32767.
            EXPECT_LT(peak, 32767) << clip->Name() << " clips";
        }
    };
    for (int i = 0; i < AudioHub::SOUND_TYPE_COUNT; ++i) check(clips.Sound(static_cast<SoundEffectType>(i)), "sound", i);
    for (int i = 0; i < AudioHub::ATTACK_SOUND_TYPE_COUNT; ++i)
        check(clips.AttackSound(static_cast<AttackSoundEffectType>(i)), "attack sound", i);
    EXPECT_EQ(clips.Sound(SoundEffectType::LevelComplete).size(), 3u);
    // The button type reuses the click; every other clip is its own.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(AudioHub::SOUND_TYPE_COUNT + AudioHub::ATTACK_SOUND_TYPE_COUNT + 2));
    EXPECT_GT(clips.Music().Length(), 8.0f);
}

/// Root mean square of a stretch of samples, in full-scale units (0..1).
double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    // The sum is a double and the first factor is cast, so long clips can't overflow it. The
    // caller must keep from + count within the samples and count above zero, as a count of zero
    // would divide zero by zero.
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // Dividing by 32768 maps the largest magnitude a 16-bit sample can have to exactly 1.
    return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

/// The loudest tenth of a second of a clip: how loud it bursts out when it plays.
double BurstRms(const engine::AudioClip& clip) {
    // A tenth of a second in samples: at a rate of 44100 it would be 4410.
    const std::size_t window = static_cast<std::size_t>(clip.SampleRate() / 10);
    const std::vector<std::int16_t>& samples = clip.Samples();
    // A clip shorter than the window is averaged over its own length, so a short click is not made
    // to look quieter by silence that isn't in it.
    if (samples.size() <= window) return Rms(samples, 0, samples.size());
    double loudest = 0.0;
    // Windows overlap by three quarters, so a burst that straddles two of them is still caught
    // almost whole. The step must not be zero or the loop would never end, which needs a sample
    // rate of at least 40. Up to a step of samples at the very end can fall outside the last
    // window.
    for (std::size_t from = 0; from + window <= samples.size(); from += window / 4)
        loudest = std::max(loudest, Rms(samples, from, window));
    return loudest;
}

// The music is a bed under the fight: heard clearly on small speakers, yet under the blows, coins
// and defeats that tell the player what happened. Measured as the voices play them: each clip at
// its source's volume, the music as the loop's level and the effects as their bursts. In play
// the effects overlap, so what a player hears stands some 2 dB further over the music than here.
TEST_F(SoundTest, TheMusicBedSitsAFewDecibelsUnderTheEffectsOfAFight) {
    const SoundClips& clips = SoundClips::Shared();
    // The music plays steadily, so its level is taken over the whole loop and not from its loudest
    // window.
    const double music = Rms(clips.Music().Samples(), 0, clips.Music().Samples().size()) * SoundClips::MUSIC_VOLUME;
    // Bursts are averaged as power, not as amplitude. Two bursts of 0.1 and 0.3 have a mean power
    // of 0.05, which is a level of about 0.22, so loud effects weigh more than in a plain mean of
    // 0.2.
    double power = 0.0;
    int heard = 0;
    auto add = [&](const engine::AudioClip& clip, const engine::AudioSource& source) {
        const double burst = BurstRms(clip) * source.Volume();
        power += burst * burst;
        ++heard;
    };
    for (SoundEffectType type : {SoundEffectType::Coin, SoundEffectType::EnemyDefeat, SoundEffectType::Slash,
                                 SoundEffectType::HeavyHit})
        add(*clips.Sound(type).front(), SourceOf(type));
    // Attack sounds sit on their own controls, so their sources are looked up directly and not
    // through SourceOf.
    for (AttackSoundEffectType type : {AttackSoundEffectType::Impact, AttackSoundEffectType::MediumExplosion}) {
        const auto index = static_cast<std::size_t>(type);
        add(*clips.AttackSound(type).front(), *hub->attackControls[index]->Source());
    }
    const double effects = std::sqrt(power / heard);
    // Decibels of an amplitude ratio, positive when the effects are louder. The limits of 3 and 10
    // dB mean effects about 1.4 to 3.2 times as strong as the music.
    const double under = 20.0 * std::log10(effects / music);
    EXPECT_GE(under, 3.0) << "the music would cover the effects: " << under << " dB under them";
    EXPECT_LE(under, 10.0) << "the music would be barely heard: " << under << " dB under the effects";
}

// A sound type, the level it is played at, and the pitch its source must then have.
struct PitchCase {
    SoundEffectType type;
    int level;
    float pitch;
};

// The base is 1.06 and the level its exponent: level 0 gives 1, level -5 gives 1 / 1.06^5 =
// 0.7473, and level 10 gives 1.7908. Negative levels therefore lower the pitch without ever
// reaching zero.
TEST_F(SoundTest, PitchLevelsPlayAtPowersOfTheBasePitch) {
    const PitchCase cases[] = {
        {SoundEffectType::Coin, 0, 1.0f},
        {SoundEffectType::Slash, -5, 0.7473f},
        {SoundEffectType::Button, 10, 1.7908f},
        {SoundEffectType::HeavyHit, 1, 1.06f},
    };
    for (const PitchCase& c : cases) {
        hub->PlaySound(c.type, c.level);
        engine::AudioSource& source = SourceOf(c.type);
        EXPECT_NEAR(source.Pitch(), c.pitch, 1e-4f) << "level " << c.level;
        EXPECT_TRUE(source.IsPlaying()) << "level " << c.level;
    }
}

// Level 3 sets the pitch to 1.06^3 = 1.191016. The second play names no level and must leave that
// value alone rather than go back to 1.
TEST_F(SoundTest, APlainPlayKeepsThePitchLeftOnTheSourceAndRestartsTheSound) {
    hub->PlaySound(SoundEffectType::Coin, 3);
    hub->PlaySound(SoundEffectType::Coin);
    engine::AudioSource& coin = SourceOf(SoundEffectType::Coin);
    EXPECT_NEAR(coin.Pitch(), 1.191016f, 1e-4f);
    // Both plays are counted, even though the second ended the first. PlayCount tells how often a
    // sound was started, SoundingVoices how many are heard now.
    EXPECT_EQ(coin.PlayCount(), 2);
    // The second play cut the first off: one coin sound is heard, not two.
    EXPECT_EQ(coin.SoundingVoices(), 1);
    // The hub's own record must agree with the source, although the latest request carried no
    // pitch.
    EXPECT_NEAR(hub->SoundRequests(SoundEffectType::Coin).pitch, 1.191016f, 1e-4f);
}

TEST_F(SoundTest, ARandomPitchIsOneDrawInItsRangeAndStaysOnTheSource) {
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        // The draw is made here first, the state after it is kept, and the generator is wound
        // back. The hub then draws from the same point. An equal pitch proves the range, and an
        // equal end state proves that exactly one number was drawn.
        engine::Random::State state = engine::Random::GetState();
        const float expected = engine::Random::Range(AudioSourceControl::MIN_PITCH, AudioSourceControl::MAX_PITCH);
        const engine::Random::State after = engine::Random::GetState();
        engine::Random::SetState(state);

        hub->PlaySoundWithRandomPitch(SoundEffectType::Drop);
        EXPECT_EQ(engine::Random::GetState(), after);
        EXPECT_FLOAT_EQ(SourceOf(SoundEffectType::Drop).Pitch(), expected);
        // Literal limits, so that a change to MIN_PITCH or MAX_PITCH is noticed. The expected
        // value alone would follow such a change.
        EXPECT_GE(expected, 0.8f);
        EXPECT_LE(expected, 1.2f);
    }
    hub->PlayAttackSoundWithRandomPitch(AttackSoundEffectType::Whoosh);
    // Copied before the next play overwrites the pitch on the same source.
    const float whoosh = hub->attackControls[0]->Source()->Pitch();
    // Level 0 is an explicit pitch of 1, so it clears the random one. A play without a level would
    // have kept it.
    hub->PlayAttackSound(AttackSoundEffectType::Whoosh, 0);
    EXPECT_FLOAT_EQ(hub->attackControls[0]->Source()->Pitch(), 1.0f);
    EXPECT_TRUE(whoosh >= 0.8f && whoosh <= 1.2f);
}

TEST_F(SoundTest, RandomClipsDealEveryClipBeforeAnyRepeats) {
    const auto& jingles = SoundClips::Shared().Sound(SoundEffectType::LevelComplete);
    for (int seed : {1, 2, 3, 40}) {
        engine::Random::InitState(seed);
        // A new hub for each seed, so no half-dealt round is carried over and the order depends on
        // this seed alone.
        AudioHub* fresh = engine::GameObject::Create("Audio")->AddComponent<AudioHub>();
        SoundClips::Shared().Attach(*fresh);
        engine::AudioSource& source = *fresh->controls[static_cast<std::size_t>(SoundEffectType::LevelComplete)]->Source();
        // Two rounds, so the reshuffle after the last clip is covered as well as the first deal.
        for (int cycle = 0; cycle < 2; ++cycle) {
            std::set<const engine::AudioClip*> dealt;
            for (int i = 0; i < 3; ++i) {
                fresh->PlayRandomSound(SoundEffectType::LevelComplete);
                // Read straight after the play, as the next one replaces it. A repeat within a
                // round would leave only two clips in the set and fail the comparison below.
                dealt.insert(source.LastPlayedClip());
                EXPECT_TRUE(source.IsPlaying());
            }
            EXPECT_EQ(dealt, std::set<const engine::AudioClip*>(jingles.begin(), jingles.end())) << "seed " << seed;
        }
    }
}

TEST_F(SoundTest, ASourceRefusesAPitchThatIsNotAboveZero) {
    engine::AudioSource& coin = SourceOf(SoundEffectType::Coin);
    // A pitch other than the usual 1, so that keeping the old value can be told from falling back
    // to a default.
    coin.SetPitch(1.5f);
    // NaN is in the list because any comparison with it is false: a check written as "pitch <= 0"
    // would let it through.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        // A new capture for each value, so each refusal must log its own message.
        engine::ScopedLogCapture log;
        coin.SetPitch(bad);
        EXPECT_TRUE(log.Contains("pitch")) << bad;
        EXPECT_FLOAT_EQ(coin.Pitch(), 1.5f);
    }
}

TEST_F(SoundTest, OneShotsSoundTogetherOnTopOfTheMainVoice) {
    engine::AudioSource& hit = SourceOf(SoundEffectType::HeavyHit);
    hit.Play();
    hit.PlayOneShot(SoundClips::Shared().ButtonClick());
    hit.PlayOneShot(SoundClips::Shared().ButtonClick());
    // The main voice and two one-shots. Playing the same clip twice must add a second voice, not
    // restart the first.
    EXPECT_EQ(hit.SoundingVoices(), 3);
    // One-shots count as the last played clip too, though the main voice is still sounding.
    EXPECT_EQ(hit.LastPlayedClip(), &SoundClips::Shared().ButtonClick());
    hit.Stop();
    EXPECT_FALSE(hit.IsPlaying());
}

TEST_F(SoundTest, DeactivatingAVoiceSilencesIt) {
    hub->PlaySound(SoundEffectType::Pop);
    ASSERT_TRUE(SourceOf(SoundEffectType::Pop).IsPlaying());
    // The object is switched off while its sound is playing. The ASSERT before it makes sure there
    // was something to silence.
    hub->controls[static_cast<std::size_t>(SoundEffectType::Pop)]->gameObject->SetActive(false);
    EXPECT_EQ(SourceOf(SoundEffectType::Pop).SoundingVoices(), 0);
}

TEST_F(SoundTest, UnderTheGlobalPauseASoundWaitsAtItsStartUntilThePauseIsLifted) {
    // The pause is global to the device and not part of the hub, so the test has to lift it again
    // before it ends. The checks in between are EXPECT, so a failure can't leave the pause on.
    engine::AudioDevice::SetPaused(true);
    hub->PlaySound(SoundEffectType::PerfectDing);
    // Long enough for the output to have mixed a good part of the clip, were it not paused.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    engine::AudioSource& ding = SourceOf(SoundEffectType::PerfectDing);
    // A waiting sound counts as playing although its time stands at zero. Code that waits for a
    // sound to end must not take the pause for the end.
    EXPECT_TRUE(ding.IsPlaying());
    EXPECT_FLOAT_EQ(ding.PlaybackTime(), 0.0f);
    engine::AudioDevice::SetPaused(false);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    EXPECT_TRUE(ding.IsPlaying());
}

TEST_F(SoundTest, TheInterfaceVoicePlaysAButtonsOwnSoundOrTheDefaultClickAndStaysAlone) {
    using Velto::Audio::SoundEffectPlayer;
    const engine::AudioClip& click = SoundClips::Shared().ButtonClick();
    const engine::AudioClip& pop = *SoundClips::Shared().Sound(SoundEffectType::Pop).front();
    // Builds an interface voice with its own source. The click passed to the player is the default
    // for buttons that bring no sound.
    auto make = [&click] {
        engine::GameObject* object = engine::GameObject::Create("Interface sounds");
        object->AddComponent<engine::AudioSource>();
        return object->AddComponent<SoundEffectPlayer>(&click);
    };
    SoundEffectPlayer* player = make();
    // A second voice in the same scene. The first must stay the instance, which is checked after a
    // frame has run.
    make();
    Frames(1);
    ASSERT_EQ(SoundEffectPlayer::Instance(), player);

    // Null means that the button has no sound of its own, and selects the default click.
    player->PlayButtonSound(nullptr);
    EXPECT_EQ(player->audioSource()->LastPlayedClip(), &click);
    player->PlayButtonSound(&pop);
    EXPECT_EQ(player->audioSource()->LastPlayedClip(), &pop);
    // Button sounds share one voice, so the pop has cut the click off. The one-shot below is added
    // on top of it and makes two.
    EXPECT_EQ(player->audioSource()->SoundingVoices(), 1);
    player->PlayOneShotSound(&click);
    EXPECT_EQ(player->audioSource()->SoundingVoices(), 2);
    player->Stop();
    EXPECT_FALSE(player->audioSource()->IsPlaying());
    // Once the first voice is gone the instance is null: the second one made above does not step
    // in.
    engine::Destroy(player->gameObject);
    Frames(1);
    EXPECT_EQ(SoundEffectPlayer::Instance(), nullptr);
}

} // namespace
