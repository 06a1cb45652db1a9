/*
 * Checks the hero's own rules: how walls, shoves and touching props change its ride, what a fall,
 * damage, a stun and a reset do to it, how its two attacks take turns, and how its top spins. Some
 * tests ride by a scripted drag, others call the player directly or hand it a contact built by
 * hand, so that one cause can be checked without the rest of the physics. Riding speeds are
 * measured over counted physics steps. State that a call sets at once is checked before any frame
 * runs, and movement after an Advance.
 */
#include "actors/Player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/Attack.h"
#include "actors/GyroRotating.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/Coin.h"
#include "tests/actors/HeroScene.h"

using engine::GameObject;
using engine::Time;
using engine::Vector3;

namespace {

constexpr float NEAR = 1e-3f;

class PlayerTest : public HeroScene {
protected:
    /// Average velocity of the hero over realSeconds, per second of fixed steps.
    Vector3 MeasureVelocity(double realSeconds) {
        // The span must hold at least one physics step, or the division at the end is by zero. The
        // step length is read after the advance, so it must not change during the measurement.
        const Vector3 from = HeroPosition();
        const auto steps = Time::FixedStepCount();
        Advance(realSeconds);
        const float seconds = static_cast<float>(Time::FixedStepCount() - steps) * Time::FixedDeltaTime();
        return (HeroPosition() - from) / seconds;
    }
};

TEST_F(PlayerTest, WallCancelsOnlyTheMotionAgainstItsPushAndTheHeroSlidesAlongIt) {
    // Diagonally up and to the right, into the right-hand wall (which pushes towards -x).
    player->Reset({4.5f, 0.0f, -5.0f});
    // Sideways this is 5.4 units per second, so 0.4 s can bring the centre from 4.5 to about 6.66;
    // the hero's own width closes the rest of the gap to the wall at 7.
    PressAndDrag(DragPixels({0.6f, 0.8f}, 1.0f));
    Advance(0.4);
    ASSERT_EQ(player->BlockerCount(), 1) << "the hero reached the wall";

    const Vector3 velocity = MeasureVelocity(0.3);
    EXPECT_NEAR(velocity.x, 0.0f, NEAR);
    // Dropping the x part alone would leave 0.8 of the speed.
    EXPECT_NEAR(velocity.z, player->speed, 0.01f) << "the speed is renormalised: full speed along the wall";
    EXPECT_LT(HeroPosition().x, content::GROUND_CELL_SIZE * 0.5f) << "still on the cell";
}

TEST_F(PlayerTest, AShoveWhileRidingDiesOutInsteadOfCarryingTheHeroOffThePath) {
    // A heavy prop knocked into the hero leaves its body moving sideways while it rides ahead.
    player->Reset({-3.0f, 0.0f, -6.0f});
    // The whole ride lasts about 0.9 s, or 8 units from z = -6, so the top wall stays out of play.
    PressAndDrag(DragPixels({0.0f, 1.0f}, 1.0f));
    Advance(0.1);
    const float startX = HeroPosition().x;
    player->gameObject->GetComponent<engine::Rigidbody>()->SetVelocity({15.0f, 0.0f, 0.0f});
    Advance(0.7);
    // Undamped, 15 units per second for 0.7 s make 10.5 units, which from x = -3 would end at 7.5,
    // past the wall at 7.
    EXPECT_LT(HeroPosition().x - startX, 5.0f) << "kept, the shove would carry it 10 units, through the wall";
    const Vector3 velocity = MeasureVelocity(0.1);
    EXPECT_NEAR(velocity.z, player->speed, 0.5f) << "riding on as before";
}

class PropSlowTest : public PlayerTest, public ::testing::WithParamInterface<int> {};

// The slowdown adds up rather than multiplying: with a fifth per prop, three leave 0.4 of the
// speed and five leave none.
TEST_P(PropSlowTest, EachTouchingPropTakesAFifthOfTheStep) {
    const int props = GetParam();
    for (int i = 0; i < props; ++i) {
        // Far away, so that only the contact handed to the hero counts.
        GameObject* prop = GameObject::Create("Prop");
        prop->transform->SetPosition({100.0f + 3.0f * static_cast<float>(i), 0.0f, 100.0f});
        prop->SetLayer(Layers::MOVABLE_PROP);
        auto* body = prop->AddComponent<engine::Rigidbody>();
        // Kinematic bodies are not moved by gravity or contacts, so the props stay where they were
        // put.
        body->SetKinematic(true);
        engine::Collision contact;
        contact.gameObject = prop;
        contact.rigidbody = body;
        // The physics never made this contact, so it has no end to report and the prop goes on
        // counting while the speed is measured.
        player->OnCollisionEnter(contact);
    }
    ASSERT_EQ(player->SlowerCount(), props);

    PressAndDrag(DragPixels({0.0f, 1.0f}, 1.0f));
    const Vector3 velocity = MeasureVelocity(0.25);
    const float scale = 1.0f - GameOptions::PROP_SLOW_PLAYER_SCALE * static_cast<float>(props);
    EXPECT_NEAR(velocity.z, player->speed * scale, 0.01f);
    // MoveStep stays at a full step even with five props, when the hero does not advance at all;
    // the slowing is applied after it.
    EXPECT_NEAR(player->MoveStep().z, player->speed * Time::FixedDeltaTime(), 1e-5f)
        << "the step before the props slow it";
}

INSTANTIATE_TEST_SUITE_P(Props, PropSlowTest, ::testing::Values(0, 1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Touching" + std::to_string(info.param); });

TEST_F(PlayerTest, ResetOfAKnockedDownHeroRestoresTopRiderAndLayer) {
    // The checks up to the Advance run without a frame in between, so the fall has to change
    // layer, model, top and sounds within the call itself.
    player->FallDown(Vector3::Right());
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(hero->Layer(), Layers::DEAD);
    EXPECT_FALSE(player->CharacterModel()->ActiveSelf());
    EXPECT_FALSE(player->gyroRotating->IsRotating());
    EXPECT_EQ(player->gyroRotating->transform->LocalRotation(),
              engine::Quaternion::Euler(GameOptions::GYRO_DOWN_ON_GROUND_ANGLE_X, 0.0f, 0.0f));
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::PlayerDown).count, 1);
    EXPECT_EQ(audio->AttackSoundRequests(AttackSoundEffectType::Whoosh).count, 1);

    Advance(GameOptions::PLAYER_FALL_DOWN_DURATION + 0.1);
    EXPECT_NEAR(HeroPosition().x, GameOptions::PLAYER_FALL_DOWN_DISTANCE, NEAR) << "thrown along the blow";
    EXPECT_NEAR(HeroPosition().y, 0.0f, NEAR) << "back on the ground after the hop";
    EXPECT_NEAR(Vector3::Dot(hero->transform->Forward(), Vector3::Left()), 1.0f, 1e-5f) << "faces the blow";

    // Damage is added before the reset, so that hit points and tint are checked after a blow as
    // well as after the fall.
    player->TakeDamage(1.0f);
    player->Reset({1.0f, 0.0f, 2.0f});
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(hero->Layer(), Layers::PLAYER);
    EXPECT_TRUE(player->CharacterModel()->ActiveSelf());
    EXPECT_TRUE(player->gyroRotating->IsRotating());
    EXPECT_FLOAT_EQ(player->hitPoints, GameOptions::PLAYER_MAX_HIT_POINTS);
    EXPECT_EQ(player->Tint(), engine::Color::White());
    // Compared exactly and before any frame runs: a follower that glided over would still be on
    // its way.
    EXPECT_EQ(follow->transform->Position(), Vector3(1.0f, 0.0f, 2.0f)) << "the camera jumps along";

    Advance(0.5);
    // Half a second later nothing of the throw or the hop may still be moving the hero.
    EXPECT_NEAR((HeroPosition() - Vector3(1.0f, 0.0f, 2.0f)).Magnitude(), 0.0f, NEAR) << "stands still, on the ground";
}

TEST_F(PlayerTest, TintDarkensTheModelsToFortyPercentGreyAtNoHitPoints) {
    engine::Renderer* top = player->GyroModel()->GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(top, nullptr);
    // Read from the shared material before any damage, as the base that the tint is multiplied
    // with.
    const engine::Color topColor = top->SharedMaterial()->MainColor();
    struct Case {
        float damage;
        float tint;
    };
    // The tint is 0.4 + 0.6 x the hit points left: damage 0.5 gives 0.7 and damage 1 gives 0.4.
    // Damage 1.5 goes beyond the last hit point and must not darken further.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.5f, 0.7f}, Case{1.0f, 0.4f}, Case{1.5f, 0.4f}}) {
        SCOPED_TRACE(c.damage);
        // Restores the hit points, or the damage of the earlier cases would add up.
        player->Reset({});
        player->TakeDamage(c.damage);
        const engine::Color tint = player->Tint();
        EXPECT_FLOAT_EQ(tint.r, c.tint);
        EXPECT_FLOAT_EQ(tint.g, c.tint);
        EXPECT_FLOAT_EQ(tint.b, c.tint);
        EXPECT_FLOAT_EQ(tint.a, 1.0f);
        const engine::Color drawn = top->GetMaterial()->MainColor();
        EXPECT_FLOAT_EQ(drawn.r, topColor.r * c.tint);
        EXPECT_FLOAT_EQ(drawn.b, topColor.b * c.tint);
    }
    // Another copy of the same top shares the catalogue's material, which the tint left alone.
    GameObject* other = Spawn(skins.front().gyroTemplate, {20.0f, 0.0f, 0.0f});
    EXPECT_EQ(other->GetComponentInChildren<engine::Renderer>()->SharedMaterial()->MainColor(), topColor);
}

