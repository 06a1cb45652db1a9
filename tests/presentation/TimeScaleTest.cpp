// Slow motion and ramps of the time-scale manager, frame by frame against their timelines in
// real time. Frames are 1/64 s so that no frame ends exactly on a phase boundary.
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "presentation/TimeScaleManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

constexpr double STEP = 1.0 / 64.0; ///< real seconds per frame
constexpr float TOLERANCE = 1e-4f;

struct SlowMotionCase {
    const char* name;
    float target, hold, easeIn, easeOut;
};

void PrintTo(const SlowMotionCase& c, std::ostream* os) { *os << c.name; }

/// The time scale the slow motion sets for a real time since its start.
float ExpectedScale(const SlowMotionCase& c, float elapsed) {
    const float holdEnd = c.easeIn + c.hold;
    if (c.easeIn > 0.0f && elapsed < c.easeIn) return engine::Mathf::Lerp(1.0f, c.target, elapsed / c.easeIn);
    if (elapsed < holdEnd) return c.target;
    if (c.easeOut > 0.0f && elapsed < holdEnd + c.easeOut)
        return engine::Mathf::Lerp(c.target, 1.0f, (elapsed - holdEnd) / c.easeOut);
    return 1.0f;
}

class TimeScaleTest : public GameSceneFixture {
protected:
    TimeScaleTest() {
        manager = engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleManager>();
        Frames(1);
        original = manager->OriginalFixedDeltaTime();
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Frame(STEP);
    }
    /// The scale and the fixed step always move together.
    void ExpectScale(float scale, const char* when) {
        EXPECT_NEAR(engine::Time::TimeScale(), scale, TOLERANCE) << when;
        EXPECT_NEAR(engine::Time::FixedDeltaTime(), scale * original, TOLERANCE * original) << when;
    }

    TimeScaleManager* manager = nullptr;
    float original = 0.0f;
};

class SlowMotionTimeline : public TimeScaleTest, public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(SlowMotionTimeline, FollowsEaseInHoldAndEaseOutInRealTime) {
    const SlowMotionCase c = GetParam();
    manager->PlaySlowMotionEffect(c.target, c.hold, c.easeIn, c.easeOut);
    ExpectScale(ExpectedScale(c, 0.0f), "inside the call");
    const float total = c.easeIn + c.hold + c.easeOut;
    for (int frame = 1; frame * STEP < total + 0.1; ++frame) {
        Step();
        const float elapsed = static_cast<float>(frame * STEP);
        ExpectScale(ExpectedScale(c, elapsed), c.name);
    }
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), original);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Presets, SlowMotionTimeline,
                         ::testing::Values(SlowMotionCase{"Default", 0.2f, 0.5f, 0.1f, 0.1f},
                                           SlowMotionCase{"LevelTransition", 0.15f, 0.5f, 0.1f, 0.1f},
                                           SlowMotionCase{"RewardTargetHit", 0.2f, 0.5f, 0.025f, 0.1f},
                                           SlowMotionCase{"NoEaseIn", 0.2f, 0.5f, 0.0f, 0.1f},
                                           SlowMotionCase{"NoEaseOut", 0.2f, 0.5f, 0.1f, 0.0f},
                                           SlowMotionCase{"NoHold", 0.2f, 0.0f, 0.1f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeScaleTest, SecondSlowMotionDuringTheHoldStartsAgainFromNormalSpeed) {
    manager->PlaySlowMotionEffect(0.2f, 0.5f, 0.1f, 0.1f);
    Step(20); // 0.3125 s: holding at 0.2
    ExpectScale(0.2f, "first hold");
    manager->PlaySlowMotionEffect(0.2f, 0.5f, 0.1f, 0.1f);
    ExpectScale(1.0f, "second start");
    // The second hold runs its full length from the second start, past where the first would end.
    Step(38); // 0.59375 s after the second start
    ExpectScale(0.2f, "second hold");
    Step(10);
    EXPECT_FALSE(manager->IsRunning());
    ExpectScale(1.0f, "after the second");
}

TEST_F(TimeScaleTest, RestoreDuringTheHoldStandsUntilTheEaseOut) {
    manager->PlaySlowMotionEffect(0.2f, 0.5f, 0.1f, 0.1f);
    Step(10); // 0.156 s
    manager->RestoreTimeScale();
    ExpectScale(1.0f, "restored");
    Step(27); // 0.578 s: still in the hold, which leaves the scale alone
    ExpectScale(1.0f, "rest of the hold");
    Step(2); // 0.609 s: the ease out sets values between the target and 1 again
    const SlowMotionCase c{"Default", 0.2f, 0.5f, 0.1f, 0.1f};
    ExpectScale(ExpectedScale(c, static_cast<float>(39 * STEP)), "ease out");
    EXPECT_LT(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleTest, RampFallsLinearlyAndStaysAtItsTarget) {
    manager->AnimateTimeScale(0.5f, 1.0f);
    for (int frame = 1; frame <= 64 + 30; ++frame) {
        Step();
        const float elapsed = static_cast<float>(frame * STEP);
        ExpectScale(engine::Mathf::Lerp(1.0f, 0.5f, elapsed), "ramp");
    }
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.5f * original);
}

TEST_F(TimeScaleTest, LongFrameEndsTheEaseInWithoutOvershooting) {
    manager->PlaySlowMotionEffect(0.2f, 0.5f, 0.1f, 0.1f);
    runtime.Frame(0.3);
    ExpectScale(0.2f, "after one 0.3 s frame");
}

} // namespace
