/*
 * Checks what single tweens do to their targets over time: moves, scales, rotations, shakes, paths
 * and values behind getters and setters, with their delays, loops, clocks and ways of ending. A
 * test sets up a tween, runs the runtime for a known time and compares the target with a value
 * worked out by hand; 60 frames make one second. End values are mostly compared exactly and values
 * in mid-flight with a tolerance, because a tween must land on its end and not merely come close.
 * Small case tables drive the tests for loops and clocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/Printers.h"

using namespace engine;
using tweentest::FRAME;
using tweentest::TweenFixture;

namespace {

// Compares axis by axis, so a failure shows which one is off. A tolerance of 0 demands exact
// equality, which some tests use for end positions.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveReachesItsEndExactlyOnTimeWithOutQuadByDefault) {
    Transform* t = NewTransform("mover", {0.1f, 0.2f, 0.3f});
    const Vector3 end{1.7f, -2.3f, 0.9f};
    int completed = 0;
    TweenHandle move = Tween::Move(t, end, 1.0f).OnComplete([&] { completed++; });

    // 30 frames are half the run, where the default OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way.
    Frames(30);
    ExpectNear(t->Position(), Vector3::LerpUnclamped({0.1f, 0.2f, 0.3f}, end, 0.75f));
    // Frame 59 must not be the end and frame 60 must be, so rounding in sixty additions of 1/60
    // may neither finish the move early nor leave it short.
    Frames(29);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_NE(t->Position(), end);
    Frames(1);
    EXPECT_EQ(t->Position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive()) << "complete tweens are killed by default";
    // More frames after the end must not report completion again.
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayWaitsInTheTweensOwnTimeAndTheStartIsReadAfterIt) {
    Transform* t = NewTransform();
    bool started = false;
    Tween::MoveX(t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
    Frames(15);
    EXPECT_FALSE(started);
    // Where the object is when the delay ends is where the tween starts from.
    t->SetPosition({2.0f, 5.0f, 0.0f});
    // The second 15 frames bring the delay to 0.5 s, and only now is the start position read.
    Frames(15);
    EXPECT_TRUE(started);
    Frames(30);
    // Halfway from the new x of 2 to 10 is 6; a start read at creation would give 5. The y set
    // during the delay stays, as the tween touches x alone.
    ExpectNear(t->Position(), {6.0f, 5.0f, 0.0f});
    Frames(30);
    ExpectNear(t->Position(), {10.0f, 5.0f, 0.0f}, 0.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Chosen inside the loop that tells the types apart, never on a boundary between two loops.
    double sampleAt;     ///< seconds after the start
    float sampleValue;
    float endValue;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsPlayAndReportEachStep) {
    const LoopCase& c = GetParam();
    Transform* t = NewTransform();
    int steps = 0;
    int completed = 0;
    Tween::LocalMoveX(t, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { steps++; })
        .OnComplete([&] { completed++; });
    runtime.Advance(c.sampleAt);
    EXPECT_NEAR(t->LocalPosition().x, c.sampleValue, 1e-4f);
    // Goes on until one second after the last loop, so extra steps or a second completion would be
    // noticed.
    runtime.Advance(c.loops + 1.0 - c.sampleAt);
    EXPECT_EQ(t->LocalPosition().x, c.endValue);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completed, 1);
}

// Each loop lasts 1 s and covers 1 unit. At 1.25 s a yoyo is on its way back, 1 - 0.25 = 0.75, and
// at 2.25 s it is going forth again at 0.25, so an even number of loops ends at 0 and an odd one
// at 1. Incremental starts each loop where the last one ended: two whole loops and a half make
// 2.5, and three make 3.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"RestartTwice", LoopType::Restart, 2, 1.5, 0.5f, 1.0f},
                                           LoopCase{"YoyoTwice", LoopType::Yoyo, 2, 1.25, 0.75f, 0.0f},
                                           LoopCase{"YoyoThrice", LoopType::Yoyo, 3, 2.25, 0.25f, 1.0f},
                                           LoopCase{"IncrementalThrice", LoopType::Incremental, 3, 2.5, 2.5f, 3.0f}),
                         testutil::CaseName());

TEST_F(TweenTest, EndlessLoopsNeverCompleteUnlessKilledWithCompletion) {
    Transform* t = NewTransform();
    int steps = 0;
    int completed = 0;
    TweenHandle bob = Tween::LocalMoveY(t, 1.0f, 0.5f)
                          .SetLoops(-1, LoopType::Yoyo)
                          .OnStepComplete([&] { steps++; })
                          .OnComplete([&] { completed++; });
    // 10.25 s hold 20 loops of 0.5 s and half of the next. Loops alternate beginning with forth,
    // so the 21st goes forth and its end is 1.
    runtime.Advance(10.25);
    EXPECT_TRUE(bob.IsPlaying());
    EXPECT_EQ(steps, 20);
    bob.Complete();
    EXPECT_TRUE(bob.IsPlaying()) << "Complete leaves endless tweens alone";
    bob.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->LocalPosition().y, 1.0f) << "the forth loop in progress jumps to its end";
}

class TweenKillTest : public TweenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TweenKillTest, KillStopsWhereItIsUnlessAskedToComplete) {
    const bool complete = GetParam();
    Transform* t = NewTransform();
    int completed = 0;
    int killed = 0;
    TweenHandle scale = Tween::Scale(t, 3.0f, 1.0f).OnComplete([&] { completed++; }).OnKill([&] { killed++; });
    Frames(30);
    // The scale goes from 1 to 3 and OutQuad is at 0.75 halfway, so this is about 2.5, clearly
    // apart from both ends.
    const Vector3 middle = t->LocalScale();
    scale.Kill(complete);
    EXPECT_FALSE(scale.IsActive());
    // Long enough for the tween to have finished had it not been killed, so an unchanged scale
    // means that it really stopped.
    Frames(60);
    EXPECT_EQ(t->LocalScale(), complete ? Vector3(3.0f, 3.0f, 3.0f) : middle);
    EXPECT_EQ(completed, complete ? 1 : 0);
    EXPECT_EQ(killed, 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, TweenKillTest, ::testing::Bool(),
                         testutil::OnOff("Completing", "NotCompleting"));

TEST_F(TweenTest, KillTargetEndsOnlyThatTargetsTweens) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    float alpha = 1.0f;
    int completed = 0;
    Tween::Move(a, {5.0f, 0.0f, 0.0f}, 1.0f);
    Tween::LocalRotate(a, {0.0f, 90.0f, 0.0f}, 1.0f).SetLoops(-1).OnComplete([&] { completed++; });
    // A tween over a getter and setter of this kind knows no object; only SetTarget lets
    // KillTarget find it through a.
    Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f).SetTarget(a);
    TweenHandle other = Tween::Move(b, {5.0f, 0.0f, 0.0f}, 1.0f);
    Frames(10);

    EXPECT_TRUE(tweens.IsTweening(a));
    EXPECT_EQ(tweens.KillTarget(a, true), 3);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_EQ(a->Position(), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(completed, 1) << "an endless tween completes when killed with completion";
    EXPECT_TRUE(other.IsPlaying());
    // The static call acts on the current manager, here the fixture's, and finds nothing left to
    // kill.
    EXPECT_EQ(Tween::KillTarget(a), 0);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0) << "null is nobody's target";
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, KillTargetFindsEveryTargetsTweensAfterTheDeadAreSweptAway) {
    // Each way a tween gets its target, on targets of their own; every other one is killed, and
    // frames sweep the dead away before the rest are looked for.
    struct Way {
        const char* name;
        int count;
        std::function<void(int)> start; ///< gives target i a tween
        // Targets are told apart by address alone, so a transform and a plain float can both serve
        // as one.
        std::function<const void*(int)> target;
    };
    std::vector<Transform*> moved, sequenced;
    // The addresses of the elements are the targets, so the array must stay in place for as long
    // as the tweens run.
    float values[20] = {};
    for (int i = 0; i < 20; ++i) moved.push_back(NewTransform("moved"));
    for (int i = 0; i < 4; ++i) sequenced.push_back(NewTransform("sequenced"));
    // The counts must match the sizes of the containers above. The getter and setter of the value
    // tween copy i, because it is a parameter that is gone once start returns, while the tweens
    // keep calling them for frames.
    const Way ways[] = {
        {"a move of a transform", 20, [&](int i) { Tween::Move(moved[i], {1.0f, 0.0f, 0.0f}, 10.0f); },
         [&](int i) -> const void* { return moved[i]; }},
        {"a value tween given its target", 20,
         [&](int i) { Tween::To([&, i] { return values[i]; }, [&, i](float v) { values[i] = v; }, 1.0f, 10.0f).SetTarget(&values[i]); },
         [&](int i) -> const void* { return &values[i]; }},
        {"a sequence taking its first tween's", 4,
         [&](int i) { Tween::NewSequence().Append(Tween::Move(sequenced[i], {0.0f, 1.0f, 0.0f}, 10.0f)); },
         [&](int i) -> const void* { return sequenced[i]; }},
    };
    for (const Way& way : ways)
        for (int i = 0; i < way.count; ++i) way.start(i);
    // Before anything is killed (a kill sweeps the dead and so looks at every tween again).
    for (const Way& way : ways)
        for (int i = 0; i < way.count; ++i) EXPECT_TRUE(tweens.IsTweening(way.target(i))) << way.name << " " << i;
    Frames(2);
    // Kills the even indices, so that dead tweens lie between living ones when the sweep closes
    // the gaps.
    for (const Way& way : ways)
        for (int i = 0; i < way.count; i += 2) EXPECT_EQ(tweens.KillTarget(way.target(i)), 1) << way.name << " " << i;
    Frames(2);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int i = 0; i < way.count; ++i) {
            const bool kept = i % 2 == 1;
            EXPECT_EQ(tweens.IsTweening(way.target(i)), kept) << i;
            // A target whose tween is already dead must give 0, and one that was kept exactly 1:
            // the sweep may neither lose a living tween nor find a dead one again.
            EXPECT_EQ(tweens.KillTarget(way.target(i)), kept ? 1 : 0) << i;
            EXPECT_FALSE(tweens.IsTweening(way.target(i))) << i;
        }
    }
    // Children inside sequences count as active too, so zero also shows that the moves in the four
    // sequences are gone.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RelativeMovesAndSpinsBeyond360) {
    Transform* t = NewTransform("coin", {2.0f, 0.0f, 0.0f});
    Tween::LocalMove(t, {1.0f, 0.0f, -1.0f}, 1.0f).SetRelative();
    Tween::Rotate(t, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    // 720 degrees in 60 frames are 12 a frame: frame 15 is at 180, frame 30 at 360 or 0, frame 45
    // at 540 or 180, and frame 50 at 600 or 240. The frames are absolute and must ascend, since
    // the loop runs only the difference to the one before.
    const std::vector<std::pair<int, float>> yawAtFrame = {{15, 180.0f}, {30, 0.0f}, {45, 180.0f}, {50, 240.0f}};
    int frame = 0;
    for (auto [at, yaw] : yawAtFrame) {
        Frames(at - frame);
        frame = at;
        EXPECT_TRUE(t->Rotation() == Quaternion::Euler(0.0f, yaw, 0.0f)) << "frame " << at << " yaw " << yaw;
    }
    Frames(60 - frame);
    // The relative move adds (1, 0, -1) to the start (2, 0, 0).
    ExpectNear(t->LocalPosition(), {3.0f, 0.0f, -1.0f}, 0.0f);
    EXPECT_TRUE(t->Rotation() == Quaternion::Identity());
}

TEST_F(TweenTest, FastRotationTakesTheShortWayRound) {
    Transform* t = NewTransform();
    t->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    Tween::LocalRotate(t, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // Halfway along the 20 degrees from 350 up to 370 is 360, the identity. The long way down
    // would be at 180 here.
    Frames(30);
    EXPECT_TRUE(t->LocalRotation() == Quaternion::Identity()) << "350 to 10 passes 0, not 180";
    // A relative full turn in Fast mode is no turn at all.
    Transform* u = NewTransform();
    Tween::LocalRotate(u, {0.0f, 360.0f, 0.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
    // Stopping at a quarter matters: a real full turn would stand at 90 degrees now, while at its
    // half or its end the check would tell less.
    Frames(15);
    EXPECT_TRUE(u->LocalRotation() == Quaternion::Identity());
}

TEST_F(TweenTest, QuaternionRotationFollowsTheShorterArc) {
    Transform* t = NewTransform();
    const Quaternion end = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    Tween::LocalRotateQuaternion(t, end, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_TRUE(t->LocalRotation() == Quaternion::Euler(0.0f, 0.0f, 45.0f));
    Frames(30);
    EXPECT_TRUE(t->LocalRotation() == end);
}

struct ClockCase {
    const char* name;
    float timeScale;
    // Passed to SetIgnoreTimeScale, so true means that the tween runs on real time.
    bool realTime;
    float expectedAfterOneRealSecond;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class TweenClockTest : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    const ClockCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Transform* t = NewTransform();
    Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale(c.realTime);
    // The advance is in real seconds. At a scale of 0.2 one of them holds 0.2 s of game time, so a
    // linear 1 s move gets to 0.2, while on real time it finishes even when game time stands
    // still.
    runtime.Advance(1.0);
    EXPECT_NEAR(t->Position().x, c.expectedAfterOneRealSecond, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenClockTest,
                         ::testing::Values(ClockCase{"GameTimeAtAFifth", 0.2f, false, 0.2f},
                                           ClockCase{"RealTimeAtAFifth", 0.2f, true, 1.0f},
                                           ClockCase{"GameTimeStopped", 0.0f, false, 0.0f},
                                           ClockCase{"RealTimeStopped", 0.0f, true, 1.0f}),
                         testutil::CaseName());

TEST_F(TweenTest, FixedTweensAdvanceByWholeFixedSteps) {
    Transform* t = NewTransform();
    std::vector<float> seen;
    bool outsideStep = false;
    Tween::MoveX(t, 1.0f, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed).OnUpdate([&] {
        // Gathered with an or, so a single update outside a fixed step is enough to fail the check
        // at the end.
        outsideStep |= !Time::InFixedStep();
        seen.push_back(t->Position().x);
    });
    runtime.Frame(FRAME); // 1/60 s is shorter than one 0.02 s step
    EXPECT_TRUE(seen.empty());
    runtime.Advance(0.2);
    // 0.1 s is five steps of 0.02 s, each adding 0.2 to x. The time advanced is longer, but the
    // tween ends after the fifth and no further update is seen.
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.2f * static_cast<float>(i + 1), 1e-5f);
    EXPECT_FALSE(outsideStep);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdateWithTheEndValue) {
    Transform* t = NewTransform();
    int completed = 0;
    // Three loops of no length still complete once, in a single frame.
    Tween::Scale(t, {2.0f, 3.0f, 4.0f}, 0.0f).SetLoops(3).OnComplete([&] { completed++; });
    // Nothing is applied at creation; even a tween of zero duration waits for an update.
    EXPECT_EQ(t->LocalScale(), Vector3::One());
    Frames(1);
    EXPECT_EQ(t->LocalScale(), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, OneAxisTweensLeaveTheOtherAxesToOtherTweens) {
    Transform* t = NewTransform("faller", {0.0f, 2.0f, 0.0f});
    Tween::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    Tween::MoveZ(t, -4.0f, 0.5f).SetEase(Ease::Linear);
    Tween::MoveY(t, 0.0f, 0.25f);
    Frames(30);
    // The y move ends at 0.25 s while the other two go on. If those wrote back a whole position
    // from their start, y would return to 2.
    EXPECT_EQ(t->Position(), Vector3(4.0f, 0.0f, -4.0f));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
    Transform* t = NewTransform("camera", {1.0f, 2.0f, 3.0f});
    const Vector3 strength{0.8f, 0.4f, 0.0f};
    std::vector<Vector3> offsets;
    // A fixed seed makes the shake repeatable, both for the limits checked here and for the second
    // run below.
    Random::InitState(7);
    const std::uint64_t drawsBefore = Random::DrawCount();
    Tween::ShakePosition(t, 1.0f, strength).OnUpdate([&] { offsets.push_back(t->LocalPosition() - Vector3(1, 2, 3)); });
    // The draws are counted before any frame has run, so the whole shake is decided at creation: 2
    // * 9 = 18.
    EXPECT_EQ(Random::DrawCount() - drawsBefore, 18u) << "2 numbers for each of 10 vibrations but the last";
    runtime.Advance(1.0);

    // One update for each of the 60 frames. It is an assertion because the loop below takes the
    // first 15 and the last 15 of them as the first and last quarter of the run.
    ASSERT_EQ(offsets.size(), 60u);
    float early = 0.0f;
    float late = 0.0f;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_LE(std::fabs(offsets[i].x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(offsets[i].y), strength.y + 1e-5f);
        // With no strength on z the offset must be exactly zero, not just small.
        EXPECT_EQ(offsets[i].z, 0.0f);
        if (i < 15) early = std::max(early, offsets[i].Magnitude());
        if (i >= 45) late = std::max(late, offsets[i].Magnitude());
    }
    EXPECT_GT(early, 0.3f) << "it does shake";
    EXPECT_LT(late, early * 0.5f) << "and fades out";
    EXPECT_EQ(t->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));

    // The same seed shakes the same way.
    std::vector<Vector3> again;
    t->SetLocalPosition({1.0f, 2.0f, 3.0f});
    Random::InitState(7);
    Tween::ShakePosition(t, 1.0f, strength).OnUpdate([&] { again.push_back(t->LocalPosition() - Vector3(1, 2, 3)); });
    runtime.Advance(1.0);
    // Compared exactly, all 60 offsets in order, so this also breaks if a shake starts to draw its
    // numbers in another order.
    EXPECT_EQ(again, offsets);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAlongStraightSegments) {
    Transform* t = NewTransform("finger");
    // The path starts at the object's own position, the origin: 2 units, then 1, over 3 s make 1
    // unit per second. Giving each segment the same time instead would put x at 1.33 after the
    // first second.
    Tween::LocalPath(t, {{2.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}}, 3.0f).SetEase(Ease::Linear);
    runtime.Advance(1.0);
    ExpectNear(t->LocalPosition(), {1.0f, 0.0f, 0.0f});
    // 2.5 s in all: 2 units take it to the corner and 0.5 up the second segment.
    runtime.Advance(1.5);
    ExpectNear(t->LocalPosition(), {2.0f, 0.5f, 0.0f});
    runtime.Advance(0.5);
    EXPECT_EQ(t->LocalPosition(), Vector3(2.0f, 1.0f, 0.0f));
}

// Plain functions with an untyped context: the caller must pass a pointer to a float that stays
// alive as long as the tween.
float GetVolume(void* context) { return *static_cast<float*>(context); }
void SetVolume(void* context, float value) { *static_cast<float*>(context) = value; }

TEST_F(TweenTest, GenericTweensGoThroughGetterAndSetter) {
    Color tint = Color::White();
    Tween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 1.0f).SetEase(Ease::Linear);
    float volume = 1.0f;
    TweenHandle fade = Tween::To(&volume, GetVolume, SetVolume, 0.5f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    // Red is checked next to alpha because every channel has to be blended on its way from white
    // to clear.
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    // Halfway from 1.0 to 0.5.
    EXPECT_NEAR(volume, 0.75f, 1e-4f);
    EXPECT_TRUE(tweens.IsTweening(&volume)) << "the context is the target";
    Frames(30);
    EXPECT_EQ(tint, Color::Clear());
    EXPECT_EQ(volume, 0.5f);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndEndsAtTheCurrentOne) {
    Transform* t = NewTransform("button", {0.0f, 1.0f, 0.0f});
    Tween::Scale(t, 0.1f, 0.5f).SetDelay(0.2f).From();
    // This happens before any frame and despite the 0.2 s delay, so the old scale is not shown
    // while the tween waits.
    EXPECT_EQ(t->LocalScale(), Vector3(0.1f, 0.1f, 0.1f)) << "it jumps to the from value at once";
    // Relative and From together: the start is the current y plus the offset, 1 + -1 = 0, and the
    // end is the y it had before, 1.
    Tween::LocalMoveY(t, -1.0f, 0.5f).SetRelative().From();
    EXPECT_EQ(t->LocalPosition().y, 0.0f);
    // 0.7 s cover the delay of 0.2 s and the 0.5 s run of the scale; the move without a delay is
    // over sooner.
    runtime.Advance(0.7);
    EXPECT_EQ(t->LocalScale(), Vector3::One());
    EXPECT_EQ(t->LocalPosition().y, 1.0f);
}

} // namespace
