/*
 * Tests Attack inside a real runtime with a physics world, stepping frames by hand so that each
 * pulse, pause and shot falls on a known frame. MakeAttack builds a configured attack and attaches
 * a driver that advances its timers; a test then calls StartAttack, runs frames and looks at the
 * hit volume, the hit id or the fired projectiles. The id passed to StartAttack counts as already
 * used: each pulse or projectile takes the next one, which lets the tests count hits by reading
 * ids. Contact handling and dash length are tested by direct calls, without running frames.
 */
#include "actors/Attack.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Projectile.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Layers.h"
#include "presentation/HapticManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Frames of a binary fraction of a second, so that the timers' sums are exact.
constexpr double FRAME = 1.0 / 64.0;

// Advances the attack's timers every frame, as the hero does.
class AttackDriver : public engine::Component {
public:
    // Null until MakeAttack sets it, just after the component is added; Update checks for that.
    Attack* attack = nullptr;

protected:
    void Update() override {
        if (attack) attack->UpdateTimingActions();
    }
};

// The name matters: the spread test searches the scene for leftover objects called "Shot".
const engine::Template PROJECTILE{"Shot", [](GameObject& root) { root.AddComponent<Projectile>(); }};

class AttackTest : public ::testing::Test {
protected:
    // The runtime holds a pointer to the physics member. Members are destroyed in reverse order,
    // physics before runtime, so the destructor has to unregister it first.
    AttackTest() { runtime.AddSubsystem(&physics); }
    ~AttackTest() override { runtime.RemoveSubsystem(&physics); }

    /// An attack object with its trigger hit volume, driven every frame; configure runs before
    /// the timers are built.
    template <class Configure> Attack* MakeAttack(Configure configure) {
        GameObject* object = GameObject::Create("Attack");
        object->AddComponent<engine::BoxCollider>(Vector3(2, 1, 2))->isTrigger = true;
        Attack* attack = object->AddComponent<Attack>();
        configure(*attack);
        // Has to follow configure, because the timers are built from the timing lists as they
        // stand at this call.
        attack->InitTimingActions();
        object->AddComponent<AttackDriver>()->attack = attack;
        return attack;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(FRAME);
    }

    /// The fired projectiles in the scene, in the order they were fired (by hit id).
    std::vector<Projectile*> FiredProjectiles() {
        // Pooled projectiles that were never fired are also in the scene, and FiredCount() leaves
        // them out. Only root objects are searched.
        std::vector<Projectile*> fired;
        for (GameObject* root : runtime.GetScene().Roots())
            if (auto* projectile = root->GetComponent<Projectile>(); projectile && projectile->FiredCount() > 0)
                fired.push_back(projectile);
        // The order of the scene's roots need not be the firing order, while hit ids grow with
        // every shot, so sorting by id restores it.
        std::sort(fired.begin(), fired.end(), [](auto* a, auto* b) { return a->hitID < b->hitID; });
        return fired;
    }

    engine::Runtime runtime;
    engine::PhysicsWorld physics;
};

TEST_F(AttackTest, WithoutPulseTimingsTheVolumeIsOnFromTheStartUntilThePauseOrTheFinish) {
    auto* haptics = GameObject::Create("Haptics")->AddComponent<HapticManager>();
    Attack* finished = MakeAttack([](Attack&) {});
    // The pause falls on frame 16, as 16 / 64 is exactly 0.25; the checks at frames 15 and 16
    // stand on either side of it.
    Attack* paused = MakeAttack([](Attack& a) { a.attackPauseTimings = {0.25f}; });
    EXPECT_FALSE(finished->IsHitCollisionEnabled()) << "idle until started";
    EXPECT_EQ(finished->TotalHitCount(), 1);

    finished->StartAttack({}, Vector3::Forward(), 0.2f, false, 10);
    paused->StartAttack({}, Vector3::Forward(), 0.2f, false, 20);
    EXPECT_TRUE(finished->IsHitCollisionEnabled());
    // With no pulse timings the single pulse happens inside StartAttack itself, before any frame
    // has run, and moves the id from 10 to 11.
    EXPECT_EQ(finished->hitID, 11);
    EXPECT_EQ(haptics->ImpactCount(), 2);
    EXPECT_EQ(haptics->LastImpactLevel(), HapticLevel::Light);

    Frames(15); // 0.234 s
    EXPECT_TRUE(finished->IsHitCollisionEnabled());
    EXPECT_TRUE(paused->IsHitCollisionEnabled());
    Frames(1); // 0.25 s
    EXPECT_FALSE(paused->IsHitCollisionEnabled());
    EXPECT_EQ(paused->hitID, 21) << "a pause takes no id";

    // One more second shows that the volume does not time out without a pause; only FinishAttack
    // switches it off, and that takes no id either.
    Frames(64);
    EXPECT_TRUE(finished->IsHitCollisionEnabled());
    finished->FinishAttack();
    EXPECT_FALSE(finished->IsHitCollisionEnabled());
    EXPECT_EQ(finished->hitID, 11);
}

