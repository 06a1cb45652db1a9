// The reward game in play: targets rising one after another, bobbing and swinging; the ball's
// fall, glow and activation; the ball breaking the targets it enters and ending the game when it
// leaves the arena; and the clearing of targets and stand.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "actors/EnemyManager.h"
#include "content/CheckPointTemplates.h"
#include "content/ChestTemplate.h"
#include "content/CoinTemplate.h"
#include "content/EnemyCatalogue.h"
#include "content/GroundCellTemplate.h"
#include "content/RewardTemplates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/LevelBuild.h"
#include "level/MovementBlocker.h"
#include "level/RegionManager.h"
#include "level/RewardBall.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"
#include "presentation/AudioHub.h"
#include "presentation/EnvironmentConfig.h"
#include "tests/level/LevelSceneFixture.h"
#include "tests/level/RewardSceneFixture.h"
#include "util/AutoPooler.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// Yaw in degrees in (-180, 180].
float Yaw(const engine::Transform* t) {
    // fmod keeps the sign of its dividend, so the remainder lies strictly between -360 and 360 and
    // one correction is enough: 270 becomes -90, and -180 becomes 180 because the lower bound is
    // excluded.
    float y = std::fmod(t->EulerAngles().y, 360.0f);
    if (y > 180.0f) y -= 360.0f;
    if (y <= -180.0f) y += 360.0f;
    return y;
}

/// World centre of the target's trigger: a ball there is inside the ring.
Vector3 RingCenter(const RewardTarget* t) {
    // The bounds are read in world space from the moving child, so the point includes the height
    // and yaw the target has at this moment. Ask for it right before placing the ball.
    return t->target->gameObject->GetComponent<engine::Collider>()->Bounds().Center();
}

// Counts root objects alone, so a component on a child, such as a ball still parented to its
// stand, does not add to the result. Objects already marked for destruction are left out as well.
template <class T> int CountInScene() {
    int count = 0;
    for (GameObject* root : engine::Scene::Active()->Roots())
        if (root->GetComponent<T>() && !root->IsDestroying()) ++count;
    return count;
}

// Drives the region manager directly, with no game controller behind it, so what a controller
// would do when the reward game ends does not happen here and a test clears targets and stand
// itself.
class RewardMotionTest : public RewardSceneFixture {
protected:
    // The base constructor has already created root by the time this body runs. The hub is there
    // so that tests can count sound requests by type.
    RewardMotionTest() { audio = root->AddComponent<AudioHub>(); }

    /// Builds the level and starts its reward game, as the level's completion does.
    void StartRewardGame(int level) {
        Build(level);
        Frames(1);
        regions->CreateRewardTargets(level);
        regions->CreateRewardBallStand();
        // Reset first, so that a stand missing from the scene shows up as null instead of a
        // pointer left from an earlier call.
        stand = nullptr;
        for (GameObject* r : engine::Scene::Active()->Roots())
            if (auto* s = r->GetComponent<RewardBallStand>(); s && !r->IsDestroying()) stand = s;
    }

    AudioHub* audio = nullptr;
    RewardBallStand* stand = nullptr;
};

