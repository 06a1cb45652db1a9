// Enemy thinking: waking by alerts, thinking then chasing, keeping apart from neighbours and away
// from fences, attacker slots, attacks only on screen, recovery, and the Rapid enemy's switching.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyAlert.h"
#include "actors/RangeDetector.h"
#include "level/MovementBlocker.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "tests/actors/EnemyScene.h"

using engine::Vector3;

namespace {

// Adds a hero and a camera to the enemy scene. Tests drive it in two ways: Frames and Advance run
// the whole runtime, with detectors, visibility and tweens, while StepAI moves the thinking of one
// enemy by hand and leaves the rest of the scene still. Mixing them is deliberate: a test that
// needs exact step counts calls StepAI, and one that needs the parts to work together runs frames.
class EnemyAITest : public EnemyScene {
protected:
    static constexpr float DT = 0.02f; ///< seconds of one physics step driven by hand

    EnemyAITest() {
        hero = engine::GameObject::Create("Hero");
        // Every distance below is relative to this spot: an enemy at offset z = -3.5 stands 1.5
        // units from the hero.
        hero->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 0.0f, -5.0f));
        manager->UpdatePlayer(hero->transform);
        manager->UpdateWithLevel(1, 0); // one melee and one ranged attacker at a time
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 10.0f, -14.0f));
        cameraObject->transform->LookAt(CELL_POSITION);
        Frames(2); // the cell joins the physics world; the visibility pass sees the enemies
    }

    /// An enemy on the test cell that the visibility pass has seen.
    Enemy* SeenEnemy(EnemyType type, Vector3 offset) {
        // The frame run after creation matters, because an enemy that has not yet been seen on
        // screen is refused an attack.
        Enemy* enemy = MakeEnemy(type, false, false, offset);
        Frames(1);
        return enemy;
    }

    void LookAway() {
        // The camera stands at z = -14 from the cell, so aiming it further towards -z puts the
        // cell behind it. The visibility flags change only once a frame has run.
        camera->transform->LookAt(camera->transform->Position() + Vector3(0.0f, 0.0f, -10.0f));
        Frames(1);
    }

    engine::GameObject* hero = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(EnemyAITest, TheMovingAlertWakesEnemiesThatBecomeAwareWithinASecond) {
    // With the hero at z = -5 this one is 7 units away, inside the alert's radius, and the next
    // one is 45 units away.
    Enemy* near = MakeEnemy(EnemyType::BasicMelee, false, false, {0.0f, 0.0f, 2.0f});
    Enemy* far = MakeEnemy(EnemyType::BasicMelee, false, false, {0.0f, 0.0f, 40.0f});
    Frames(2);
    EXPECT_TRUE(near->activated);
    EXPECT_FALSE(far->activated) << "beyond the alert's radius of 14";
    Advance(1.05);
    EXPECT_TRUE(near->IsWary());
    EXPECT_EQ(near->AIState(), EnemyAIState::Thinking);
    EXPECT_TRUE(near->attackRangeDetector->IsDetecting());
    EXPECT_FALSE(far->IsWary());
    EXPECT_EQ(near->ModelAnimator()->cullingMode, engine::AnimatorCullingMode::CullCompletely)
        << "a woken enemy animates only on screen";

    // The push comes first, so that Activate is called while the enemy is still flying.
    far->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.2f, 0.6f); // flying
    far->Activate();
    EXPECT_FALSE(far->activated) << "an enemy in the air is not woken";
}

TEST_F(EnemyAITest, AThinkingEnemyTurnsToTheHeroThenChasesIt) {
    Enemy* enemy = SeenEnemy(EnemyType::BasicMelee, {4.0f, 0.0f, 4.0f});
    enemy->StartAI();
    const Vector3 start = enemy->transform->Position();
    // Fifty steps of 0.02 s make one second, and the enemy must still be thinking at the end of
    // it.
    for (int i = 0; i < 50; ++i) enemy->StepAI(hero->transform, DT);
    EXPECT_EQ(enemy->AIState(), EnemyAIState::Thinking);
    // Measured from the start position, which stays valid for the velocity check below because the
    // enemy does not move while it thinks.
    const Vector3 toHero = (hero->transform->Position() - start).Normalized();
    EXPECT_GT(Vector3::Dot(enemy->transform->Forward(), toHero), 0.95f) << "faces the hero after a second";
    EXPECT_NEAR((enemy->transform->Position() - start).Magnitude(), 0.0f, 1e-4f) << "thinking stands still";
    // Two steps rather than one leave room for rounding in fifty added steps; by then the think
    // time must have run out.
    enemy->StepAI(hero->transform, DT);
    enemy->StepAI(hero->transform, DT);
    EXPECT_EQ(enemy->AIState(), EnemyAIState::SearchAndKill);
    EXPECT_GT(Vector3::Dot(enemy->CurrentVelocity(), toHero), 0.0f) << "speeds up towards the hero";
}

