/*
 * Tests routines, the coroutines a component runs: which clock each wait follows, in what order
 * nested routines run, and what ends them. A test starts a routine on a Host, drives the fixture's
 * Runtime by whole frames, then checks what the routine wrote into the test's locals. A routine
 * runs at once up to its first wait, so those locals have to be ready before StartRoutine is
 * called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    Host* NewHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
    Runtime runtime;
};

// The parameters are copied into the coroutine's frame, so only the two pointed-to variables must
// outlive the routine. Both this and WaitReal record their end in real time, whichever clock they
// waited on, so that one expectation fits both.
Routine WaitGame(float seconds, float* endedAtReal, bool* ended) {
    co_await WaitForSeconds{seconds};
    *endedAtReal = Time::RealTime();
    *ended = true;
}

Routine WaitReal(float seconds, float* endedAtReal, bool* ended) {
    co_await WaitForSecondsRealtime{seconds};
    *endedAtReal = Time::RealTime();
    *ended = true;
}

struct ScaleCase {
    float timeScale;
    bool realTimeWait;
    float expectEndReal; ///< seconds of real time, or < 0 if it must not end within 10 s
};

/// "GameWaitAtScale20": the clock waited on and the time scale in hundredths.
std::string Label(const ScaleCase& c) {
    // gtest wants parameterised test names to be unique and free of punctuation, so the scale goes
    // in as a whole number: 0.2 becomes 20.
    return std::string(c.realTimeWait ? "RealWait" : "GameWait") + "AtScale" +
           std::to_string(static_cast<int>(c.timeScale * 100));
}

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << Label(c); }

// Adds the parameter to the existing fixture; TestWithParam would bring in a second
// ::testing::Test base.
class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, WaitsRunOnTheirClock) {
    const ScaleCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    float endedAt = -1;
    bool ended = false;
    NewHost()->StartRoutine(c.realTimeWait ? WaitReal(1.0f, &endedAt, &ended) : WaitGame(1.0f, &endedAt, &ended));
    // Ten seconds leave room for the slowest wait that is expected to end: one game second at
    // scale 0.2 takes 1 / 0.2 = 5 real seconds. At scale 0 game time stands still, so that wait
    // must still be pending.
    runtime.Advance(10.0);
    if (c.expectEndReal < 0) {
        EXPECT_FALSE(ended);
    } else {
        ASSERT_TRUE(ended);
        // It resumes in the first frame at or after the wake time.
        EXPECT_GE(endedAt, c.expectEndReal - 1e-4f);
        EXPECT_LT(endedAt, c.expectEndReal + 1.0f / 60.0f + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, false, 1.0f}, ScaleCase{0.2f, false, 5.0f},
                                           ScaleCase{0.0f, false, -1.0f}, ScaleCase{0.0f, true, 1.0f},
                                           ScaleCase{0.2f, true, 1.0f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return Label(info.param); });

TEST_F(RoutineTest, FramesAndFixedStepsAreCountedOnce) {
    std::vector<std::string> log;
    auto steps = [&]() -> Routine {
        log.push_back("start@" + std::to_string(Time::FrameCount()));
        co_await WaitForNextFrame{};
        log.push_back("frame@" + std::to_string(Time::FrameCount()));
        // Frame 2 has already run the first fixed step when the routine resumes in it, so this
        // wait ends in the second step, during frame 3.
        co_await WaitForFixedStep{};
        log.push_back("fixed@" + std::to_string(Time::FixedStepCount()) + (Time::InFixedStep() ? " in step" : ""));
        // A zero wait still gives up control: begun in the step of frame 3, it ends in frame 4.
        co_await WaitForSeconds{0};
        log.push_back("zero@" + std::to_string(Time::FrameCount()));
    };
    runtime.Frame(1.0 / 60); // frame 1: no fixed step is due yet at 60 frames per second
    NewHost()->StartRoutine(steps());
    runtime.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "frame@2", "fixed@2 in step", "zero@4"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<int> order;
    auto inner = [&]() -> Routine {
        order.push_back(2);
        co_await WaitForSeconds{0.1f};
        order.push_back(3);
    };
    // Ends without suspending, so the outer routine has to go on from a nested one that is already
    // done.
    auto instant = [&]() -> Routine {
        order.push_back(4);
        co_return;
    };
    auto outer = [&]() -> Routine {
        order.push_back(1);
        co_await inner();
        co_await instant();
        order.push_back(5);
    };
    NewHost()->StartRoutine(outer());
    runtime.Advance(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHandleOrOwner) {
    int ticks[4] = {};
    auto ticker = [&](int slot) -> Routine {
        for (;;) {
            // Counts before waiting, so StartRoutine itself makes the first tick and the count
            // after n frames is n + 1.
            ticks[slot]++;
            co_await WaitForNextFrame{};
        }
    };
    Host* stopped = NewHost("stopped");
    Host* deactivated = NewHost("deactivated");
    Host* destroyed = NewHost("destroyed");
    Host* kept = NewHost("kept");
    RoutineHandle handle = stopped->StartRoutine(ticker(0));
    deactivated->StartRoutine(ticker(1));
    destroyed->StartRoutine(ticker(2));
    kept->StartRoutine(ticker(3));
    runtime.Advance(2.0 / 60);
    EXPECT_TRUE(handle.IsRunning());

    stopped->StopRoutine(handle);
    deactivated->gameObject->SetActive(false);
    Destroy(destroyed->gameObject);
    // Three more frames. The stopped and deactivated routines stay at 3, the destroyed owner's
    // gets the first of these frames (4), and the kept one gets all three (6).
    runtime.Advance(3.0 / 60);
    EXPECT_EQ(ticks[0], 3);
    EXPECT_EQ(ticks[1], 3);
    EXPECT_EQ(ticks[2], 4) << "a destroyed owner keeps its routines until the end of that frame";
    EXPECT_EQ(ticks[3], 6);
    EXPECT_FALSE(handle.IsRunning());

    // Reactivation does not bring a routine back, and an inactive object cannot start one.
    deactivated->gameObject->SetActive(true);
    runtime.Advance(1.0 / 60);
    EXPECT_EQ(ticks[1], 3);
    deactivated->gameObject->SetActive(false);
    ScopedLogCapture log;
    EXPECT_FALSE(deactivated->StartRoutine(ticker(1)));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, EveryRoutineOfAnOwnerEndsWithIt) {
    auto waitLong = []() -> Routine { co_await WaitForSeconds{100.0f}; };
    Host* busy = NewHost("busy");
    Host* other = NewHost("other");
    // Interleaved with another owner's routines, so that stopping one owner's routines shifts
    // entries of the scheduler between the ones it stops.
    for (int i = 0; i < 9; ++i) {
        busy->StartRoutine(waitLong());
        other->StartRoutine(waitLong());
    }
    // Every routine here waits 100 s, so none ends by itself, and the 9 counted after the frame
    // are the other owner's.
    Destroy(busy->gameObject);
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(runtime.Routines().Count(), 9u);
    other->StopAllRoutines();
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAnExceptionEndsOnlyItself) {
    Host* host = NewHost();
    // Set when StartRoutine returns. The routine captures it by reference and reads it only after
    // its first wait, when it has its value.
    RoutineHandle self;
    int after = 0;
    auto selfStopping = [&]() -> Routine {
        co_await WaitForNextFrame{};
        host->StopRoutine(self);
        // StopRoutine returns into the routine that called it, which runs on to this wait and is
        // not resumed. A coroutine may only be destroyed while suspended, so its frame has to last
        // until here.
        co_await WaitForNextFrame{};
        after++;
    };
    auto throwing = [&]() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine failed");
    };
    self = host->StartRoutine(selfStopping());
    auto forever = []() -> Routine {
        for (;;) co_await WaitForNextFrame{};
    };
    RoutineHandle kept = host->StartRoutine(forever());
    ScopedLogCapture log;
    host->StartRoutine(throwing());
    runtime.Advance(5.0 / 60);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_TRUE(kept.IsRunning());
    EXPECT_EQ(runtime.Routines().Count(), 1u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    // 0 stands for not resumed. Frames 1 to 3 see the flag false; frame 4 is the first to see it
    // true.
    int resumedFrame = 0;
    // A coroutine lambda's captures live in the lambda object, so it must outlive the routine.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        resumedFrame = static_cast<int>(Time::FrameCount());
    };
    NewHost()->StartRoutine(waiter());
    runtime.Advance(3.0 / 60);
    EXPECT_EQ(resumedFrame, 0);
    flag = true;
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(resumedFrame, 4);
}

// A condition that owns something is named first: the wait's temporaries must be trivially
// destructible (see WaitCondition).
Routine WaitUntilHeld(std::shared_ptr<int> held) {
    // A local of the coroutine, so it lives in the coroutine's frame and lets go of its copy of
    // held when that frame is destroyed.
    auto positive = [held] { return *held > 0; };
    co_await WaitUntil{positive};
}
Routine WaitWhileHeld(std::shared_ptr<int> held) {
    auto zero = [held] { return *held == 0; };
    co_await WaitWhile{zero};
}

TEST_F(RoutineTest, ARoutineStoppedWhileWaitingOnAConditionReleasesItOnce) {
    // The condition's captures are destroyed exactly once, whether the routine ends by its owner
    // or by its handle; a second destruction frees what is already free.
    for (const bool untilNotWhile : {true, false}) {
        // The value 0 keeps both conditions waiting: > 0 stays false for WaitUntil and == 0 stays
        // true for WaitWhile. The routine can then end only by being stopped.
        auto held = std::make_shared<int>(0);
        Host* host = NewHost();
        RoutineHandle handle = host->StartRoutine(untilNotWhile ? WaitUntilHeld(held) : WaitWhileHeld(held));
        runtime.Advance(2.0 / 60);
        EXPECT_TRUE(handle.IsRunning());
        host->StopRoutine(handle);
        // The routine's parameter and captures are gone as soon as StopRoutine returns, which
        // leaves the test's own pointer. The frame after this checks that nothing is released a
        // second time later.
        EXPECT_EQ(held.use_count(), 1) << (untilNotWhile ? "WaitUntil" : "WaitWhile");
        runtime.Advance(1.0 / 60);
        EXPECT_EQ(held.use_count(), 1);
    }
}

} // namespace