// Target i starts to rise i * 0.3 s after the first, so one early reading catches the row in three
// different states, and a late one finds the whole row up and bobbing.
TEST_F(RewardMotionTest, TargetsRiseOneAfterAnotherThenBobWithoutSwinging) {
    StartRewardGame(1);
    const std::vector<RewardTarget*> targets = regions->RewardTargets();
    ASSERT_EQ(targets.size(), 5u);
    std::vector<float> yaws;
    for (RewardTarget* t : targets) yaws.push_back(Yaw(t->transform));
    // At 0.4 s the first target has been rising for 0.4 s, the second for 0.1 s, and the third has
    // 0.2 s left to wait. None has finished, hence no pop yet.
    Advance(0.4);
    EXPECT_GT(targets[0]->target->LocalPosition().y, GameOptions::REWARD_TARGET_INIT_Y + 1.0f) << "the first rises at once";
    EXPECT_GT(targets[1]->target->LocalPosition().y, GameOptions::REWARD_TARGET_INIT_Y) << "the second after 0.3 s";
    EXPECT_FLOAT_EQ(targets[2]->target->LocalPosition().y, GameOptions::REWARD_TARGET_INIT_Y) << "the third after 0.6 s";
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Pop).count, 0);
    // The fifth target starts after four delays and then needs one full rise. The 0.4 s already
    // spent comes on top, as slack for the last pop.
    Advance(4 * GameOptions::REWARD_TARGET_UP_DELAY + GameOptions::REWARD_TARGET_UP_DURATION);
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Pop).count, 5) << "each pops when it has risen";
    // The targets finished at different times and are at different points of their bob, so the
    // height is checked against a range, not a value.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        const float y = targets[i]->target->LocalPosition().y;
        EXPECT_GE(y, GameOptions::REWARD_TARGET_FINAL_Y - 1e-3f);
        EXPECT_LE(y, GameOptions::REWARD_TARGET_SHAKE_Y + 1e-3f);
        EXPECT_NEAR(Yaw(targets[i]->transform), yaws[i], 1e-3f) << "below level 5 nothing swings";
    }
    // The bob goes up and down between the rest and the shake heights, 1 s each way.
    Advance(GameOptions::REWARD_TARGET_SHAKE_DURATION * 0.5);
    const float mid = targets[4]->target->LocalPosition().y;
    // One full leg later the target is equally far into the opposite leg. The two heights would
    // match only if the first reading fell halfway; the 0.4 s of slack plus this half leg put it
    // near 0.9 s after the rise instead.
    Advance(GameOptions::REWARD_TARGET_SHAKE_DURATION);
    EXPECT_GT(std::abs(targets[4]->target->LocalPosition().y - mid), 1e-3f);
}

TEST_F(RewardMotionTest, ALoneTargetSweepsToTheFarSideAndBack) {
    StartRewardGame(5);
    ASSERT_EQ(regions->RewardTargets().size(), 1u);
    RewardTarget* target = regions->RewardTargets()[0];
    const float angle = target->Angle();
    // Either side is a valid start, so the checks below use the sign of the angle and not a fixed
    // direction.
    ASSERT_EQ(std::abs(angle), GameOptions::REWARD_TARGET_ANGLE_RANGE);
    EXPECT_NEAR(Yaw(target->transform), angle, 1e-3f);
    // The swing waits 0.25 s, then crosses in 0.75 s. The extra 0.02 s takes the reading just past
    // the turn, where the easing is slow and one degree of tolerance covers it.
    Advance(0.25 + 0.75 + 0.02);
    EXPECT_NEAR(Yaw(target->transform), -angle, 1.0f) << "swept across in 0.75 s";
    Advance(0.75);
    EXPECT_NEAR(Yaw(target->transform), angle, 1.0f) << "and back";
    // Half of a 0.75 s crossing. The 0.02 s from the first step is still included, so the yaw is a
    // little past zero.
    Advance(0.375);
    // In-out-quad is at its fastest halfway, about 3 degrees a frame.
    EXPECT_NEAR(Yaw(target->transform), 0.0f, 8.0f) << "halfway across";
}

TEST_F(RewardMotionTest, OfThreeSwingingTargetsOneStandsStill) {
    StartRewardGame(12);
    const std::vector<RewardTarget*> targets = regions->RewardTargets();
    ASSERT_EQ(targets.size(), 3u);
    std::vector<float> yaws;
    for (RewardTarget* t : targets) yaws.push_back(Yaw(t->transform));
    // Motion is judged from a single reading against the start, so this moment must not be one at
    // which a swinging target is back where it began.
    Advance(2.0);
    int still = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const bool moved = std::abs(Yaw(targets[i]->transform) - yaws[i]) > 1.0f;
        // Ties what is seen to what the target reports: a move duration of zero has to mean a
        // target that stands still, and a positive one a target that turned.
        EXPECT_EQ(moved, targets[i]->MoveDuration() > 0.0f) << i;
        if (!moved) ++still;
    }
    EXPECT_EQ(still, 1);
}