TEST_F(EnemyAITest, InPlayAnAwareEnemyRunsUpToTheHeroAndLunges) {
    // A solid hero on its layer, as the attack-range detector sees it.
    hero->SetLayer(Layers::PLAYER);
    auto* body = hero->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    hero->AddComponent<engine::SphereCollider>(0.5f, Vector3(0.0f, 0.5f, 0.0f));
    Enemy* enemy = SeenEnemy(EnemyType::BasicMelee, {0.0f, 0.0f, 3.0f}); // 8 units from the hero
    enemy->BecomeAwareOfPlayer();
    bool lunged = false;
    // Stops at the first frame in which the lunge can hit, so the distance below is taken as the
    // lunge begins. The limit of 240 frames turns an enemy that never attacks into a failure
    // instead of an endless loop.
    for (int i = 0; i < 240 && !lunged; ++i) {
        Frames(1);
        lunged = enemy->attack->IsHitCollisionEnabled();
    }
    EXPECT_TRUE(enemy->PlayerInRange());
    EXPECT_TRUE(lunged) << "thinks, chases into range, prepares and lunges";
    // Only the distance along the ground counts; the height is left out. The 0.6 added to the
    // attack radius allows for movement between entering the range and lunging.
    const Vector3 d = enemy->transform->Position() - hero->transform->Position();
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), GameOptions::ENEMY_MELEE_ATTACK_RADIUS + 0.6f);
}

TEST_F(EnemyAITest, RunningNeighboursPushApartByTheirDistanceAndFencesDominate) {
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee, false, false, {0.0f, 0.0f, 0.0f});
    Enemy* other = MakeEnemy(EnemyType::BasicMelee, false, false, {1.0f, 0.0f, 0.0f});
    enemy->BecomeAwareOfPlayer();
    other->BecomeAwareOfPlayer();
    Frames(2);
    ASSERT_EQ(enemy->Neighbours().size(), 1u);
    EXPECT_EQ(enemy->Neighbours().front(), other);
    // The list must hold the neighbour once after the refill, neither lost nor doubled.
    enemy->BecomeAwareOfPlayer(); // aware again (woken after a stun): the lists refill
    Frames(3);
    ASSERT_EQ(enemy->Neighbours().size(), 1u);
    {
        // A neighbour destroyed in place reports no exit: it must leave the list all the same.
        Enemy* doomed = MakeEnemy(EnemyType::BasicMelee, false, false, {-1.0f, 0.0f, 0.0f});
        doomed->BecomeAwareOfPlayer();
        Frames(2);
        ASSERT_EQ(enemy->Neighbours().size(), 2u);
        engine::Destroy(doomed->gameObject);
        Frames(2);
        ASSERT_EQ(enemy->Neighbours().size(), 1u);
        EXPECT_EQ(enemy->Neighbours().front(), other);
    }

    const Vector3 base = enemy->transform->Position();
    // Seen from the enemy, this hero gives a chase direction of (0, 0, 1), so whatever appears in
    // x is the neighbour's push alone.
    const Vector3 farHero = base + Vector3(0.0f, 0.0f, 100.0f); // straight ahead along z
    struct Case {
        float distance;
        float weight; ///< the push away from the neighbour
    };
    // The push is 1.25 / distance: 1.25 / 0.5 = 2.5 and 1.25 / 2 = 0.625. At 0.05 that would be
    // 25, but 12.5 is expected, the value for 0.1, so the push stops growing at very short
    // distances instead of running off towards infinity.
    for (const Case c : {Case{0.5f, 2.5f}, Case{2.0f, 0.625f}, Case{0.05f, 12.5f}}) {
        other->transform->SetPosition(base + Vector3(c.distance, 0.0f, 0.0f));
        const Vector3 desire = enemy->ChaseDesire(farHero);
        EXPECT_NEAR(desire.x, -c.weight, 1e-3f) << "distance " << c.distance;
        EXPECT_NEAR(desire.z, 1.0f, 1e-3f);
    }
    // The neighbour stays in the list and keeps its last place, 0.05 units away; only its stopped
    // AI takes the push away.
    other->StopAI();
    EXPECT_NEAR(enemy->ChaseDesire(farHero).x, 0.0f, 1e-5f) << "a neighbour without AI does not push";
}

