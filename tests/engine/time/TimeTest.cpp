/*
 * Tests how real time becomes game time and fixed steps. A StepCounter counts its FixedUpdate and
 * Update calls while a Runtime advances, and the counts are compared with what the time scale and
 * step length should give. The settings are static in Time, so each test builds its Runtime before
 * it changes or reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class StepCounter : public Component {
public:
    int fixedSteps = 0;
    int frames = 0;
    float lastFixedDelta = 0;

protected:
    void FixedUpdate() override {
        fixedSteps++;
        // Inside a fixed step DeltaTime has to give the step's length, not the frame's.
        lastFixedDelta = Time::DeltaTime();
    }
    void Update() override { frames++; }
};

struct StepCase {
    float timeScale;
    float fixedDelta;
    int expectedStepsPerRealSecond;
};

/// "Scale20Step4": the time scale in hundredths and the fixed step in milliseconds.
std::string Label(const StepCase& c) {
    return "Scale" + std::to_string(static_cast<int>(c.timeScale * 100)) + "Step" +
           std::to_string(static_cast<int>(c.fixedDelta * 1000));
}

void PrintTo(const StepCase& c, std::ostream* os) { *os << Label(c); }

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, GameTimeDrivesTheFixedSteps) {
    Runtime runtime;
    auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
    Time::SetTimeScale(GetParam().timeScale);
    Time::SetFixedDeltaTime(GetParam().fixedDelta);
    runtime.Advance(1.0);
    // Steps per real second are the scale divided by the step: 0.2 / 0.02 = 10, and 0.2 / 0.004 =
    // 50. Frames do not depend on the scale, so Update runs 60 times even at scale 0.
    EXPECT_EQ(counter->fixedSteps, GetParam().expectedStepsPerRealSecond);
    EXPECT_EQ(counter->frames, 60);
    EXPECT_NEAR(Time::GameTime(), GetParam().timeScale, 1e-4);
    EXPECT_NEAR(Time::RealTime(), 1.0f, 1e-4);
    // At scale 0 no step runs and the recorded delta keeps its initial 0.
    if (counter->fixedSteps > 0) {
        EXPECT_FLOAT_EQ(counter->lastFixedDelta, GetParam().fixedDelta);
    }
}

// Slow motion at 0.2 with the step scaled alongside keeps 50 physics steps per real second.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(StepCase{1.0f, 0.02f, 50}, StepCase{0.2f, 0.02f, 10},
                                           StepCase{0.2f, 0.004f, 50}, StepCase{0.0f, 0.02f, 0},
                                           StepCase{2.0f, 0.02f, 100}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return Label(info.param); });

TEST(Time, ALongFrameIsCutToTheMaximumDelta) {
    Runtime runtime;
    runtime.Frame(5.0);
    EXPECT_NEAR(Time::GameTime(), Time::DEFAULT_MAXIMUM_DELTA_TIME, 1e-5);
    EXPECT_NEAR(Time::RealTime(), 5.0f, 1e-5);
    // The steps follow the cut delta: at 0.02 s each, 16 steps cover 0.32 s, while the full 5 s
    // would take 250.
    EXPECT_EQ(Time::FixedStepCount(), 16u);
}

TEST(Time, BadSettingsAreRefused) {
    Runtime runtime;
    // Zero is a valid scale, as the cases above show, but not a valid step length.
    EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

} // namespace