TEST_F(RewardMotionTest, TheBallFallsOntoItsStandThenGlowsAndCanBeStruck) {
    StartRewardGame(3);
    ASSERT_NE(stand, nullptr);
    RewardBall* ball = stand->rewardBall;
    ASSERT_NE(ball, nullptr);
    const Vector3 standAt = regions->CalcRewardBallStandPosition();
    // The ball is still a child of the stand while it falls, so its height is read in local space.
    // After placement the checks switch to world space.
    EXPECT_FLOAT_EQ(ball->transform->LocalPosition().y, GameOptions::REWARD_BALL_INIT_Y);
    EXPECT_FALSE(stand->Arena()->Enabled());
    EXPECT_FALSE(ball->BallCollider()->Enabled()) << "the falling ball touches nothing";
    Advance(1.0);
    EXPECT_FALSE(ball->IsActive());
    Advance(GameOptions::REWARD_BALL_DOWN_DURATION - 1.0 + 0.05);
    EXPECT_TRUE(ball->IsActive());
    EXPECT_EQ(ball->transform->Parent(), nullptr) << "placed, it leaves the stand where it is";
    EXPECT_NEAR(ball->transform->Position().x, standAt.x, 1e-3f);
    EXPECT_TRUE(stand->Arena()->Enabled());
    EXPECT_TRUE(ball->BallCollider()->Enabled());
    // The glow: dim, to white over 2 s, 1 s held, back to dim over 2 s, again and again.
    const float dim = GameOptions::REWARD_BALL_GLOW_DIM_VALUE;
    // Two seconds of brightening plus 0.5 s lands in the middle of the one second held at white,
    // so a small timing offset cannot change the value.
    Advance(GameOptions::REWARD_BALL_GLOW_DURATION + 0.5);
    EXPECT_NEAR(stand->ballGlow->color.r, 1.0f, 1e-3f);
    // 2.5 s so far plus 0.5 s of hold and 2 s of dimming makes 5 s, the end of one loop.
    Advance(0.5 + GameOptions::REWARD_BALL_GLOW_DURATION);
    // In-quad ends steeply, so a frame's offset shows.
    EXPECT_NEAR(stand->ballGlow->color.r, dim, 0.05f) << "dim again after one 5 s loop";
    // The bob stays between the rest height and the bob height.
    for (int i = 0; i < 20; ++i) {
        Advance(0.1);
        // The ball no longer has a parent, so the stand's height is subtracted to compare with
        // constants measured from the stand.
        const float y = ball->transform->Position().y - standAt.y;
        EXPECT_GE(y, GameOptions::REWARD_BALL_FINAL_Y - 1e-3f);
        EXPECT_LE(y, GameOptions::REWARD_BALL_SHAKE_Y + 1e-3f);
    }
}

TEST_F(RewardMotionTest, TheBallBreaksTheTargetsItEntersAndLeavingTheArenaEndsTheGame) {
    StartRewardGame(2); // three still targets, 35 degrees apart: the ball in one ring is clear of the others
    ASSERT_EQ(regions->RewardTargets().size(), 3u);
    Advance(3.0); // targets up, ball placed
    RewardBall* ball = stand->rewardBall;
    ASSERT_TRUE(ball && ball->IsActive());
    RewardTarget* first = regions->RewardTargets()[0];
    RewardTarget* other = regions->RewardTargets()[1];
    // The bob tween writes the ball's position; left running, it would compete with the positions
    // set by hand below.
    engine::Tween::KillTarget(ball->transform); // as a strike does
    ball->transform->SetPosition(RingCenter(first));
    Frames(3);
    EXPECT_TRUE(first->IsBroken());
    EXPECT_FALSE(other->IsBroken());
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::EnemyDefeat).count, 1);
    // Calls the break directly, without another trigger entry, so it is the target's own state
    // that has to stop a second sound.
    first->Break();
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::EnemyDefeat).count, 1) << "a broken target breaks once";

    const Vector3 standAt = stand->transform->Position();
    // Three units beyond the radius, so that the ball is outside the arena trigger as a whole and
    // not merely touching its edge.
    ball->transform->SetPosition(standAt + Vector3(0.0f, 1.0f, content::REWARD_ARENA_RADIUS + 3.0f));
    Frames(3);
    EXPECT_EQ(CountInScene<RewardBall>(), 0) << "the ball went with the end of the game";
    // The stand outlives the ball here, as no controller clears it, so its pointer can still be
    // read and must not refer to the destroyed ball.
    EXPECT_EQ(stand->rewardBall, nullptr);
}