// Pulses at 1/8 s and 3/8 s, a pause at 1/4 s: the pulse after the pause switches the volume on
// again with a new id, so the same enemy can be hit a second time.
TEST_F(AttackTest, PulsesAndPausesRunIndependentlyAndEveryPulseTakesAFreshId) {
    Attack* attack = MakeAttack([](Attack& a) {
        // Each timing is the gap after the previous pulse, not a time from the start: 0.125 s is
        // frame 8, and 0.25 s more is frame 24. The pause list runs on its own clock from the
        // start, so its 0.25 s is frame 16.
        a.attackTimings = {0.125f, 0.25f};
        a.attackPauseTimings = {0.25f};
    });
    EXPECT_EQ(attack->TotalHitCount(), 2);
    attack->StartAttack({1, 0, 2}, Vector3::Forward(), 1.25f, true, 5);
    EXPECT_EQ(attack->originOfImpact.z, 2.0f);
    EXPECT_EQ(attack->power, 1.25f);

    struct Step {
        int frames;
        bool on;
        int hitID;
    };
    // Frame counts are relative to the previous step and add up to 0, 7, 8, 15, 16, 23, 24 and 88.
    // Each change is checked on the frame before it and on the frame where it happens, and the
    // last step shows that nothing follows the second pulse.
    const Step steps[] = {{0, false, 5}, {7, false, 5}, {1, true, 6}, {7, true, 6},
                          {1, false, 6}, {7, false, 6}, {1, true, 7}, {64, true, 7}};
    int frame = 0;
    for (const Step& step : steps) {
        Frames(step.frames);
        frame += step.frames;
        SCOPED_TRACE(frame);
        EXPECT_EQ(attack->IsHitCollisionEnabled(), step.on);
        EXPECT_EQ(attack->hitID, step.hitID);
    }

    // A new start begins every phase again.
    attack->StartAttack({}, Vector3::Forward(), 0.2f, false, 30);
    Frames(7);
    EXPECT_EQ(attack->hitID, 30);
    Frames(1);
    EXPECT_EQ(attack->hitID, 31);
}

TEST_F(AttackTest, ALongFrameRunsOnePulseAndTheRestFollowInLaterFrames) {
    // The three gaps add up to 0.15 s, so a single frame of 0.3 s outlasts them all. Still only
    // one pulse may run per frame, and the fourth frame shows that the id stops at 3.
    Attack* attack = MakeAttack([](Attack& a) { a.attackTimings = {0.05f, 0.05f, 0.05f}; });
    attack->StartAttack({}, Vector3::Forward(), 0.2f, false, 0);
    runtime.Frame(0.3);
    EXPECT_EQ(attack->hitID, 1);
    runtime.Frame(0.3);
    EXPECT_EQ(attack->hitID, 2);
    runtime.Frame(0.3);
    runtime.Frame(0.3);
    EXPECT_EQ(attack->hitID, 3);
}

