/*
 * Checks the manager's side of tweening: which tweens are alive, in what order they update, how
 * their slots are reused and grown, and what happens on bad input. Most tests create tweens
 * through the static Tween functions, which reach the current manager, then run frames and look at
 * handles, counts and the log. Several of them have callbacks or destroyed objects disturb a pass
 * that is under way. Handles are expected to notice that their tween is gone and turn inactive,
 * even after the manager itself has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/Printers.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

class TweenManagerTest : public TweenFixture {};

class TweenSafeModeTest : public TweenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TweenSafeModeTest, ATweenWhoseObjectWasDestroyedDiesWithoutCallbacks) {
    const bool safeMode = GetParam();
    // Replaces the setting made by the fixture's constructor, which always turns safe mode on.
    tweens.Init(true, safeMode);
    Transform* t = NewTransform("enemy");
    int updates = 0;
    int ends = 0;
    // Completion and kill share one counter, so a zero at the end shows that neither callback ran.
    Tween::Move(t, {0.0f, -80.0f, 0.0f}, 2.0f)
        .OnUpdate([&] { updates++; })
        .OnComplete([&] { ends++; })
        .OnKill([&] { ends++; });
    // A generic tween linked to the object stops with it as well.
    float glow = 0.0f;
    Tween::To([&] { return glow; }, [&](float v) { glow = v; }, 1.0f, 2.0f).SetLink(t->gameObject);
    Frames(5);
    Destroy(t->gameObject);
    Frames(1); // the object is destroyed at the end of this frame
    // Sampled after the frame that destroys the object, since the tweens may still have moved
    // during it.
    const int updatesBefore = updates;
    const float glowBefore = glow;
    ScopedLogCapture log(LogLevel::Error);
    // 200 frames are over 3 s, longer than either tween, so one that had survived would have moved
    // and completed by now.
    Frames(200);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(glow, glowBefore);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(log.Entries().empty(), safeMode) << "without safe mode the lost tween is reported";
}

INSTANTIATE_TEST_SUITE_P(SafeModeOnAndOff, TweenSafeModeTest, ::testing::Bool(),
                         testutil::OnOff("SafeMode", "NoSafeMode"));

TEST_F(TweenManagerTest, TweensOnInactiveObjectsKeepRunning) {
    Transform* t = NewTransform();
    t->gameObject->SetActive(false);
    Tween::MoveX(t, 1.0f, 0.5f);
    // Inactive is not destroyed: the move runs its full half second and lands on its end value.
    runtime.Advance(0.5);
    EXPECT_EQ(t->Position().x, 1.0f);
}

TEST_F(TweenManagerTest, CallbacksMayKillTweensAndCreateOnesThatStartNextUpdate) {
    Transform* t = NewTransform();
    int updates = 0;
    int kills = 0;
    // The handles exist before the tweens because the callback captures them by reference; later
    // is assigned only after the lambda has been written.
    TweenHandle self;
    TweenHandle later;
    TweenHandle spawned;
    self = Tween::MoveX(t, 10.0f, 1.0f)
               .OnUpdate([&] {
                   if (++updates == 3) {
                       self.Kill();
                       // Made during the pass: it reads its start and moves from the next one.
                       spawned = Tween::MoveZ(t, 1.0f, 1.0f).SetEase(Ease::Linear);
                       later.Kill();
                   }
               })
               .OnKill([&] { kills++; });
    int laterUpdates = 0;
    later = Tween::MoveY(t, 1.0f, 1.0f).OnUpdate([&] { laterUpdates++; });
    Frames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());
    // Updates follow creation order, so in the third pass self runs first and kills later before
    // it is reached.
    EXPECT_EQ(laterUpdates, 2) << "killed before its turn in the third pass";
    EXPECT_EQ(t->Position().z, 0.0f);
    // 30 frames are 0.5 s and give z 0.5. Had the spawned tween already moved in the pass that
    // created it, z would be 31/60, about 0.517, and outside the tolerance.
    Frames(30);
    EXPECT_EQ(updates, 3);
    EXPECT_NEAR(t->Position().z, 0.5f, 1e-4f);
    EXPECT_TRUE(spawned.IsPlaying());
}

TEST_F(TweenManagerTest, TweensUpdateInCreationOrderSoTheLaterOneWins) {
    Transform* t = NewTransform();
    Tween::MoveX(t, 5.0f, 1.0f);
    Tween::MoveX(t, -5.0f, 1.0f);
    // Both moves end on the 60th frame and both write x, so the final value is that of the last
    // one to update.
    Frames(60);
    EXPECT_EQ(t->Position().x, -5.0f);
}

TEST_F(TweenManagerTest, StaleHandlesAreHarmless) {
    Transform* t = NewTransform();
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    // A handle that never had a tween ignores every call, and its setters still return something
    // that can be chained.
    none.Kill(true);
    none.SetEase(Ease::InBack).SetLoops(3).Restart();

    TweenHandle old = Tween::MoveX(t, 1.0f, 0.0f);
    Frames(1);
    ASSERT_FALSE(old.IsActive());
    // The slot is reused by the next tween; the old handle must not reach it.
    int completed = 0;
    TweenHandle current = Tween::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed++; });
    // If any of these calls reached the new tween it would show below: the kill would complete it
    // early, the pause would stop it, and the delay of 5 s would keep it from finishing within 0.5
    // s.
    old.Kill(true);
    old.Pause();
    old.SetDelay(5.0f).SetLoops(-1);
    EXPECT_FALSE(old.IsComplete());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    // Handles must differ even when they name the same slot, otherwise an old one would pass for
    // its successor.
    EXPECT_FALSE(old == current);
    runtime.Advance(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->Position().x, 2.0f);
}

// A plain TEST rather than the fixture, because the manager has to be destroyed while the test is
// still running.
TEST(TweenManagerLifetimeTest, HandlesOutliveTheirManager) {
    TweenHandle handle;
    {
        Runtime runtime;
        TweenManager tweens(runtime);
        handle = Tween::MoveX(GameObject::Create("o")->transform, 1.0f, 1.0f);
        EXPECT_TRUE(handle.IsActive());
        EXPECT_EQ(TweenManager::Current(), &tweens);
    }
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();
    ScopedLogCapture log;
    // With no manager around, the error names the manager even though the transform is null as
    // well.
    EXPECT_FALSE(Tween::MoveX(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("no TweenManager"));
}

TEST_F(TweenManagerTest, BadArgumentsAreReportedAndHarmless) {
    ScopedLogCapture log;
    EXPECT_FALSE(Tween::Move(nullptr, Vector3::One(), 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("transform is null"));
    Transform* t = NewTransform();
    // A negative duration is reported but still yields a working tween, unlike the null transform
    // and the empty getter, which yield inactive handles.
    TweenHandle negative = Tween::MoveX(t, 3.0f, -1.0f);
    EXPECT_TRUE(log.Contains("duration"));
    EXPECT_FALSE(Tween::To(std::function<float()>(), [](float) {}, 1.0f, 1.0f).IsActive());
    Frames(1);
    EXPECT_EQ(t->Position().x, 3.0f) << "a negative duration runs as zero";
    EXPECT_FALSE(negative.IsActive());
}

TEST_F(TweenManagerTest, CapacityIsPreparedAndGrowingWarnsOnce) {
    tweens.SetCapacity(4, 1);
    Transform* t = NewTransform();
    ScopedLogCapture log(LogLevel::Warning);
    std::vector<TweenHandle> made;
    for (int i = 0; i < 4; ++i) made.push_back(Tween::MoveX(t, 1.0f, 1.0f));
    EXPECT_TRUE(log.Entries().empty());
    // Three more than the four prepared slots: one warning for the whole growth, 4 + 3 = 7 slots,
    // and the handles made before growing must still find their tweens.
    for (int i = 0; i < 3; ++i) made.push_back(Tween::MoveX(t, 1.0f, 1.0f));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(tweens.TweenSlots(), 7);
    for (const TweenHandle& h : made) EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 7);
}

class TweenRecycleTest : public TweenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TweenRecycleTest, GrownSlotsStayOnlyWhenRecycling) {
    const bool recycle = GetParam();
    // The first argument turns recycling on or off and the second is safe mode.
    tweens.Init(recycle, true);
    tweens.SetCapacity(2, 1);
    Transform* t = NewTransform();
    ScopedLogCapture quiet(LogLevel::Warning);
    for (int i = 0; i < 5; ++i) Tween::MoveX(t, 1.0f, 0.1f);
    EXPECT_EQ(tweens.TweenSlots(), 5);
    runtime.Advance(0.2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Five tweens outgrow the two prepared slots. Once all have ended, recycling keeps the five,
    // and without it the count falls back to the prepared two.
    EXPECT_EQ(tweens.TweenSlots(), recycle ? 5 : 2);
}

INSTANTIATE_TEST_SUITE_P(RecycleOnAndOff, TweenRecycleTest, ::testing::Bool(),
                         testutil::OnOff("Recycling", "NotRecycling"));

TEST_F(TweenManagerTest, CompleteTargetAndKillAll) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    TweenHandle finite = Tween::ScaleY(a, 2.0f, 1.0f);
    TweenHandle endless = Tween::ScaleX(a, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frames(6);
    // Only the finite tween counts. The endless one on the same target has no end to complete to
    // and plays on.
    EXPECT_EQ(tweens.CompleteTarget(a), 1);
    EXPECT_EQ(a->LocalScale().y, 2.0f);
    EXPECT_FALSE(finite.IsActive());
    EXPECT_TRUE(endless.IsPlaying());

    int killed = 0;
    Tween::MoveX(b, 1.0f, 1.0f).OnKill([&] { killed++; });
    // The endless scale and b's move are left; the completed tween was already killed and is not
    // counted again.
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, PausePlayRestartAndAutoKillOff) {
    Transform* t = NewTransform();
    TweenHandle move = Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    // 0.5 s of delay and 0.5 s of play put the linear move halfway. Elapsed further down reads
    // 1.0, so it leaves out the delay.
    runtime.Advance(1.0);
    EXPECT_NEAR(t->Position().x, 0.5f, 1e-4f);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    runtime.Advance(1.0);
    EXPECT_NEAR(t->Position().x, 0.5f, 1e-4f);
    move.Play();
    runtime.Advance(0.5);
    EXPECT_TRUE(move.IsComplete());
    EXPECT_TRUE(move.IsActive()) << "auto-kill off keeps a complete tween";
    EXPECT_EQ(move.Elapsed(), 1.0f);

    move.Restart();
    // Restart puts the start value back at once, before any frame runs.
    EXPECT_EQ(t->Position().x, 0.0f);
    runtime.Advance(0.75); // the delay runs again
    EXPECT_NEAR(t->Position().x, 0.25f, 1e-4f);
}

TEST_F(TweenManagerTest, CallbacksThatThrowAreLoggedAndPlayGoesOn) {
    Transform* t = NewTransform();
    ScopedLogCapture log(LogLevel::Error);
    // Made before the other tween and so updated first: an exception that escaped would keep the
    // other from its turn.
    Tween::MoveX(t, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("chest lid stuck"); });
    TweenHandle other = Tween::MoveY(t, 1.0f, 0.5f);
    runtime.Advance(0.2);
    EXPECT_TRUE(log.Contains("chest lid stuck"));
    EXPECT_EQ(t->Position().x, 1.0f);
    EXPECT_TRUE(other.IsPlaying());
}

} // namespace
