/*
 * Plays scripted presses, drags, taps and releases to the hero and checks what comes out as speed,
 * facing, charge, attack and camera zoom. The scene it builds on has already reset the hero at the
 * origin, facing world forward, and started its controller. Frames or Advance runs between an
 * input and the checks on it, so the controller has had a frame to react. The full-charge test
 * repeats at two time scales, and the last two tests show releases that must have no effect.
 */
#include "actors/PlayerController.h"

#include <gtest/gtest.h>

#include "actors/Attack.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "tests/actors/HeroScene.h"

using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float NEAR = 1e-3f;

class PlayerControllerTest : public HeroScene {};

TEST_F(PlayerControllerTest, DragOfATwelfthOfTheScreenRidesAtFullSpeedAlongTheDrag) {
    // Screen up is world +z and screen right is world +x; (0.6, 0.8) is one drag unit long.
    PressAndDrag(DragPixels({0.6f, 0.8f}, 1.0f));
    EXPECT_TRUE(controller->IsInGracePeriod()) << "a fresh drag is invulnerable";
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Charging);
    EXPECT_FLOAT_EQ(player->SpeedScale(), 1.0f);
    EXPECT_FLOAT_EQ(follow->forwardScale, 1.0f);

    Frames(3);
    const Vector3 from = HeroPosition();
    // The steps that fall within the half second need not add up to exactly 0.5 s, so the distance
    // is divided by the time of the steps really taken.
    const auto stepsBefore = Time::FixedStepCount();
    Advance(0.5);
    const float seconds = static_cast<float>(Time::FixedStepCount() - stepsBefore) * Time::FixedDeltaTime();
    const Vector3 travelled = HeroPosition() - from;

    EXPECT_NEAR(travelled.Magnitude() / seconds, 9.0f, 0.01f);
    // The direction has length 1, as 0.36 + 0.64 = 1, so 9 units per second split into 5.4 along x
    // and 7.2 along z.
    EXPECT_NEAR(travelled.x / seconds, 9.0f * 0.6f, 0.01f);
    EXPECT_NEAR(travelled.z / seconds, 9.0f * 0.8f, 0.01f);
    EXPECT_NEAR(HeroPosition().y, 0.0f, NEAR) << "the height is pinned while moving";
    EXPECT_NEAR(Vector3::Dot(hero->transform->Forward(), Vector3(0.6f, 0.0f, 0.8f)), 1.0f, 1e-5f);
    EXPECT_FALSE(controller->IsInGracePeriod()) << "the grace period covers the first 0.25 s only";
}

TEST_F(PlayerControllerTest, ShortDragsRideSlowerAndTinyOnesDoNotTurn) {
    // Half a drag unit to the right: half speed, facing +x.
    PressAndDrag(DragPixels({1.0f, 0.0f}, 0.5f));
    // The speed scale is the drag length in units, up to one: on a screen 1200 pixels wide a unit
    // is 100 pixels, and 50 pixels give 0.5.
    EXPECT_FLOAT_EQ(player->SpeedScale(), 0.5f);
    EXPECT_NEAR(Vector3::Dot(hero->transform->Forward(), Vector3::Right()), 1.0f, 1e-5f);

    // Back to within a tenth of a pixel of the touch-down point: too short to turn.
    const Vector2 center = ScreenCenter();
    // The tiny drag points up on purpose: had the hero turned to it, the dot product with right
    // would drop from 1 to 0.
    script.MoveTo({center.x, center.y + 0.1f});
    Frames(1);
    EXPECT_NEAR(player->SpeedScale(), 0.1f / (static_cast<float>(engine::Screen::Width()) / 12.0f), 1e-6f);
    EXPECT_LT(player->SpeedScale(), GameOptions::INPUT_VALID_MIN_MAG);
    EXPECT_NEAR(Vector3::Dot(hero->transform->Forward(), Vector3::Right()), 1.0f, 1e-5f) << "keeps its facing";
}

TEST_F(PlayerControllerTest, TapAttacksLightlyAndDashesTheShortestDistanceAlongTheFacing) {
    int dragged = 0;
    // The handler writes to a local of this test, so it must not be called after the body returns.
    drag->onDragged.Subscribe([&dragged](Vector2) { dragged++; });
    const Vector3 start = HeroPosition();

    script.Tap(ScreenCenter());
    // Press and release land in consecutive frames, so it takes two to see the attack.
    Frames(2);

    EXPECT_EQ(dragged, 0) << "down and up in consecutive frames never drag";
    EXPECT_FALSE(controller->IsInGracePeriod());
    Attack* light = player->LightAttack();
    ASSERT_EQ(player->currentAttack, light);
    EXPECT_TRUE(player->IsAttacking());
    // An uncharged blow sits at the low end throughout: least power, smallest zoom-out and
    // shortest dash.
    EXPECT_FLOAT_EQ(light->power, GameOptions::MIN_ATTACK_POWER);
    EXPECT_FLOAT_EQ(zoom->LastZoomOut().distanceMultiplier, GameOptions::MIN_ZOOM_OUT_SCALE);

    Advance(light->movementDelay + light->movementDuration + 0.2);
    const Vector3 dash = HeroPosition() - start;
    // The hero faces world forward after Reset.
    EXPECT_NEAR(dash.x, 0.0f, NEAR);
    EXPECT_NEAR(dash.z, light->minMoveDistance, NEAR);
    EXPECT_FALSE(player->IsAttacking()) << "the attack is over after its duration";
}

