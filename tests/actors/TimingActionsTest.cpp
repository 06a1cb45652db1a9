/*
 * Drives a timer by hand through UpdateTime and counts the runs of its action, so the results
 * depend on the steps passed in and not on a real clock. Each interval is measured from the
 * previous run, time passed before Restart counts for nothing, and the timer stops itself after
 * its last interval.
 */
#include "actors/TimingActions.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/log/Log.h"

namespace {

TEST(TimingActionsTest, IntervalsAddUpAndTheTimerStopsAfterTheLast) {
    std::vector<float> at;
    float clock = 0.0f;
    // Binary fractions, so that the sums are exact and the frame the action lands in is known.
    TimingActions timer({0.0625f, 0.125f, 0.125f}, [&] { at.push_back(clock); });
    timer.Restart();
    constexpr float STEP = 1.0f / 64.0f;
    // Forty steps make 0.625, twice the 0.3125 needed, so a fourth run would show. The action is
    // due at steps 4, 12 and 20.
    for (int i = 0; i < 40; ++i) {
        // The clock moves first, so the action records the end of the step it runs in.
        clock += STEP;
        timer.UpdateTime(STEP);
    }
    ASSERT_EQ(at.size(), 3u);
    const float expected[] = {0.0625f, 0.1875f, 0.3125f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(at[i], expected[i]) << i;
    EXPECT_FALSE(timer.IsStarted());
}

TEST(TimingActionsTest, ALongFrameRunsOneActionAndDropsTheOvershoot) {
    int runs = 0;
    TimingActions timer({0.05f, 0.1f, 0.1f}, [&] { ++runs; });
    timer.Restart();
    timer.UpdateTime(1.0f);
    EXPECT_EQ(runs, 1);
    // The overshoot of the first frame does not count towards the second interval.
    timer.UpdateTime(0.09f);
    EXPECT_EQ(runs, 1);
    // 0.09 + 0.011 = 0.101, just past the second interval of 0.1.
    timer.UpdateTime(0.011f);
    EXPECT_EQ(runs, 2);
    timer.UpdateTime(5.0f);
    EXPECT_EQ(runs, 3);
    timer.UpdateTime(5.0f);
    EXPECT_EQ(runs, 3);
}

TEST(TimingActionsTest, StopHoldsAndRestartBeginsAgainFromTheFirstInterval) {
    int runs = 0;
    TimingActions timer({0.1f, 0.5f}, [&] { ++runs; });
    timer.UpdateTime(1.0f);
    EXPECT_EQ(runs, 0) << "not started yet";

    timer.Restart();
    timer.UpdateTime(0.1f);
    EXPECT_EQ(runs, 1);
    timer.Stop();
    timer.UpdateTime(1.0f);
    EXPECT_EQ(runs, 1);

    timer.Restart();
    // 0.1 is too short for the 0.5 interval, so a run here proves the return to the first.
    timer.UpdateTime(0.1f);
    EXPECT_EQ(runs, 2) << "the first interval again, not the second";
}

TEST(TimingActionsTest, EmptyTimingsAreReportedAndNeverRun) {
    // Must exist before the timer, whose constructor logs the message.
    engine::ScopedLogCapture log;
    int runs = 0;
    TimingActions timer({}, [&] { ++runs; });
    EXPECT_TRUE(log.Contains("at least one timing"));
    timer.Restart();
    timer.UpdateTime(1.0f);
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_EQ(runs, 0);
}

} // namespace
