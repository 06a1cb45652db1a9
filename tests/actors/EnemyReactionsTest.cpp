// Enemy reactions to hits: hit streak knockouts, stun or flight by hit points, the flight's
// distances, landing, falling off the path, burial and recovery.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyAnimation.h"
#include "actors/GyroRotating.h"
#include "actors/Player.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "tests/actors/EnemyScene.h"

using engine::Vector3;

namespace {

class EnemyReactionsTest : public EnemyScene {
protected:
    EnemyReactionsTest() {
        hero = engine::GameObject::Create("Hero");
        hero->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 0.0f, -5.0f));
        manager->UpdatePlayer(hero->transform);
        manager->UpdateWithLevel(1, 0);
        Frames(1); // the cell joins the physics world
    }

    /// Horizontal distance, world units.
    static float FlatDistance(Vector3 a, Vector3 b) {
        const Vector3 d{a.x - b.x, 0.0f, a.z - b.z};
        return d.Magnitude();
    }

    /// Knocks enemy along direction (unit, on the ground plane) as a loose body does: a ball
    /// rolls into it at speed (world units per second) and is gone once it has struck.
    void Shove(Enemy* enemy, Vector3 direction, float speed) {
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        ball->transform->SetPosition(enemy->transform->Position() - direction * 1.2f + Vector3(0.0f, 0.75f, 0.0f));
        ball->AddComponent<engine::SphereCollider>(0.5f);
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->mass = 2.0f;
        body->SetUseGravity(false);
        body->SetVelocity(direction * speed);
        for (int i = 0; i < 30 && Vector3::Dot(enemy->Body()->Velocity(), direction) <= 0.0f; ++i) Frames(1);
        engine::Destroy(ball);
        Frames(1);
    }

    static float FlatSpeed(const engine::Rigidbody* body) {
        const Vector3 v = body->Velocity();
        return Vector3(v.x, 0.0f, v.z).Magnitude();
    }

    engine::GameObject* hero = nullptr;
};

struct StreakCase {
    const char* name;
    std::vector<float> powers; ///< one push each
    float gap;                 ///< real seconds between pushes
    bool knockedOut;
};

void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.name; }

class HitStreakTest : public EnemyReactionsTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(HitStreakTest, QuickPushesKnockAnEnemyOutWhateverItsHitPoints) {
    const StreakCase& c = GetParam();
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee); // threshold 5
    for (std::size_t i = 0; i < c.powers.size(); ++i) {
        if (i > 0) Advance(c.gap);
        enemy->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), c.powers[i], 0.0f);
    }
    EXPECT_EQ(enemy->IsDead(), c.knockedOut);
    EXPECT_EQ(enemy->IsBlownUp(), c.knockedOut) << "a knockout flies, a kept streak only stuns";
    EXPECT_EQ(enemy->hitPoints <= 0.0f, c.knockedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Streaks, HitStreakTest,
    ::testing::Values(StreakCase{"FiveLight", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.2, true},
                      StreakCase{"FourLight", {0.5f, 0.5f, 0.5f, 0.5f}, 0.2, false},
                      StreakCase{"FiveLightTooSlow", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1.2, false},
                      StreakCase{"FullChargeCountsThree", {1.0f, 0.5f, 0.5f}, 0.2, true},
                      StreakCase{"OneFullChargeAlone", {1.0f}, 0.2, false}),
    [](const ::testing::TestParamInfo<StreakCase>& info) { return info.param.name; });

