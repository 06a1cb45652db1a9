// The reward game's set-up: target counts, values, angles, distances and swing times by level,
// drawn under the level's own seed without disturbing the generator; the targets and the ball
// stand placed at the far edge of the last cell; and the reward content.
#include <algorithm>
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
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/LevelBuild.h"
#include "level/MovementBlocker.h"
#include "level/RegionManager.h"
#include "level/RewardBall.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"
#include "presentation/EnvironmentConfig.h"
#include "tests/level/RewardSceneFixture.h"
#include "util/AutoPooler.h"

using engine::Vector3;

namespace {

// Works on its own copy, so the caller's list keeps the order that ties each entry to its target.
template <class T> std::vector<T> Sorted(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values;
}

class RewardGameTest : public RewardSceneFixture {
protected:
    /// Builds the level, then sets up its reward targets.
    RegionManager& TargetsOf(int level) {
        // The level has to be built first, since the targets are placed from the position of its
        // last cell.
        Build(level);
        regions->CreateRewardTargets(level);
        return *regions;
    }
};

TEST_F(RewardGameTest, TargetsByLevelFollowTheTables) {
    // Expected set-up for one level. Angles and distances are listed in target order; values and
    // swing times are compared sorted, because their order may differ from level to level.
    struct Case {
        int level;
        std::vector<float> angles;
        std::vector<float> distances;
        std::vector<std::vector<int>> valueSets;   ///< the sorted values are one of these
        std::vector<float> durationSet;            ///< the sorted swing times
    };
    // Angles run evenly from -35 to 35, so n targets lie 70 / (n - 1) degrees apart: 35 for three,
    // 17.5 for five. Distances start at 3 and grow by 1 per target. Where two value sets are
    // given, both have the same sum, such as 2 + 2 + 5 and 1 + 3 + 5.
    const std::vector<Case> cases = {
        {1, {-35, -17.5f, 0, 17.5f, 35}, {3, 4, 5, 6, 7}, {{1, 1, 2, 2, 4}}, {-1, -1, -1, -1, -1}},
        {2, {-35, 0, 35}, {3, 4, 5}, {{2, 2, 5}, {1, 3, 5}}, {-1, -1, -1}},
        {3, {-35, -35 + 70.0f / 3, -35 + 140.0f / 3, 35}, {3, 4, 5, 6}, {{1, 2, 3, 4}, {1, 1, 3, 5}}, {-1, -1, -1, -1}},
        {4, {-35, -17.5f, 0, 17.5f, 35}, {3, 4, 5, 6, 7}, {{1, 1, 2, 2, 4}}, {-1, -1, -1, -1, -1}},
        {6, {-35, 35}, {3, 4}, {{4, 5}, {3, 6}}, {1, 8}},
        {9, {-35, -17.5f, 0, 17.5f, 35}, {3, 4, 5, 6, 7}, {{1, 1, 2, 2, 4}}, {0, 1, 2, 3, 4}},
        {12, {-35, 0, 35}, {3, 4, 5}, {{2, 2, 5}, {1, 3, 5}}, {0, 1, 2}},
        {13, {-35, -35 + 70.0f / 3, -35 + 140.0f / 3, 35}, {3, 4, 5, 6}, {{1, 2, 3, 4}, {1, 1, 3, 5}}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // This local reference hides the fixture's pointer of the same name, hence the dot in the
        // calls below.
        RegionManager& regions = TargetsOf(c.level);
        // The sizes must agree before the loop indexes both lists; a mismatch ends the test here.
        ASSERT_EQ(regions.TargetAngles().size(), c.angles.size());
        for (std::size_t i = 0; i < c.angles.size(); ++i) EXPECT_NEAR(regions.TargetAngles()[i], c.angles[i], 1e-4f);
        EXPECT_EQ(regions.TargetDistances(), c.distances);
        const std::vector<int> values = Sorted(regions.TargetValues());
        // The draw picks one of the allowed sets, so finding the sorted values in any of them is
        // enough.
        EXPECT_NE(std::find(c.valueSets.begin(), c.valueSets.end(), values), c.valueSets.end());
        EXPECT_EQ(Sorted(regions.TargetDurations()), c.durationSet);
        EXPECT_EQ(regions.RewardTargets().size(), c.angles.size());
    }
}

TEST_F(RewardGameTest, ALoneTargetIsWorthEightAndSwingsToTheOtherSide) {
    // Each of these levels is a multiple of five and gets a single target, unlike the levels in
    // the table above.
    for (int level : {5, 10, 15, 20}) {
        SCOPED_TRACE(level);
        RegionManager& regions = TargetsOf(level);
        ASSERT_EQ(regions.TargetValues(), std::vector<int>{8});
        EXPECT_EQ(regions.TargetDistances(), std::vector<float>{6.0f});
        EXPECT_EQ(regions.TargetDurations(), std::vector<float>{0.75f});
        const float angle = regions.TargetAngles().at(0);
        // The draw chooses the side, so either end of the range is right, but nothing between them
        // is. The exact comparison relies on the angle being one of these constants and not a
        // computed value.
        EXPECT_TRUE(angle == -35.0f || angle == 35.0f) << angle;
    }
}

TEST_F(RewardGameTest, TargetsDependOnTheLevelOnlyAndLeaveTheGeneratorAsItWas) {
    // The level is built once; the loop then sets up its targets again on the same cells.
    TargetsOf(12);
    const std::vector<int> values = regions->TargetValues();
    const std::vector<float> durations = regions->TargetDurations();
    for (int seed : {1, 99, 12345}) {
        SCOPED_TRACE(seed);
        // Each seed puts the shared generator in a different state, so equal targets show that the
        // outside state does not reach the draw.
        engine::Random::InitState(seed);
        // Read after the reseed and just before the call, so the comparison covers the set-up
        // alone.
        const engine::Random::State before = engine::Random::GetState();
        regions->CreateRewardTargets(12);
        EXPECT_EQ(engine::Random::GetState(), before);
        EXPECT_EQ(regions->TargetValues(), values);
        EXPECT_EQ(regions->TargetDurations(), durations);
    }
}

TEST_F(RewardGameTest, TargetsAndStandStandAtTheFarEdgeOfTheLastCell) {
    RegionManager& regions = TargetsOf(12);
    const Vector3 last = regions.Cells().back()->transform->Position();
    const Vector3 stand = regions.CalcRewardBallStandPosition();
    EXPECT_NEAR(stand.x, last.x, 1e-4f);
    // The stand lies ahead of the last cell's centre along z only, which is why x is expected to
    // match the centre.
    EXPECT_NEAR(stand.z, last.z + 14.0f * GameOptions::REWARD_BALL_STAND_OFFSET, 1e-4f);

    const std::vector<RewardTarget*>& targets = regions.RewardTargets();
    // Level 12 has three targets, as in the table test; the count is asserted because the loop
    // indexes other lists by i.
    ASSERT_EQ(targets.size(), 3u);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        const RewardTarget* t = targets[i];
        EXPECT_EQ(t->coinMultiplier, regions.TargetValues()[i]) << "the template of the drawn value";
        // Each target's root stands on the ball stand itself. The root's turn gives the direction
        // and the child's local z the distance, so -35 degrees at 3 units puts the target about
        // 1.7 units to the side and 2.5 ahead.
        EXPECT_NEAR((t->transform->Position() - stand).Magnitude(), 0.0f, 1e-4f);
        // The angle read back lies between 0 and 360, so a drawn -35 is expected as 325.
        EXPECT_NEAR(t->transform->EulerAngles().y, regions.TargetAngles()[i] < 0 ? regions.TargetAngles()[i] + 360.0f
                                                                                   : regions.TargetAngles()[i], 1e-2f);
        EXPECT_NEAR(t->target->LocalPosition().y, GameOptions::REWARD_TARGET_INIT_Y, 1e-5f) << "hidden below";
        EXPECT_NEAR(t->target->LocalPosition().z, regions.TargetDistances()[i], 1e-5f);
        EXPECT_EQ(t->target->LocalScale(), Vector3(1.3f, 1.0f, 1.3f));
        // The targets come up one after another: the first has no delay and each later one waits a
        // step longer.
        EXPECT_NEAR(t->Delay(), static_cast<float>(i) * GameOptions::REWARD_TARGET_UP_DELAY, 1e-6f);
        EXPECT_EQ(t->MoveDuration(), regions.TargetDurations()[i]);
    }

    regions.CreateRewardBallStand();
    // The creating call is not asked for a result, so the stand is looked up among the scene's
    // root objects.
    RewardBallStand* standObject = nullptr;
    for (engine::GameObject* root : engine::Scene::Active()->Roots())
        if (auto* s = root->GetComponent<RewardBallStand>()) standObject = s;
    ASSERT_NE(standObject, nullptr);
    EXPECT_NEAR((standObject->transform->Position() - stand).Magnitude(), 0.0f, 1e-4f);
    // The ball begins at its initial height and the glow at its dim value, before anything has
    // moved or lit them.
    EXPECT_NEAR(standObject->rewardBall->transform->LocalPosition().y, GameOptions::REWARD_BALL_INIT_Y, 1e-5f);
    EXPECT_NEAR(standObject->ballGlow->color.r, GameOptions::REWARD_BALL_GLOW_DIM_VALUE, 1e-6f);
}

TEST_F(RewardGameTest, RewardContentCarriesValuesTriggersAndAnArenaAroundTheFarthestTarget) {
    const std::vector<engine::Template> templates = content::RewardTargetTemplates();
    ASSERT_EQ(templates.size(), 8u);
    // The templates are ordered by value: entry k is worth k + 1, so the lone target's 8 is the
    // last one.
    for (int k = 0; k < 8; ++k) {
        engine::GameObject* copy = Spawn(templates[static_cast<std::size_t>(k)]);
        auto* target = copy->GetComponent<RewardTarget>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->coinMultiplier, k + 1);
        ASSERT_NE(target->target, nullptr);
        EXPECT_EQ(target->target->gameObject->Layer(), Layers::REWARD_TARGET);
        // The collider sits on the child that moves, not on the root, so the trigger follows the
        // target as it rises and swings.
        auto* trigger = target->target->gameObject->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
    }

