// A run's sound mixed into a WAV file through SPINBRAWL_AUDIO=wave:FILE, as a user asks for it:
// the file holds the run's time to the sample however fast the frames go, each sound starts at the
// game time it was played, and the global pause is silence that keeps the file in time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

constexpr double FRAME = engine::Runtime::DEFAULT_FRAME_SECONDS;
constexpr int RATE = engine::AudioDevice::CAPTURE_SAMPLE_RATE;

std::vector<float> Tone(double hertz, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * RATE)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * hertz * static_cast<double>(i) / RATE));
    return samples;
}

enum class Act { PlayHigh, PlayLow, PlayLong, Pause, Resume };

struct Cue {
    double at; ///< game seconds
    Act act;
};

// The scene's game code: acts each cue in the first frame whose game time reaches it, and notes
// the game time it did so at.
class ScriptedSounds : public engine::Component {
public:
    ScriptedSounds(std::vector<Cue> cues, engine::AudioSource* source, const engine::AudioClip& high,
                   const engine::AudioClip& low, const engine::AudioClip& along)
        : _cues(std::move(cues)), _source(source), _high(high), _low(low), _long(along) {}

    std::vector<double> actedAt;

protected:
    void Update() override {
        while (actedAt.size() < _cues.size() && _cues[actedAt.size()].at <= engine::Time::GameTimeAsDouble() + 1e-9) {
            switch (_cues[actedAt.size()].act) {
            case Act::PlayHigh: _source->PlayOneShot(_high); break;
            case Act::PlayLow: _source->PlayOneShot(_low); break;
            case Act::PlayLong: _source->PlayOneShot(_long); break;
            case Act::Pause: engine::AudioDevice::SetPaused(true); break;
            case Act::Resume: engine::AudioDevice::SetPaused(false); break;
            }
            actedAt.push_back(engine::Time::GameTimeAsDouble());
        }
    }

private:
    std::vector<Cue> _cues;
    engine::AudioSource* _source;
    const engine::AudioClip& _high;
    const engine::AudioClip& _low;
    const engine::AudioClip& _long;
};

struct Wave {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> left; ///< the first channel
    std::int64_t frames = 0;
};

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Reads a PCM WAV the way a player would: the chunks its header lists, with the sizes it gives.
std::optional<Wave> ReadWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
    if (Le32(bytes, 4) != bytes.size() - 8) return std::nullopt;
    Wave wave;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wave.channels = static_cast<int>(Le32(bytes, at + 8) >> 16);
            wave.rate = static_cast<int>(Le32(bytes, at + 12));
            wave.bits = static_cast<int>(Le32(bytes, at + 20) >> 16);
        } else if (id == "data" && wave.channels > 0 && wave.bits == 16) {
            const std::size_t frameBytes = static_cast<std::size_t>(wave.channels) * 2;
            wave.frames = static_cast<std::int64_t>(size / frameBytes);
            for (std::size_t f = 0; f < size / frameBytes; ++f) {
                std::int16_t sample = 0;
                std::memcpy(&sample, bytes.data() + at + 8 + f * frameBytes, 2);
                wave.left.push_back(sample);
            }
        }
        at += 8 + size + (size & 1);
    }
    if (wave.rate == 0) return std::nullopt;
    return wave;
}

struct Sound {
    double start = 0;   ///< seconds into the file
    double length = 0;  ///< seconds
    double hertz = 0;   ///< from its zero crossings
};

// The stretches of the file that are not silent: loud samples less than 2 ms apart are one sound.
std::vector<Sound> SoundsIn(const Wave& wave) {
    constexpr int LOUD = 2000;
    const auto gap = static_cast<std::int64_t>(0.002 * wave.rate);
    std::vector<Sound> sounds;
    std::int64_t first = -1;
    std::int64_t last = -1;
    const auto finish = [&] {
        if (first < 0) return;
        int crossings = 0;
        for (std::int64_t i = first + 1; i <= last; ++i)
            crossings += (wave.left[static_cast<std::size_t>(i - 1)] < 0) != (wave.left[static_cast<std::size_t>(i)] < 0);
        const double length = static_cast<double>(last - first + 1) / wave.rate;
        sounds.push_back({static_cast<double>(first) / wave.rate, length, crossings / 2.0 / length});
    };
    for (std::int64_t i = 0; i < wave.frames; ++i) {
        if (std::abs(static_cast<int>(wave.left[static_cast<std::size_t>(i)])) < LOUD) continue;
        if (first >= 0 && i - last > gap) {
            finish();
            first = -1;
        }
        if (first < 0) first = i;
        last = i;
    }
    finish();
    return sounds;
}

class AudioCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* before = std::getenv("SPINBRAWL_AUDIO");
        if (before != nullptr) _before = before;
    }
    void TearDown() override {
        // Later tests get the output they would have had.
        if (_before)
            setenv("SPINBRAWL_AUDIO", _before->c_str(), 1);
        else
            unsetenv("SPINBRAWL_AUDIO");
        engine::AudioDevice::Reset();
    }

    std::optional<std::string> _before;
};

struct CaptureCase {
    const char* name;
    std::vector<Cue> cues;
    std::vector<Sound> heard; ///< start (as the cue's time), length and pitch of each sound in the file
};

TEST_F(AudioCaptureTest, TheFileHoldsTheRunsTimeWithEachSoundWhereTheGamePlayedIt) {
    const std::vector<CaptureCase> cases = {
        {"two tones", {{0.5, Act::PlayHigh}, {1.2, Act::PlayLow}}, {{0.5, 0.1, 1000}, {1.2, 0.15, 500}}},
        // The pause holds the tone where it is and the file gets silence meanwhile; the tone goes on
        // from there once the pause is lifted.
        {"a pause in a tone",
         {{0.5, Act::PlayLong}, {0.6, Act::Pause}, {1.0, Act::Resume}},
         {{0.5, 0.1, 1000}, {1.0, 0.2, 1000}}},
        {"a tone played under the pause waits for it to end",
         {{0.3, Act::Pause}, {0.5, Act::PlayHigh}, {1.5, Act::Resume}},
         {{1.5, 0.1, 1000}}},
    };
    constexpr int RUN_FRAMES = 120; // 2 s
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempDirectory folder;
        const std::filesystem::path file = folder.Path() / "run.wav";
        setenv("SPINBRAWL_AUDIO", ("wave:" + file.string()).c_str(), 1);
        engine::AudioDevice::Reset();
        std::vector<double> actedAt;
        {
            engine::Runtime runtime;
            const engine::AudioClip high("high", Tone(1000, 0.1));
            const engine::AudioClip low("low", Tone(500, 0.15));
            const engine::AudioClip along("long", Tone(1000, 0.3));
            ASSERT_TRUE(engine::AudioDevice::Open());
            engine::GameObject* scene = engine::GameObject::Create("Script");
            auto* script = scene->AddComponent<ScriptedSounds>(c.cues, scene->AddComponent<engine::AudioSource>(), high, low, along);
            for (int frame = 0; frame < RUN_FRAMES; ++frame) runtime.Frame(FRAME);
            actedAt = script->actedAt;
            // Until the run ends its sound is no file under the asked name: a killed run leaves none.
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        engine::AudioDevice::Reset(); // the run ends
        ASSERT_EQ(actedAt.size(), c.cues.size());

        const std::optional<Wave> wave = ReadWave(file);
        ASSERT_TRUE(wave.has_value()) << "no readable WAV at " << file;
        EXPECT_EQ(wave->rate, RATE);
        EXPECT_EQ(wave->channels, 2);
        EXPECT_EQ(wave->frames, std::llround(RUN_FRAMES * FRAME * RATE));

        const std::vector<Sound> sounds = SoundsIn(*wave);
        ASSERT_EQ(sounds.size(), c.heard.size());
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            SCOPED_TRACE("sound " + std::to_string(i));
            // Where the cue acted: its frame's game time.
            double expectedStart = c.heard[i].start;
            for (std::size_t k = 0; k < c.cues.size(); ++k)
                if (c.cues[k].at == c.heard[i].start) expectedStart = actedAt[k];
            EXPECT_NEAR(sounds[i].start, expectedStart, 0.003);
            EXPECT_NEAR(sounds[i].length, c.heard[i].length, 0.005);
            EXPECT_NEAR(sounds[i].hertz, c.heard[i].hertz, c.heard[i].hertz * 0.05);
        }
    }
}

} // namespace
