// Haptic levels: the pulse each level gives, the enabled flag as the player's vibration setting,
// and what the device answers about support.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/haptics/ControllerRumble.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "presentation/HapticManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// Stands in for the device: it stores each pulse as milliseconds and amplitude instead of
// vibrating, and lets a test choose its answer about support.
class RecordingBackend : public engine::HapticBackend {
public:
    bool IsSupported() const override { return supported; }
    void Vibrate(std::int64_t milliseconds, int amplitude) override { pulses.emplace_back(milliseconds, amplitude); }

    bool supported = true;
    std::vector<std::pair<std::int64_t, int>> pulses;
};

class HapticTest : public GameSceneFixture {
protected:
    HapticTest() {
        engine::Haptics::SetBackend(&device);
        haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
    }
    // The backend is a global pointer to this fixture's member. The destructor's body runs before
    // members are destroyed, so the pointer is cleared while the device still exists.
    ~HapticTest() override { engine::Haptics::SetBackend(nullptr); }

    RecordingBackend device;
    HapticManager* haptics = nullptr;
};

TEST_F(HapticTest, EachLevelGivesItsPulse) {
    const std::pair<HapticLevel, std::pair<std::int64_t, int>> cases[] = {
        {HapticLevel::Tiny, {20, 40}},
        {HapticLevel::Light, {20, 40}},
        {HapticLevel::Medium, {40, 120}},
        {HapticLevel::Heavy, {80, 255}},
    };
    for (const auto& [level, pulse] : cases) {
        // Emptied for each level, so the count of one and index 0 refer to this level's pulse
        // alone.
        device.pulses.clear();
        haptics->PlayHapticFeedback(level);
        ASSERT_EQ(device.pulses.size(), 1u) << static_cast<int>(level);
        EXPECT_EQ(device.pulses[0], pulse) << static_cast<int>(level);
    }
}

// The enabled flag is honoured by PlayHapticFeedback only; PlayAndroidImpact goes past it and
// gives the same Medium pulse.
TEST_F(HapticTest, ADisabledManagerIgnoresFeedbackButNotADirectImpact) {
    haptics->SetEnabled(false);
    haptics->PlayHapticFeedback(HapticLevel::Medium);
    EXPECT_TRUE(device.pulses.empty());
    haptics->PlayAndroidImpact(HapticLevel::Medium);
    ASSERT_EQ(device.pulses.size(), 1u);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // pair.
    EXPECT_EQ(device.pulses[0], (std::pair<std::int64_t, int>{40, 120}));
}

TEST_F(HapticTest, SupportIsTheDevicesAnswerAndNoneWithoutADevice) {
    EXPECT_TRUE(HapticManager::IsHapticSupported());
    device.supported = false;
    EXPECT_FALSE(HapticManager::IsHapticSupported());
    engine::Haptics::SetBackend(nullptr);
    EXPECT_FALSE(HapticManager::IsHapticSupported());
    haptics->PlayAndroidImpact(HapticLevel::Heavy); // nothing to vibrate, and no harm done
    EXPECT_TRUE(device.pulses.empty());
}

// Three timings against two amplitudes: the whole pattern is refused, not played as far as the two
// match, and the log names the amplitudes.
TEST_F(HapticTest, AMismatchedPatternPlaysNothingAndSaysWhy) {
    engine::ScopedLogCapture log;
    const std::int64_t timings[] = {0, 30, 10};
    const int amplitudes[] = {0, 90};
    engine::Haptics::VibratePattern(timings, amplitudes);
    EXPECT_TRUE(device.pulses.empty());
    EXPECT_TRUE(log.Contains("amplitudes"));
}

// Uses no fixture, so it sets and clears the backend itself, before the local rumble object goes
// out of scope. With a controller connected the expected answer would be different, hence the
// skip, which comes before the backend is set and leaves nothing to undo.
TEST(ControllerRumbleTest, WithoutAControllerThereAreNoHapticsAndPulsesGoNowhere) {
    engine::ControllerRumble rumble;
    if (rumble.IsSupported()) GTEST_SKIP() << "a controller with rumble is connected";
    engine::Haptics::SetBackend(&rumble);
    EXPECT_FALSE(HapticManager::IsHapticSupported());
    engine::Haptics::Vibrate(80, 255);
    engine::Haptics::SetBackend(nullptr);
}

} // namespace