TEST_F(EnemyAITest, AFenceNearbyOutweighsTheChaseTimesTheNeighbourCount) {
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee, false, false, {5.5f, 0.0f, 0.0f});
    engine::GameObject* wall = nullptr; // the east wall, pushing back towards -x
    // Picks the wall by the direction it pushes in and not by its name, so the test does not
    // depend on how the cell names its children.
    for (engine::Transform* child : cell->transform->Children())
        if (auto* blocker = child->gameObject->GetComponent<MovementBlocker>();
            blocker && blocker->PushingDirection().x < -0.9f)
            wall = child->gameObject;
    ASSERT_NE(wall, nullptr);
    enemy->BecomeAwareOfPlayer(); // the other detector reaches 1 unit past the wall's inner face
    Frames(4);
    ASSERT_EQ(enemy->CloseBlockers().size(), 1u);
    EXPECT_EQ(enemy->CloseBlockers().front()->gameObject, wall);
    // ChaseDesire can still be asked with the AI stopped, as it works from the lists gathered so
    // far.
    enemy->StopAI();

    const Vector3 outside = enemy->transform->Position() + Vector3(50.0f, 0.0f, 0.0f); // a hero beyond the wall
    // The chase gives +1 towards the hero and the fence -100 times the neighbour count, which is
    // taken as at least 1; otherwise an enemy alone at a fence would not be held back.
    EXPECT_NEAR(enemy->ChaseDesire(outside).x, 1.0f - 100.0f, 1e-3f) << "no neighbours count as one";

    Enemy* a = MakeEnemy(EnemyType::BasicMelee, false, false, {5.5f, 0.0f, 1.5f});
    Enemy* b = MakeEnemy(EnemyType::BasicMelee, false, false, {5.5f, 0.0f, -1.5f});
    // The handlers are called directly and no frame runs, so exactly these two enter the list.
    // Neither was made aware, so they add no push of their own, yet the count of 2 doubles the
    // fence to 200.
    enemy->OnOtherRangeDetectEnter(enemy->otherRangeDectector, a->gameObject);
    enemy->OnOtherRangeDetectEnter(enemy->otherRangeDectector, b->gameObject);
    ASSERT_EQ(enemy->Neighbours().size(), 2u);
    EXPECT_NEAR(enemy->ChaseDesire(outside).x, 1.0f - 200.0f, 1e-3f) << "neighbours without AI still scale the fence";

    enemy->OnOtherRangeDetectExit(enemy->otherRangeDectector, wall);
    EXPECT_TRUE(enemy->CloseBlockers().empty());

    // An object on the fence layer without a MovementBlocker has no pushing direction to use, so
    // it must be logged and left out of the list.
    engine::GameObject* bare = engine::GameObject::Create("BareEdge");
    bare->SetLayer(Layers::OUTSIDE);
    engine::ScopedLogCapture log;
    enemy->OnOtherRangeDetectEnter(enemy->otherRangeDectector, bare);
    EXPECT_TRUE(enemy->CloseBlockers().empty());
    EXPECT_TRUE(log.Contains("Failed to find MovementBlocker: BareEdge"));
}

TEST_F(EnemyAITest, TheMeleeQuotaMakesASecondAttackerRetryUntilTheFirstLungeEnds) {
    Enemy* first = SeenEnemy(EnemyType::BasicMelee, {-1.0f, 0.0f, -3.5f});
    Enemy* second = SeenEnemy(EnemyType::BasicMelee, {1.0f, 0.0f, -3.5f});
    ASSERT_EQ(manager->MeleeAttackerQuota(), 1);
    // Calling the handlers directly fixes the order of the two requests: the first enemy takes the
    // only melee slot before the second one asks.
    first->OnAttackRangeDetectEnter(first->attackRangeDetector, hero);
    second->OnAttackRangeDetectEnter(second->attackRangeDetector, hero);
    EXPECT_TRUE(first->IsPreparingAttack());
    EXPECT_FALSE(second->IsPreparingAttack());
    EXPECT_EQ(manager->MeleeAttackerCount(), 1);

    const Vector3 secondStart = second->transform->Position();
    const Vector3 secondFacing = second->transform->Forward();
    for (int i = 0; i < 5; ++i) {
        // Each step asks for the slot again and is refused. The think time is set back to its full
        // length each time, so the enemy never gets as far as chasing while the hero is in its
        // range.
        second->StepAI(hero->transform, DT);
        EXPECT_FALSE(second->IsPreparingAttack());
        EXPECT_EQ(second->AIState(), EnemyAIState::Thinking) << "refused, it thinks again at once";
        EXPECT_FLOAT_EQ(second->CurrentThinkTime(), GameOptions::ENEMY_THINK_DURATION);
    }
    EXPECT_NEAR((second->transform->Position() - secondStart).Magnitude(), 0.0f, 1e-5f) << "stands still";
    EXPECT_NEAR(Vector3::Dot(second->transform->Forward(), secondFacing), 1.0f, 1e-5f) << "and does not turn";

    // The first one's preparation runs out, it lunges and frees the slot when the lunge ends.
    for (int i = 0; i < 12 && first->IsPreparingAttack(); ++i) first->StepAI(hero->transform, DT);
    EXPECT_TRUE(first->IsRecovering());
    EXPECT_TRUE(first->IsUnstunable());
    EXPECT_TRUE(first->attack->IsHitCollisionEnabled());
    EXPECT_EQ(manager->MeleeAttackerCount(), 1) << "held during the lunge";
    // The lunge ends on the runtime's clock and not through StepAI, so real frames have to pass,
    // with 0.1 s to spare, before the slot comes free.
    Advance(first->attack->attackDuration + 0.1);
    EXPECT_FALSE(first->attack->IsHitCollisionEnabled());
    EXPECT_EQ(manager->MeleeAttackerCount(), 0);
    second->StepAI(hero->transform, DT);
    EXPECT_TRUE(second->IsPreparingAttack()) << "the next step takes the free slot";
}