TEST_F(PlayerTest, AttacksReserveFreshHitIdsAndSwitchingFinishesTheOther) {
    Attack* light = player->LightAttack();
    Attack* heavy = player->HeavyAttack();
    // The heavy attack goes first and is cut off after its first pulse, so most of what it
    // reserved is still unused when the light one starts.
    player->Attack(Vector3::Forward(), GameOptions::FULL_CHARGE_ATTACK_POWER, true);
    EXPECT_EQ(heavy->hitID, 2) << "base 1, one pulse at the start";
    EXPECT_TRUE(heavy->IsHitCollisionEnabled());

    player->Attack(Vector3::Forward(), GameOptions::MIN_ATTACK_POWER, false);
    EXPECT_FALSE(heavy->IsHitCollisionEnabled()) << "the heavy attack is finished";
    EXPECT_TRUE(light->IsHitCollisionEnabled());
    // Unused ids are skipped as well: if the heavy attack had three hits in all, the light one
    // would start at 5. Two attacks therefore never share an id.
    EXPECT_EQ(light->hitID, 2 + heavy->TotalHitCount()) << "above the ids the heavy attack reserved";
    EXPECT_EQ(player->CharacterAnimator()->GetInteger("State"), 1);

    Advance(light->attackDuration + 0.1);
    EXPECT_FALSE(player->IsAttacking());
    EXPECT_FALSE(light->IsHitCollisionEnabled());
    EXPECT_EQ(player->CharacterAnimator()->GetInteger("State"), 0);
}