    engine::GameObject* standCopy = Spawn(content::RewardBallStandTemplate());
    auto* stand = standCopy->GetComponent<RewardBallStand>();
    // All the parts are asserted together, because the checks below dereference them.
    ASSERT_TRUE(stand && stand->rewardBall && stand->ballGlow && stand->pusherBlocker);
    EXPECT_FLOAT_EQ(stand->ballInitY, 0.9f);
    ASSERT_NE(stand->Arena(), nullptr);
    EXPECT_FALSE(stand->Arena()->Enabled()) << "the arena is live only once the ball is placed";
    EXPECT_TRUE(stand->Arena()->isTrigger);
    // The farthest target stands 7 units out; its ring must lie inside the arena too.
    EXPECT_GE(stand->Arena()->Radius(), 8.0f);
    ASSERT_NE(stand->rewardBall->BallCollider(), nullptr);
    EXPECT_FALSE(stand->rewardBall->BallCollider()->Enabled()) << "the falling ball touches nothing";
    EXPECT_EQ(stand->pusherBlocker->gameObject->Layer(), Layers::OUTSIDE);
}

TEST_F(RewardGameTest, BadLevelsAndMissingTemplatesAreReported) {
    Build(3);
    // Capture starts after the build, so only messages from the calls below are searched.
    engine::ScopedLogCapture log(engine::LogLevel::Error);
    // Levels count from 1, so 0 is the nearest value that has to be reported.
    regions->CreateRewardTargets(0);
    EXPECT_TRUE(log.Contains("below 1"));
    // Templates exist for values 1 to 8, so 9 is the first one past the end; the call has to
    // report it and return null.
    EXPECT_EQ(regions->CreateRewardTarget(9, Vector3::Zero(), 0.0f, 3.0f, 0.0f, -1.0f), nullptr);
    EXPECT_TRUE(log.Contains("value 9"));
}

} // namespace