TEST_F(AttackTest, ASpreadFiresOneProjectilePerAngleWithTheMiddleOneStraightAhead) {
    GameObject* muzzle = GameObject::Create("Muzzle");
    muzzle->transform->SetPosition({1, 1, 1});
    Attack* attack = MakeAttack([&](Attack& a) {
        a.hasRangedAttack = true;
        a.projectileTimings = {0.125f};
        a.projectileSpreadAngles = {-20.0f, 0.0f, 20.0f};
        a.projectileTemplate = PROJECTILE;
        // Smaller than the three shots of one spread, so the pool has to supply more projectiles
        // than it started with.
        a.projectilePoolInitSize = 2;
        a.projectileHasExplosion = true;
        a.explosionFX = ExplosionFX::Thunder;
        a.shootPoint = muzzle->transform;
    });
    EXPECT_EQ(attack->TotalHitCount(), 2) << "one melee pulse and one ranged pulse";
    const Vector3 direction = Vector3(1, 0, 2).Normalized();
    attack->StartAttack({}, direction, 0.5f, false, 100);
    EXPECT_TRUE(FiredProjectiles().empty());

    // Eight frames are 0.125 s, the moment of the only ranged pulse.
    Frames(8);
    const std::vector<Projectile*> fired = FiredProjectiles();
    ASSERT_EQ(fired.size(), 3u);
    const float angles[] = {-20.0f, 0.0f, 20.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Projectile& shot = *fired[i];
        // Started at 100, the melee pulse takes 101 at once and the three shots take 102, 103 and
        // 104, in the order of their angles.
        EXPECT_EQ(shot.hitID, 102 + static_cast<int>(i)) << "the melee pulse took 101";
        EXPECT_NEAR(Vector3::SignedAngle(direction, shot.direction, Vector3::Up()), angles[i], 1e-3f);
        EXPECT_NEAR(shot.direction.y, 0.0f, 1e-6f);
        EXPECT_NEAR(Vector3::Angle(shot.transform->Forward(), shot.direction), 0.0f, 1e-2f);
        EXPECT_NEAR(Vector3::Distance(shot.transform->Position(), {1, 1, 1}), 0.0f, 1e-5f);
        EXPECT_NE(shot.pooler, nullptr);
        EXPECT_TRUE(shot.hasExplosion);
        EXPECT_EQ(shot.explosionFX, ExplosionFX::Thunder);
        EXPECT_EQ(shot.explosionSize, 4.0f);
        EXPECT_EQ(shot.lifeTime, 2.5f);
    }
    // Compared exactly, unlike the outer shots: an angle of zero must leave the aim direction
    // unchanged, without rounding from a rotation.
    EXPECT_EQ(fired[1]->direction.x, direction.x);
    EXPECT_EQ(fired[1]->direction.z, direction.z);
    EXPECT_EQ(attack->hitID, 104);

    // The pool goes with the attack.
    engine::Destroy(attack->gameObject);
    Frames(1);
    EXPECT_TRUE(FiredProjectiles().empty());
    // FiredProjectiles() would miss pooled objects that were never fired, so the roots are also
    // searched by name.
    for (GameObject* root : runtime.GetScene().Roots()) EXPECT_NE(root->Name(), "Shot");
}

TEST_F(AttackTest, ProjectileSpeedIsTheMaximumAtFullChargeAndFollowsThePowerBelowIt) {
    Attack* attack = MakeAttack([](Attack& a) {
        a.hasRangedAttack = true;
        a.projectileTimings = {0.125f};
        a.projectileTemplate = PROJECTILE;
        a.projectileDamage = 2.0f;
    });
    struct Case {
        float power;
        bool fullCharged;
        float speed;
    };
    // The expected speeds follow 7 + 3 * power with a limit of 10: power 0.2 gives 7.6, and power
    // 3 would give 16 but is held at 10. Full charge gives 10 whatever the power, as the second
    // case shows with 0.2.
    const Case cases[] = {{0.2f, false, 7.6f}, {0.2f, true, 10.0f}, {0.0f, false, 7.0f}, {3.0f, false, 10.0f}};
    int startID = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        // Shots of earlier cases can still be in the scene. Raising the start id by 10 leaves room
        // for the two ids each case takes, so the last element after sorting belongs to the
        // current case.
        startID += 10; // the latest shot has the highest id
        attack->StartAttack({}, Vector3::Forward(), c.power, c.fullCharged, startID);
        Frames(8);
        const std::vector<Projectile*> fired = FiredProjectiles();
        ASSERT_FALSE(fired.empty());
        const Projectile& last = *fired.back();
        EXPECT_NEAR(last.speed, c.speed, 1e-5f);
        // Damage has no such limit: power 3 doubles to 6 while the speed stays at 10.
        EXPECT_FLOAT_EQ(last.damage, 2.0f * c.power);
        EXPECT_EQ(last.direction.z, 1.0f);
    }
}