TEST_F(RewardMotionTest, ClearingTakesBrokenTargetsAtOnceAndShrinksTheRest) {
    StartRewardGame(12);
    Advance(3.0);
    // A copy of the list: clearing empties the region's own one while the objects are still
    // shrinking, and the checks below need the pointers.
    std::vector<RewardTarget*> targets = regions->RewardTargets();
    ASSERT_EQ(targets.size(), 3u);
    // Breaking the middle one leaves indexes 0 and 2 to shrink, so the first and last can be told
    // apart by when they vanish.
    targets[1]->Break();
    regions->ClearRewardTargets();
    EXPECT_TRUE(regions->RewardTargets().empty());
    Frames(1);
    EXPECT_EQ(CountInScene<RewardTarget>(), 2) << "the broken one is gone at once";
    Advance(0.9);
    EXPECT_LT(targets[0]->target->LocalScale().x, GameOptions::REWARD_TARGET_FINAL_SCALE * 0.6f) << "in-back: late and fast";
    Advance(0.15);
    EXPECT_EQ(CountInScene<RewardTarget>(), 1) << "the first shrank away in 1 s";
    Advance(0.2);
    EXPECT_EQ(CountInScene<RewardTarget>(), 0) << "the last, 0.2 s later";

    // Fetched before the clearing, since afterwards the stand is on its way out. The fence has to
    // be off at once, before the frame that removes the stand.
    MovementBlocker* fence = stand->pusherBlocker;
    regions->ClearRewardBallStand();
    EXPECT_FALSE(fence->gameObject->ActiveSelf());
    Frames(1);
    EXPECT_EQ(CountInScene<RewardBallStand>(), 0);
    EXPECT_EQ(CountInScene<RewardBall>(), 0) << "a ball still out goes with its stand";
    regions->ClearRewardBallStand(); // nothing left: nothing happens
}

/// The reward game run by the game controller, as the last enemy's fall starts it.
class RewardGameFlowTest : public LevelSceneFixture {
protected:
    // Takes the controller's own path, restart and then completion, so ending the game also runs
    // its follow-up: coin units, reward chests and the clearing of the stand.
    GameManager& StartRewardGame(int level) {
        GameManager& controller = *game.gameManager;
        controller.RestartLevel(level);
        Frames(1);
        controller.LevelCompleted();
        Advance(3.0); // targets up, ball placed
        for (GameObject* r : engine::Scene::Active()->Roots())
            if (auto* s = r->GetComponent<RewardBallStand>(); s && !r->IsDestroying()) stand = s;
        return controller;
    }
    RewardBallStand* stand = nullptr;
};