TEST_F(EnemyReactionsTest, HitPointsDecideStunFlightOrDeathAndTheFlightsLength) {
    struct Case {
        float damage;
        bool flies;
        bool dies;
        float landingDistance; ///< from the start, for power 0.4 along the push
    };
    // Power 0.4: one unit at once, 9 x power in flight, power more to the landing point; a
    // knockout flies 25 % further (power 0.5).
    const Case cases[] = {{0.5f, false, false, 0.0f}, {0.51f, true, false, 5.0f}, {1.0f, true, true, 6.0f}};
    float x = -4.0f;
    for (const Case& c : cases) {
        Enemy* enemy = MakeEnemy(EnemyType::Titan, false, false, {x, 0.0f, -4.0f}); // threshold 15: no knockout
        x += 4.0f;
        const Vector3 start = enemy->transform->Position();
        enemy->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.4f, c.damage);
        EXPECT_EQ(enemy->IsBlownUp(), c.flies) << "damage " << c.damage;
        EXPECT_EQ(enemy->IsStunned(), !c.flies) << "damage " << c.damage;
        EXPECT_EQ(enemy->IsDead(), c.dies) << "damage " << c.damage;
        if (c.flies) {
            EXPECT_NEAR(FlatDistance(enemy->HitGroundPosition(), start), c.landingDistance, 1e-4f);
            EXPECT_EQ(enemy->AIState(), EnemyAIState::Disabled) << "no thinking in the air";
            EXPECT_TRUE(enemy->defeatTrails->ActiveSelf());
        } else {
            EXPECT_FLOAT_EQ(enemy->CurrentRecoveryTime(), GameOptions::ENEMY_STUN_DURATION);
            Advance(0.5);
            EXPECT_NEAR(FlatDistance(enemy->transform->Position(), start), 4.0f, 0.05f) << "a stun slides 4 units";
        }
    }
}

TEST_F(EnemyReactionsTest, AFlightOverEmptySpaceFallsAwayAndIsDestroyed) {
    Enemy* enemy = MakeEnemy(EnemyType::Titan);
    engine::Ref<Enemy> ref(enemy);
    enemy->BecomePushed(Vector3(1.0f, 0.0f, 0.0f), 1.0f, 0.6f); // lands 11 units out, the cell is 7 wide each way
    EXPECT_FALSE(enemy->IsDead()) << "alive in the air";
    Advance(0.4);
    EXPECT_TRUE(enemy->IsDead()) << "a defeat as it leaves the path";
    EXPECT_FALSE(enemy->BodyCollider()->Enabled());
    Advance(1.0);
    ASSERT_TRUE(ref);
    EXPECT_LT(enemy->transform->Position().y, -10.0f) << "falling";
    Advance(1.2);
    EXPECT_FALSE(ref) << "destroyed at the bottom of the fall";
}

TEST_F(EnemyReactionsTest, ALandedEnemyWobblesThenRecoversAndADeadOneIsBuried) {
    Enemy* alive = MakeEnemy(EnemyType::Titan, false, false, {-3.0f, 0.0f, 0.0f});
    Enemy* dead = MakeEnemy(EnemyType::Titan, false, false, {3.0f, 0.0f, 0.0f});
    engine::Ref<Enemy> deadRef(dead);
    alive->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.3f, 0.6f);
    dead->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.3f, 1.0f);
    Advance(0.4);
    ASSERT_TRUE(deadRef);
    EXPECT_EQ(alive->ModelAnimator()->GetInteger(EnemyAnimation::STATE_ID), EnemyAnimation::HIT_STATE_UNSTABLE);
    EXPECT_TRUE(alive->IsBlownUp());
    EXPECT_EQ(dead->gameObject->Layer(), Layers::DEAD);
    EXPECT_FALSE(dead->gyroRotating->Enabled()) << "a fallen top stops";

    Advance(3.0); // the longest wobble
    EXPECT_FALSE(alive->IsBlownUp());
    EXPECT_TRUE(alive->IsWary());
    EXPECT_NE(alive->AIState(), EnemyAIState::Disabled) << "back to thinking";
    EXPECT_EQ(alive->ModelAnimator()->GetInteger(EnemyAnimation::STATE_ID), EnemyAnimation::HIT_STATE_NONE);
    EXPECT_FALSE(alive->defeatTrails->ActiveSelf());

    Advance(1.0); // the longest lie, the sink and the end of the frame
    EXPECT_FALSE(deadRef) << "buried and gone";
}