// Slow motion scales the time scale and the fixed step together, as the game's time-scale
// manager does; the charge counts game time either way.
class FullChargeTest : public PlayerControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(FullChargeTest, OneSecondOfGameTimeHoldingGivesTheHeavyAttackAndTheLongestDash) {
    const float scale = GetParam();
    const float step = timeScale->OriginalFixedDeltaTime();
    Time::SetTimeScale(scale);
    // Scaling both by the same factor keeps the number of physics steps per real second unchanged.
    Time::SetFixedDeltaTime(step * scale);

    // A slow drag from the left of the cell, so that the hold and the dash stay clear of the walls.
    player->Reset({-5.0f, 0.0f, 0.0f});
    // At 0.4 of the full 9 units per second the hero rides 3.6 a second, so the hold of about a
    // second takes it from x = -5 to roughly -1.2.
    PressAndDrag(DragPixels({1.0f, 0.0f}, 0.4f));
    const double chargeStart = Time::GameTimeAsDouble();
    // Advance counts real time, hence the division: at scale 0.2 this is 4.75 s for 0.95 s of game
    // time. The next 0.1 s of game time then carries the charge past one second.
    Advance((1.0 - 0.05) / scale);
    EXPECT_LT(Time::GameTimeAsDouble() - chargeStart, 1.0);
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Charging);
    EXPECT_LT(charge->charge, 1.0f);
    Advance(0.1 / scale);
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::FullCharged);
    EXPECT_FLOAT_EQ(charge->charge, 1.0f);
    // Full charge was reached some frames ago, so a count of one also shows that the cue is not
    // repeated while the finger stays down.
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Button).count, 1);
    EXPECT_EQ(haptics->LastImpactLevel(), HapticLevel::Tiny);

    script.Release();
    Frames(1);
    // Only the run at scale 0.2 can fail here, since the other one never left normal speed.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "a release restores normal speed";
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), step);
    Attack* heavy = player->HeavyAttack();
    ASSERT_EQ(player->currentAttack, heavy);
    EXPECT_FLOAT_EQ(heavy->power, GameOptions::FULL_CHARGE_ATTACK_POWER);
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Normal);
    EXPECT_FLOAT_EQ(zoom->LastZoomOut().distanceMultiplier, GameOptions::MAX_ZOOM_OUT_SCALE);

    // The dash starts with the next physics step, from where the release left the hero.
    const Vector3 start = HeroPosition();
    // No division by scale this time, because the release has put the time scale back to 1.
    Advance(heavy->movementDelay + heavy->movementDuration + 0.2);
    const Vector3 dash = HeroPosition() - start;
    EXPECT_NEAR(dash.x, heavy->maxMoveDistance, NEAR);
    EXPECT_NEAR(dash.z, 0.0f, NEAR);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FullChargeTest, ::testing::Values(1.0f, 0.2f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names may hold only letters, digits and underscores, so 0.2
                             // becomes Scale20. Adding 0.5 rounds to nearest, where a plain cast
                             // could cut 19.99 down to 19.
                             return "Scale" + std::to_string(static_cast<int>(info.param * 100.0f + 0.5f));
                         });

TEST_F(PlayerControllerTest, ReleaseWhileStunnedChangesNothing) {
    PressAndDrag(DragPixels({1.0f, 0.0f}, 1.0f));
    // Long enough to build up some charge and well short of the second that would fill it.
    Advance(0.3);
    player->BecomeStunned(Vector3::Back(), GameOptions::PLAYER_HIT_STUN_DISTANCE, 1.0f);
    // Starting an attack reserves new hit ids, so unchanged ids prove that neither attack began,
    // not even one that was cut short at once.
    const int lightHit = player->LightAttack()->hitID;
    const int heavyHit = player->HeavyAttack()->hitID;

    script.Release();
    Frames(1);

    EXPECT_TRUE(player->IsBusy());
    EXPECT_TRUE(controller->IsDragging()) << "the drag flag stays set";
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Charging) << "the charge is kept";
    EXPECT_GT(charge->charge, 0.0f);
    EXPECT_FALSE(player->IsAttacking());
    EXPECT_EQ(player->LightAttack()->hitID, lightHit);
    EXPECT_EQ(player->HeavyAttack()->hitID, heavyHit);
    EXPECT_EQ(zoom->ZoomOutCount(), 0);
}

TEST_F(PlayerControllerTest, StoppedControllerIgnoresDragsAndReleases) {
    // Stopped before the press, so the controller sees neither the start of the drag nor its end.
    controller->StopController();
    PressAndDrag(DragPixels({1.0f, 0.0f}, 1.0f));
    script.Release();
    Frames(2);
    EXPECT_FALSE(player->ShouldMove());
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Normal);
    EXPECT_FALSE(player->IsAttacking());
}

} // namespace