TEST_F(EnemyAITest, OnlyEnemiesOnScreenStartAnAttack) {
    Enemy* enemy = SeenEnemy(EnemyType::BasicMelee, {0.0f, 0.0f, -3.5f});
    // Turned away only after the enemy was seen, so this also covers an enemy that was visible
    // earlier and no longer is.
    LookAway();
    ASSERT_FALSE(enemy->IsVisible());
    enemy->OnAttackRangeDetectEnter(enemy->attackRangeDetector, hero);
    EXPECT_FALSE(enemy->IsPreparingAttack());
    EXPECT_EQ(manager->MeleeAttackerCount(), 0);
}

TEST_F(EnemyAITest, APreparedAttackIsReleasedAfterTheHeroLeavesAndTheEnemyRecovers) {
    Enemy* enemy = SeenEnemy(EnemyType::BasicMelee, {0.0f, 0.0f, -3.5f});
    enemy->OnAttackRangeDetectEnter(enemy->attackRangeDetector, hero);
    ASSERT_TRUE(enemy->IsPreparingAttack());
    // Leaving the range must not cancel the preparation: the enemy has already taken a slot, and
    // the attack it started still has to run to its release.
    enemy->OnAttackRangeDetectExit(enemy->attackRangeDetector, hero);
    for (int i = 0; i < 12 && enemy->IsPreparingAttack(); ++i) enemy->StepAI(hero->transform, DT);
    EXPECT_FALSE(enemy->IsPreparingAttack());
    EXPECT_TRUE(enemy->IsRecovering()) << "released though the hero left";
    EXPECT_FLOAT_EQ(enemy->CurrentRecoveryTime(), enemy->AttackCooldownTime());

    // The cast drops a fraction of a step, so two more steps make sure that the whole cooldown has
    // passed.
    const int cooldownSteps = static_cast<int>(enemy->AttackCooldownTime() / DT) + 2;
    for (int i = 0; i < cooldownSteps; ++i) enemy->StepAI(hero->transform, DT);
    EXPECT_FALSE(enemy->IsRecovering());
    EXPECT_FALSE(enemy->IsUnstunable()) << "stunnable again after its recovery";
}

TEST_F(EnemyAITest, RapidSwitchesKindAfterEachAttackMostlyTowardsTheOtherRange) {
    // Standing this close in every round keeps the odds the same, which is what makes the count
    // below meaningful.
    Enemy* rapid = SeenEnemy(EnemyType::Rapid, {0.0f, 0.0f, -3.5f}); // 1.5 from the hero: close
    int rangedAfterClose = 0;
    constexpr int ATTACKS = 200;
    for (int i = 0; i < ATTACKS; ++i) {
        // Each round runs a full attack without waiting for it: trigger, then completion, which is
        // where the kind is chosen again and the slot given back. Completion is called whatever
        // the current kind is.
        rapid->TriggerAttack(hero->transform);
        rapid->MeleeAttackComplete();
        engine::Tween::KillTarget(rapid->transform); // no lunge moves it
        if (rapid->rangedEnemy) ++rangedAfterClose;
        // The detector's radius has to change together with the kind, or a newly ranged enemy
        // would go on waiting for the hero to come within melee reach.
        EXPECT_FLOAT_EQ(rapid->attackRangeDetector->Radius(), rapid->rangedEnemy
                                                                  ? GameOptions::ENEMY_RANGED_ATTACK_RADIUS
                                                                  : GameOptions::ENEMY_MELEE_ATTACK_RADIUS);
        EXPECT_FLOAT_EQ(rapid->AttackCooldownTime(), rapid->rangedEnemy ? 0.75f : 0.5f);
    }
    // Close up it turns (or stays) melee four times in five.
    EXPECT_GT(rangedAfterClose, ATTACKS / 10);
    EXPECT_LT(rangedAfterClose, ATTACKS * 3 / 10);
    EXPECT_EQ(manager->MeleeAttackerCount() + manager->RangedAttackerCount(), 0) << "no slot left behind";
}

} // namespace