TEST_F(EnemyReactionsTest, AStunOrBounceTowardsEmptySpaceStaysPut) {
    Enemy* enemy = MakeEnemy(EnemyType::Titan, false, false, {6.0f, 0.0f, 0.0f});
    const Vector3 start = enemy->transform->Position();
    enemy->BecomeStunned(Vector3(1.0f, 0.0f, 0.0f), false, false);
    Advance(0.4);
    EXPECT_NEAR(FlatDistance(enemy->transform->Position(), start), 0.0f, 0.05f);
    enemy->BounceBack(Vector3(-1.0f, 0.0f, 0.0f)); // the hero on the inside: thrown outwards
    Advance(0.4);
    EXPECT_NEAR(FlatDistance(enemy->transform->Position(), start), 0.0f, 0.05f);
    enemy->BounceBack(Vector3(1.0f, 0.0f, 0.0f));
    Advance(0.4);
    EXPECT_NEAR(FlatDistance(enemy->transform->Position(), start), 2.0f, 0.05f) << "inwards, away from the hero";
}

TEST_F(EnemyReactionsTest, ALightStunStopsAStoppableDashUnlessTheKindNeverStopsIt) {
    auto* player = hero->AddComponent<Player>();
    engine::GameObject* attackObject = engine::GameObject::Create("HeroAttack", hero->transform);
    attackObject->AddComponent<engine::SphereCollider>(0.5f)->isTrigger = true;
    player->currentAttack = attackObject->AddComponent<Attack>();
    struct Case {
        EnemyType type;
        float damage;
        bool stoppable; ///< the hero's attack can be stopped by enemies
        bool stops;
    };
    const Case cases[] = {{EnemyType::BasicMelee, 0.05f, true, true},
                          {EnemyType::BasicMelee, 0.1f, true, false},
                          {EnemyType::BasicMelee, 0.05f, false, false},
                          {EnemyType::FastMelee, 0.05f, true, false}};
    float x = -5.0f;
    for (const Case& c : cases) {
        Enemy* enemy = MakeEnemy(c.type, false, false, {x, 0.0f, 0.0f});
        x += 3.0f;
        player->currentAttack->canBeStoppedByEnemies = c.stoppable;
        engine::Tween::KillTarget(hero->transform);
        engine::Tween::Move(hero->transform, hero->transform->Position() + Vector3(0.0f, 0.0f, -1.0f), 5.0f);
        const Vector3 start = enemy->transform->Position();
        enemy->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.5f, c.damage);
        EXPECT_EQ(!engine::Tween::IsTweening(hero->transform), c.stops) << ToString(c.type) << " " << c.damage;
        Advance(0.4);
        EXPECT_NEAR(FlatDistance(enemy->transform->Position(), start), c.stops ? 2.0f : 4.0f, 0.05f)
            << "a stun that stops the dash slides half as far";
    }
}

TEST_F(EnemyReactionsTest, AShoveDoesNotCarryAThinkingOrStunnedEnemyAlong) {
    // The hero's body and loose props shove enemies as they meet; fences are only triggers, so a
    // shove that kept its speed would slide the enemy on and over the edge.
    struct Case {
        const char* name;
        bool stunned; ///< stunned by the run-in that shoved it, else thinking
    };
    const Case cases[] = {{"Thinking", false}, {"Stunned", true}};
    float x = -3.0f;
    for (const Case& c : cases) {
        Enemy* enemy = MakeEnemy(EnemyType::BasicMelee, false, false, {x, 0.0f, 0.0f});
        x += 6.0f;
        enemy->BecomeAwareOfPlayer();
        Frames(2);
        const Vector3 start = enemy->transform->Position();
        Shove(enemy, Vector3(0.0f, 0.0f, 1.0f), 8.0f);
        ASSERT_GT(enemy->transform->Position().z, start.z) << c.name << ": the ball struck";
        // The hero runs in sideways: a stun along x, the shove along z.
        if (c.stunned) enemy->BecomeStunned(Vector3(1.0f, 0.0f, 0.0f), true, false);
        Advance(0.4); // still thinking, or still recovering from the stun: neither walks
        EXPECT_LT(FlatSpeed(enemy->Body()), 0.01f) << c.name;
        EXPECT_LT(enemy->transform->Position().z - start.z, 0.5f) << c.name << ": slid on after the shove";
        EXPECT_EQ(enemy->IsStunned(), c.stunned) << c.name;
    }
}

