/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them in a
 * real runtime. The tests build sequences on the fixture's transforms, advance the runtime by a
 * chosen time and compare transforms, callback counts and log text with values worked out by hand.
 * They also pin down ownership: a tween placed in a sequence refuses a kill or pause through its
 * own handle and dies with the sequence. Linear easing is set wherever a definite value is
 * expected in mid-move, so that value is simply the share of time passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/Printers.h"

using namespace engine;
using tweentest::FRAME;
using tweentest::TweenFixture;

namespace {

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    std::vector<std::pair<std::string, float>> calls;
    auto note = [&](const char* what) { calls.emplace_back(what, Time::GameTime()); };
    // Timeline after the prepended 0.5 s: a moves 0.5-1.5, b scales 0.5-1.0, b moves up
    // 0.75-1.75, "insert" at 1.25, "append" at 2.0 (after a 0.5 s interval), the end at 2.0.
    Sequence s = Tween::NewSequence();
    // Insert times count from the start of the timeline as it stands, and the later prepend shifts
    // everything already placed: the move inserted at 0.25 plays from 0.75. Before the prepend the
    // length is 1.0 for the first move plus the 0.5 interval, so another 0.5 makes 2.0.
    s.Append(Tween::MoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::ScaleX(b, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { note("append"); })
        .Insert(0.25f, Tween::MoveY(b, 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, [&] { note("insert"); })
        .PrependInterval(0.5f)
        .OnComplete([&] { note("complete"); });
    EXPECT_EQ(s.Duration(), 2.0f);

    runtime.Advance(0.5);
    EXPECT_NEAR(a->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->LocalScale().x, 1.0f, 1e-4f);
    // At 1.0 s a is halfway through its move, b's scale has just ended and so is exact, and b's
    // own move has run 0.25 of its second.
    runtime.Advance(0.5);
    EXPECT_NEAR(a->Position().x, 0.5f, 1e-4f);
    EXPECT_EQ(b->LocalScale().x, 2.0f);
    EXPECT_NEAR(b->Position().y, 0.25f, 1e-4f);
    EXPECT_TRUE(calls.empty());
    runtime.Advance(0.5);
    EXPECT_EQ(a->Position().x, 1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "insert");
    // A callback runs in the frame that reaches its time, so the noted time may be off by up to a
    // frame.
    EXPECT_NEAR(calls[0].second, 1.25f, FRAME + 1e-4);
    runtime.Advance(0.5);
    EXPECT_EQ(b->Position().y, 1.0f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].first, "append");
    EXPECT_EQ(calls[2].first, "complete");
    EXPECT_NEAR(calls[2].second, 2.0f, FRAME + 1e-4);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0) << "the children die with their sequence";
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    int loops;
    double sampleAt;
    float sampleY;
    float endY;
    int callbacksAtTheTop;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const SequenceLoopCase& c, std::ostream* os) { *os << c.name; }

// TweenFixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SequenceLoopTest : public TweenFixture, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, LoopsReplayTheTimelineFromItsStart) {
    const SequenceLoopCase& c = GetParam();
    Transform* t = NewTransform();
    int atTheTop = 0;
    int steps = 0;
    // A hop: up to 1 in 0.5 s, then down to 0.5 in 0.5 s, on the same axis.
    Tween::NewSequence()
        .Append(Tween::LocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { atTheTop++; })
        .Append(Tween::LocalMoveY(t, 0.5f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { steps++; });
    runtime.Advance(c.sampleAt);
    EXPECT_NEAR(t->LocalPosition().y, c.sampleY, 1e-4f);
    // Runs on to half a second past the last loop, each loop being 1 s long, so a surplus step or
    // callback would show in the counts.
    runtime.Advance(c.loops + 0.5 - c.sampleAt);
    EXPECT_EQ(t->LocalPosition().y, c.endY);
    EXPECT_EQ(atTheTop, c.callbacksAtTheTop);
    EXPECT_EQ(steps, c.loops);
}

// Restart at 1.25 s is 0.25 s into the second hop, halfway up from 0 again, hence 0.5. Yoyo at
// 1.25 s plays the hop backwards, halfway from 0.5 up to 1, hence 0.75, and it ends at 0 where the
// first hop began. Restart at 2.75 s is halfway down from 1 to 0.5. The callback counts once per
// loop, backwards too.
INSTANTIATE_TEST_SUITE_P(Types, SequenceLoopTest,
                         ::testing::Values(SequenceLoopCase{"RestartTwice", LoopType::Restart, 2, 1.25, 0.5f, 0.5f, 2},
                                           SequenceLoopCase{"YoyoTwice", LoopType::Yoyo, 2, 1.25, 0.75f, 0.0f, 2},
                                           SequenceLoopCase{"RestartThrice", LoopType::Restart, 3, 2.75, 0.75f, 0.5f, 3}),
                         testutil::CaseName());