TEST_F(PlayerTest, StunPushesTheHeroBackAndBlocksCommandsForItsDuration) {
    player->BecomeStunned(Vector3::Back(), GameOptions::PLAYER_HIT_STUN_DISTANCE, GameOptions::PLAYER_HIT_STUN_DURATION);
    EXPECT_TRUE(player->IsBusy());
    EXPECT_FLOAT_EQ(audio->SoundRequests(SoundEffectType::Button).pitch, std::pow(AudioHub::BASE_PITCH, -3.0f));
    // The press and the drag take two frames, both well within the stun.
    PressAndDrag(DragPixels({1.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(player->ShouldMove()) << "drags are ignored while stunned";

    Advance(GameOptions::PLAYER_HIT_STUN_DURATION + 0.1);
    EXPECT_FALSE(player->IsBusy());
    // Only z is compared: the finger is still held to the right, so a ride resumed after the stun
    // would move the hero along x.
    EXPECT_NEAR(HeroPosition().z, -GameOptions::PLAYER_HIT_STUN_DISTANCE, 0.05f);
}

TEST_F(PlayerTest, TouchingACoinStartsItsCollectionAndAnEnemyWithoutEnemyIsReported) {
    GameObject* coinObject = GameObject::Create("Coin");
    coinObject->transform->SetPosition({0.0f, 0.5f, 2.0f});
    coinObject->SetLayer(Layers::COIN);
    auto* coinVolume = coinObject->AddComponent<engine::SphereCollider>(0.4f);
    coinVolume->isTrigger = true;
    auto* coin = coinObject->AddComponent<Coin>();

    PressAndDrag(DragPixels({0.0f, 1.0f}, 1.0f));
    // The near edge of the trigger is 1.6 units ahead, and 0.3 s of riding covers 2.7.
    Advance(0.3);
    EXPECT_TRUE(coin->IsBeingCollected());
    EXPECT_FALSE(coinVolume->Enabled()) << "a coin is collected once";

    GameObject* stranger = GameObject::Create("NotAnEnemy");
    stranger->SetLayer(Layers::ENEMY);
    // The layer alone marks this object as an enemy; without an Enemy component the hero has
    // nothing to act on and logs an error.
    engine::Collision contact;
    contact.gameObject = stranger;
    // Has to exist before the contact is delivered, since it records what is logged during its
    // lifetime.
    engine::ScopedLogCapture log(engine::LogLevel::Error);
    player->OnCollisionEnter(contact);
    EXPECT_TRUE(log.Contains("Failed to find Enemy!"));
}

TEST_F(PlayerTest, AttackVolumesReachingAWallDoNotFenceTheHero) {
    // The heavy blow's volume reaches past the top wall while the hero itself stays clear of it.
    player->Reset({0.0f, 0.0f, 4.5f});
    // Gives the physics a frame at the new place before the attack volume is switched on.
    Frames(1);
    player->Attack(Vector3::Forward(), GameOptions::FULL_CHARGE_ATTACK_POWER, true);
    Frames(3);
    // Without a live volume, a blocker count of zero would prove nothing.
    ASSERT_TRUE(player->HeavyAttack()->IsHitCollisionEnabled());
    EXPECT_EQ(player->BlockerCount(), 0);
}

TEST_F(PlayerTest, TopSpinsInGameTimeAndTiltsWhenUnstable) {
    GyroRotating* top = player->gyroRotating;
    EXPECT_TRUE(top->IsRotating());
    EXPECT_FLOAT_EQ(top->RotateSpeed(), GameOptions::GYRO_ROTATE_SPEED);
    top->SetStableState(false);
    EXPECT_FLOAT_EQ(top->RotateSpeed(), GameOptions::GYRO_UNSTABLE_ROTATE_SPEED);
    const Vector3 tilted = top->transform->LocalEulerAngles();
    EXPECT_NEAR(tilted.x, GameOptions::GYRO_UNSTABLE_ANGLE_X, 1e-3f);
    top->Stop(GameOptions::GYRO_BLOW_UP_ANGLE_X);
    EXPECT_FALSE(top->IsRotating());
    // Taken after the stop, so the angle that Stop sets is part of the pose that must then hold
    // still.
    const Vector3 stopped = top->transform->LocalEulerAngles();
    Advance(0.2);
    EXPECT_EQ(top->transform->LocalEulerAngles(), stopped) << "a stopped top stays put";
}

} // namespace