TEST_F(EnemyReactionsTest, StunAndBounceSlidesStayOnTheGroundPlane) {
    // Blows come from the height of the hero's attack and run-ins from the hero's middle, so
    // their directions lean up or down; the slide keeps to the ground all the same.
    struct Case {
        const char* name;
        Vector3 offset;       ///< on the cell, clear of the others' slides
        Vector3 direction;    ///< as handed to the stun, or from the enemy to the hero for a bounce
        bool bounce;
        float flatDistance;   ///< world units along the ground
    };
    const Case cases[] = {{"StunLeaningDown", {-5.0f, 0.0f, 0.0f}, Vector3(0.6f, -0.64f, 0.48f), false, 4.0f},
                          {"StunLeaningUp", {-2.0f, 0.0f, 0.0f}, Vector3(0.0f, 0.6f, -0.8f), false, 4.0f},
                          {"StunStraightUp", {1.0f, 0.0f, 0.0f}, Vector3(0.0f, 1.0f, 0.0f), false, 0.0f},
                          {"BounceLeaningDown", {4.0f, 0.0f, 4.0f}, Vector3(0.8f, -0.6f, 0.0f), true, 2.0f}};
    for (const Case& c : cases) {
        Enemy* enemy = MakeEnemy(EnemyType::Titan, false, false, c.offset);
        Frames(2);
        const Vector3 start = enemy->transform->Position();
        if (c.bounce)
            enemy->BounceBack(c.direction);
        else
            enemy->BecomeStunned(c.direction, false, false);
        Advance(0.4);
        const Vector3 end = enemy->transform->Position();
        EXPECT_NEAR(end.y, start.y, 0.02f) << c.name << ": the enemy keeps its height";
        EXPECT_NEAR(FlatDistance(end, start), c.flatDistance, 0.05f) << c.name;
    }
}

struct FenceCase {
    const char* name;
    bool alwaysFallOff;
    float hitPoints;       ///< before the stun
    float hitPointsAfter;  ///< after reaching the fence
    bool fliesOver;
};

void PrintTo(const FenceCase& c, std::ostream* os) { *os << c.name; }

class FenceStumbleTest : public EnemyReactionsTest, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(FenceStumbleTest, AStunnedEnemyReachingTheFenceStumblesOverItOnlyWhenWeakEnough) {
    const FenceCase& c = GetParam();
    if (c.alwaysFallOff) engine::GameObject::Create("GameOptions")->AddComponent<GameOptions>()->enemiesAlwaysFallOffTheEdge = true;
    hero->transform->SetPosition(CELL_POSITION + Vector3(-5.0f, 0.0f, 0.0f)); // it faces inwards, its back to the wall
    Enemy* enemy = MakeEnemy(EnemyType::Titan, false, false, {4.8f, 0.0f, 0.0f});
    enemy->transform->SetEulerAngles({0.0f, -90.0f, 0.0f});
    enemy->hitPoints = c.hitPoints;
    enemy->BecomeStunned(Vector3(1.0f, 0.0f, 0.0f), true, false); // slides 1.5 into the wall at 6.5
    Advance(0.4);
    EXPECT_NEAR(enemy->hitPoints, c.hitPointsAfter, 1e-5f);
    EXPECT_EQ(enemy->IsBlownUp(), c.fliesOver);
}

INSTANTIATE_TEST_SUITE_P(
    Fences, FenceStumbleTest,
    ::testing::Values(FenceCase{"OptionOnWeak", true, 0.4f, 0.15f, true},
                      FenceCase{"OptionOnHealthyOnlyHurts", true, 1.0f, 0.75f, false},
                      FenceCase{"OptionOffStopsAtTheFence", false, 0.4f, 0.4f, false},
                      FenceCase{"OptionOffKnockedOutStumbles", false, 0.0f, -0.25f, true}),
    [](const ::testing::TestParamInfo<FenceCase>& info) { return info.param.name; });

} // namespace
