// The hero steered with a controller's stick and with the keys, through the same drag the finger
// makes: the stick held out rides and charges, back in the centre it strikes along the last
// push; a steering key rides at full speed and its release strikes its way.
#include <gtest/gtest.h>

#include "actors/Attack.h"
#include "engine/input/VirtualFinger.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "tests/actors/HeroScene.h"

using engine::Vector3;

namespace {

constexpr float NEAR = 1e-3f;

class PadPlayTest : public HeroScene {
protected:
    PadPlayTest() { input.SetSource(&pad); }
    ~PadPlayTest() override { input.SetSource(&script); }

    engine::VirtualFinger pad{&script};
};

TEST_F(PadPlayTest, TheStickHeldOutChargesAndBackInTheCentreStrikesTheHeavyBlowAlongIt) {
    player->Reset({-5.0f, 0.0f, 0.0f});
    // Two fifths of the way from the dead zone to a full push: a slow ride, clear of the walls.
    const float push = engine::VirtualFinger::DEAD_ZONE + 0.4f * (1.0f - engine::VirtualFinger::DEAD_ZONE);
    pad.SetStick({push, 0.0f});
    Frames(2);
    EXPECT_TRUE(controller->IsDragging());
    EXPECT_NEAR(player->SpeedScale(), 0.4f, NEAR);
    EXPECT_NEAR(Vector3::Dot(hero->transform->Forward(), Vector3::Right()), 1.0f, 1e-5f);
    Advance(1.1);
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::FullCharged);

    pad.CentreStick();
    Frames(1);
    Attack* heavy = player->HeavyAttack();
    ASSERT_EQ(player->currentAttack, heavy);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Normal);
    const Vector3 start = HeroPosition();
    Advance(heavy->movementDelay + heavy->movementDuration + 0.2);
    EXPECT_NEAR((HeroPosition() - start).x, heavy->maxMoveDistance, NEAR);
}

TEST_F(PadPlayTest, ASteeringKeyRidesAtFullSpeedAndItsReleaseStrikesItsWay) {
    pad.SetKey(engine::KeyCode::W, true);
    Frames(4);
    EXPECT_FLOAT_EQ(player->SpeedScale(), 1.0f);
    EXPECT_NEAR(Vector3::Dot(hero->transform->Forward(), Vector3::Forward()), 1.0f, 1e-5f);
    EXPECT_EQ(charge->State(), ChargeControl::ChargeState::Charging);

    pad.SetKey(engine::KeyCode::W, false);
    Frames(1);
    Attack* light = player->LightAttack();
    ASSERT_EQ(player->currentAttack, light);
    const Vector3 start = HeroPosition();
    Advance(light->movementDelay + light->movementDuration + 0.2);
    const Vector3 dash = HeroPosition() - start;
    EXPECT_GT(dash.z, 0.0f);
    EXPECT_NEAR(dash.x, 0.0f, NEAR);
}

} // namespace