TEST_F(RewardGameFlowTest, BrokenTargetsRaiseTheCoinUnitsAndTheBallLeavingDropsTheRewardChests) {
    // Both passes share one controller, so the second also shows that a restart resets things:
    // coin units count from 1 again, one chest is active and the exit is gone.
    for (const bool hitsTarget : {true, false}) {
        SCOPED_TRACE(hitsTarget ? "through a target" : "straight out");
        GameManager& controller = StartRewardGame(2); // targets 35 degrees apart: the ball in one ring is clear of the others
        ASSERT_NE(stand, nullptr);
        RewardBall* ball = stand->rewardBall;
        ASSERT_TRUE(ball && ball->IsActive());
        RewardTarget* target = Region().RewardTargets().at(0);
        engine::Tween::KillTarget(ball->transform);
        if (hitsTarget) {
            ball->transform->SetPosition(RingCenter(target));
            Frames(3);
        }
        // The base unit is 1 and a broken target adds its multiplier: a multiplier of 3 would give
        // 4. The broken target stays in the scene until cleared, so it can still be read.
        EXPECT_EQ(controller.coinUnits, 1 + (hitsTarget ? target->coinMultiplier : 0));
        ball->transform->SetPosition(stand->transform->Position() +
                                     Vector3(0.0f, 1.0f, content::REWARD_ARENA_RADIUS + 3.0f));
        Frames(3);
        EXPECT_FALSE(controller.IsRewardGameStarted()) << "leaving the arena ends the game";
        EXPECT_EQ(Chest::chestPool->ActiveCount(), 1) << "one reward chest below level 86";
        EXPECT_EQ(CountInScene<RewardBallStand>(), 0);

        Advance(1.0);
        Chest* chest = nullptr;
        // Chests are pooled, so an inactive one may be among the roots; the active one is the
        // chest that was dropped.
        for (GameObject* r : engine::Scene::Active()->Roots())
            if (auto* c = r->GetComponent<Chest>(); c && r->ActiveSelf()) chest = c;
        ASSERT_NE(chest, nullptr);
        EXPECT_TRUE(chest->IsRewardChest());
        // Checked right before opening, so that an exit found afterwards can only come from the
        // chest.
        ASSERT_EQ(Region().LevelExit(), nullptr);
        chest->Open();
        EXPECT_NE(Region().LevelExit(), nullptr) << "opening the reward chest shows the exit";
    }
}

TEST_F(RewardGameFlowTest, ARestartDuringTheRewardGameLeavesNothingOfItAndTheNextOneEnds) {
    GameManager& controller = StartRewardGame(3);
    ASSERT_NE(stand, nullptr);
    RewardBall* oldBall = stand->rewardBall;
    engine::Tween::KillTarget(oldBall->transform);
    // A placed ball has no parent, so removing the stand does not take it along; the restart has
    // to clear it separately.
    oldBall->transform->SetPosition(stand->transform->Position() + Vector3(2.0f, 1.0f, 0.0f)); // struck, in flight
    Frames(1);
    controller.RestartLevel(3); // the hero was knocked down meanwhile
    Frames(1);
    EXPECT_EQ(CountInScene<RewardTarget>(), 0);
    EXPECT_EQ(CountInScene<RewardBallStand>(), 0);
    EXPECT_EQ(CountInScene<RewardBall>(), 0);
    EXPECT_TRUE(Region().RewardTargets().empty());

    // The old stand is destroyed, and the search below assigns only when it finds one, so a stale
    // pointer would hide a missing stand.
    stand = nullptr;
    controller.LevelCompleted();
    Advance(3.0);
    for (GameObject* r : engine::Scene::Active()->Roots())
        if (auto* s = r->GetComponent<RewardBallStand>(); s && !r->IsDestroying()) stand = s;
    ASSERT_NE(stand, nullptr);
    // Targets left over from the interrupted attempt would make the scene count exceed the
    // region's list.
    EXPECT_EQ(CountInScene<RewardTarget>(), static_cast<int>(Region().RewardTargets().size()));
    RewardBall* ball = stand->rewardBall;
    engine::Tween::KillTarget(ball->transform);
    ball->transform->SetPosition(stand->transform->Position() + Vector3(0.0f, 1.0f, content::REWARD_ARENA_RADIUS + 3.0f));
    Frames(3);
    EXPECT_FALSE(controller.IsRewardGameStarted()) << "the second attempt completes";
    EXPECT_EQ(Chest::chestPool->ActiveCount(), 1);
}

} // namespace