TEST_F(AttackTest, RangedAttackWithoutTimingsIsReportedReservesAnIdAndNeverFires) {
    // The capture must exist before MakeAttack, because the message is logged while the attack is
    // being set up.
    engine::ScopedLogCapture log;
    Attack* attack = MakeAttack([](Attack& a) {
        a.hasRangedAttack = true;
        a.projectileTemplate = PROJECTILE;
        a.attackTimings = {0.125f};
    });
    EXPECT_TRUE(log.Contains("No projectile timings!"));
    // The melee pulse counts as one hit and the ranged part as another, although it has no timing.
    // After a second of frames only the melee pulse has run, so the id ends at 1 and the second
    // reserved id stays unused.
    EXPECT_EQ(attack->TotalHitCount(), 2);
    attack->StartAttack({}, Vector3::Forward(), 1.25f, true, 0);
    Frames(64);
    EXPECT_TRUE(FiredProjectiles().empty());
    EXPECT_EQ(attack->hitID, 1);
}

TEST_F(AttackTest, DashLengthFollowsTheChargeWithinItsRange) {
    Attack* attack = MakeAttack([](Attack&) {});
    // The distances follow 3 + 2 * charge with the charge held between 0 and 1: 0.5 gives 4, while
    // 2 gives the same 5 as 1, and -1 the same 3 as 0.
    const std::pair<float, float> cases[] = {{0.0f, 3.0f}, {0.5f, 4.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}, {-1.0f, 3.0f}};
    for (const auto& [charge, distance] : cases) EXPECT_FLOAT_EQ(attack->MoveDistanceForCharge(charge), distance) << charge;
}

// Contacts go to the game controller by the other object's layer; an object on a target layer
// without the component the handler needs is reported instead of passed on.
TEST_F(AttackTest, ContactsAreSortedByLayerAndAMissingEnemyIsReported) {
    GameObject::Create("Game")->AddComponent<GameManager>();
    struct Case {
        AttackSource source;
        int layer;
        bool otherIsEnemy;
        bool reported;
    };
    // An attack targets the opposite side's layer. A bare collider there is reported, whether an
    // Enemy is missing on the enemy layer or the player's component on the player layer; objects
    // on other layers are ignored without a message, even a real Enemy touched by an enemy's
    // attack.
    const Case cases[] = {
        {AttackSource::Player, Layers::ENEMY, true, false},  {AttackSource::Player, Layers::ENEMY, false, true},
        {AttackSource::Player, Layers::GROUND, false, false}, {AttackSource::Player, Layers::PLAYER, false, false},
        {AttackSource::Enemy, Layers::PLAYER, false, true},   {AttackSource::Enemy, Layers::ENEMY, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Attack* attack = MakeAttack([&](Attack& a) { a.attackSource = c.source; });
        GameObject* other = GameObject::Create("Other");
        other->SetLayer(c.layer);
        auto* volume = other->AddComponent<engine::SphereCollider>(0.5f);
        if (c.otherIsEnemy) other->AddComponent<Enemy>();

        // Opened only after the objects are built, so errors logged during setup cannot count as a
        // report of the contact.
        engine::ScopedLogCapture log(engine::LogLevel::Error);
        // Called directly, so the result depends on the layer and components alone and not on a
        // physics step finding an overlap.
        attack->OnTriggerEnter(*volume);
        EXPECT_EQ(!log.Entries().empty(), c.reported);
    }
}

} // namespace