class SequenceKillTest : public TweenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SequenceKillTest, KillingASequenceKillsItsChildren) {
    const bool complete = GetParam();
    Transform* lid = NewTransform("lid");
    int opened = 0;
    int childKills = 0;
    TweenHandle flip = Tween::LocalRotate(lid, {60.0f, 0.0f, 0.0f}, 0.4f).OnKill([&] { childKills++; });
    Sequence s = Tween::NewSequence()
                     .Append(flip)
                     .Append(Tween::LocalRotate(lid, {0.0f, 0.0f, 0.0f}, 0.4f).SetEase(Ease::InSine))
                     .AppendCallback([&] { opened++; });
    runtime.Advance(0.2);
    // At 0.2 s the first rotation is under way and the callback still lies ahead. Completing jumps
    // to the end of the timeline, where the second rotation has brought the lid back to identity;
    // a plain kill leaves it tilted.
    s.Kill(complete);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(flip.IsActive());
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(opened, complete ? 1 : 0) << "completing runs the callbacks it jumps over";
    const Quaternion left = lid->LocalRotation();
    runtime.Advance(1.0);
    EXPECT_TRUE(lid->LocalRotation().Equals(left));
    if (complete) EXPECT_TRUE(left == Quaternion::Identity());
    else EXPECT_FALSE(left == Quaternion::Identity());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, SequenceKillTest, ::testing::Bool(),
                         testutil::OnOff("Completing", "NotCompleting"));

TEST_F(SequenceTest, ChildrenFollowTheirSequence) {
    Transform* t = NewTransform("camera");
    TweenHandle zoom = Tween::LocalMoveZ(t, -12.5f, 0.2f);
    Sequence s = Tween::NewSequence().AppendInterval(0.1f).Append(zoom).Append(Tween::LocalMoveZ(t, -10.0f, 1.0f));
    ScopedLogCapture log(LogLevel::Warning);
    zoom.Kill();
    zoom.Pause();
    EXPECT_TRUE(log.Contains("inside a sequence"));
    EXPECT_TRUE(zoom.IsActive());
    // The sequence takes the target of its first tween, so killing the camera's tweens ends it.
    EXPECT_TRUE(tweens.IsTweening(t));
    // This covers the 0.1 s interval and half of the zoom, so a negative z shows that the refused
    // kill and pause did not stop it.
    runtime.Advance(0.2);
    EXPECT_LT(t->LocalPosition().z, 0.0f);
    // The sequence and both of its moves concern the same transform, yet the count is 1, because
    // children are not counted apart from their sequence.
    EXPECT_EQ(tweens.KillTarget(t), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(zoom.IsActive());
}

TEST_F(SequenceTest, AChildWhoseObjectIsDestroyedIsDroppedAndTheRestPlaysOn) {
    Transform* doomed = NewTransform("doomed");
    Transform* kept = NewTransform("kept");
    int done = 0;
    Tween::NewSequence()
        .Append(Tween::MoveX(doomed, 5.0f, 1.0f))
        .Join(Tween::MoveX(kept, 5.0f, 1.0f))
        .AppendCallback([&] { done++; });
    runtime.Advance(0.3);
    // The destroyed object belongs to the first tween, the one that gives the sequence its target,
    // and the sequence must still outlive it.
    Destroy(doomed->gameObject);
    runtime.Advance(1.0);
    EXPECT_EQ(kept->Position().x, 5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, ASequenceCannotChangeOnceStartedNorHoldStartedTweens) {
    Transform* t = NewTransform();
    TweenHandle running = Tween::MoveX(t, 1.0f, 1.0f);
    Sequence s = Tween::NewSequence().Append(Tween::MoveY(t, 1.0f, 1.0f));
    // One frame is enough to start both the loose tween and the sequence.
    Frames(1);
    ScopedLogCapture log(LogLevel::Error);
    s.Append(Tween::MoveZ(t, 1.0f, 1.0f));
    EXPECT_TRUE(log.Contains("already started"));
    // Cleared so that the next match cannot come from the previous error, which has the same
    // wording.
    log.Clear();
    Sequence other = Tween::NewSequence();
    other.Append(running);
    EXPECT_TRUE(log.Contains("already started"));
    log.Clear();
    other.Append(s);
    EXPECT_TRUE(log.Contains("cannot be placed inside another"));
    EXPECT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(running.IsPlaying());
}

TEST_F(SequenceTest, ACallbackMayCompleteItsOwnSequence) {
    Transform* t = NewTransform();
    int first = 0;
    int second = 0;
    int completed = 0;
    // Declared before it is built, because the callback captures it by reference and needs the
    // finished handle when it runs.
    Sequence s;
    s = Tween::NewSequence()
            .AppendCallback([&] {
                first++;
                s.Complete();
            })
            .Append(Tween::MoveX(t, 3.0f, 1.0f))
            .AppendCallback([&] { second++; })
            .OnComplete([&] { completed++; });
    // Three frames are 0.05 s, far less than the 1 s move, so x can be 3 only through Complete.
    // That call runs the later callback and the completion once each and does not repeat the
    // callback it was made from.
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->Position().x, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, FixedStepSequencesMoveWithThePhysicsStep) {
    Transform* t = NewTransform();
    std::vector<float> heights;
    Tween::NewSequence()
        .Append(Tween::MoveY(t, 0.5f, 0.04f).SetEase(Ease::Linear).OnUpdate([&] { heights.push_back(t->Position().y); }))
        .Append(Tween::MoveY(t, 0.0f, 0.04f).SetEase(Ease::Linear))
        .SetUpdate(UpdateType::Fixed);
    // A fixed step is 0.02 s, so each 0.04 s move takes two steps: up to 0.25, then 0.5, and back
    // down. The hop ends after 0.08 s, within the time advanced here.
    runtime.Advance(0.1);
    ASSERT_GE(heights.size(), 2u);
    EXPECT_NEAR(heights[0], 0.25f, 1e-5f);
    EXPECT_NEAR(heights[1], 0.5f, 1e-5f);
    EXPECT_EQ(t->Position().y, 0.0f);
}

} // namespace
