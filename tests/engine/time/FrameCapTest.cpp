#include <gtest/gtest.h>

#include <vector>

#include "engine/time/FrameCap.h"

using engine::FrameCap;

namespace {

struct CapCase {
    const char* name;
    std::vector<double> frameSeconds; ///< how long each frame's own work takes
    std::vector<double> waits;        ///< the wait expected after each frame
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class FrameCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(FrameCapTest, WaitsOutTheRestOfEachFrame) {
    const CapCase& c = GetParam();
    double now = 0.0;
    FrameCap cap(now, 50.0); // 20 ms a frame
    for (std::size_t i = 0; i < c.frameSeconds.size(); ++i) {
        now += c.frameSeconds[i];
        const double wait = cap.WaitBeforeNextFrame(now);
        EXPECT_NEAR(wait, c.waits[i], 1e-9) << "frame " << i;
        now += wait;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, FrameCapTest,
    ::testing::Values(
        // Quick frames wait for the rest of their 20 ms; an idle game does no more than that.
        CapCase{"QuickFrames", {0.005, 0.005, 0.0}, {0.015, 0.015, 0.02}},
        // A late frame waits for nothing, and the next frames are not shortened to catch up.
        CapCase{"LateFrame", {0.005, 0.05, 0.005}, {0.015, 0.0, 0.015}},
        // Frames of exactly the period never wait.
        CapCase{"FullFrames", {0.02, 0.02}, {0.0, 0.0}}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

TEST(FrameCapRate, HoldsTheRateOverManyFrames) {
    double now = 0.0;
    FrameCap cap(now); // the default 60 frames a second
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        now += 0.001 * (i % 7); // frames of uneven work, each well within the period
        now += cap.WaitBeforeNextFrame(now);
    }
    EXPECT_NEAR(now, frames / FrameCap::DEFAULT_FRAMES_PER_SECOND, 0.01);
}

} // namespace
