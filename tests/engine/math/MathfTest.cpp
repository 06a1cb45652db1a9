/*
 * Checks the scalar maths helpers against worked values, with most weight on the edges: exact
 * halves, t outside 0 to 1, negative input, and angles across 360. The smoothing functions are run
 * as loops, feeding each result and the velocity back in as a game would over many frames. Those
 * loops check every step as well as the end, so a brief overshoot is caught too.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Mathf;

TEST(Mathf, RoundSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        float input;
        float expected;
    };
    // At 8388609, which is 2^23 + 1, floats are a whole unit apart; rounding by adding a half and
    // taking the floor would move it to 8388610.
    const Case cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},  {-0.5f, -0.0f},
                          {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49f, 0.0f},  {0.51f, 1.0f}, {-2.6f, -3.0f},
                          {7.0f, 7.0f},   {-7.2f, -7.0f}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.input), c.expected) << c.input;
        EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.expected)) << c.input;
    }
    // Minus zero compares equal to zero, so the table above cannot see the sign; the sign bit is
    // checked by itself.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
    EXPECT_FALSE(std::signbit(Mathf::Round(0.5f)));
}

TEST(Mathf, LerpClampsTButLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // With equal ends the fraction would be 0 / 0; the result must be 0 and not NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, SmoothStepEasesBetweenTheEnds) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 1.0f), 20.0f);
    // The ease is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625 of the way.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.25f), 10.0f + 10.0f * 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, -1.0f), 10.0f);
}

TEST(Mathf, PingPongAndRepeatWrap) {
    struct Case {
        float t;
        float pingPong;
        float repeat;
    };
    // length 2: ping-pong runs 0 -> 2 -> 0 over 4; repeat wraps every 2.
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {2.0f, 2.0f, 0.0f}, {3.0f, 1.0f, 1.0f},
                          {4.0f, 0.0f, 0.0f}, {5.5f, 1.5f, 1.5f}, {-0.5f, 0.5f, 1.5f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.t, 2.0f), c.pingPong, 1e-6f) << c.t;
        // Negative input wraps upwards, so -0.5 becomes 1.5, where the remainder from fmod would
        // stay at -0.5.
        EXPECT_NEAR(Mathf::Repeat(c.t, 2.0f), c.repeat, 1e-6f) << c.t;
    }
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 810 degrees is two full turns and 90 more.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
    // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the gap returns the target as it was given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndWithinMaxSpeed) {
    struct Case {
        float from;
        float to;
        float maxSpeed;
    };
    // The last case caps the speed at 3 units a second, which is 0.06 a step; with no cap the
    // speed check below is met by any step.
    const Case cases[] = {{0.0f, 10.0f, Mathf::Infinity}, {10.0f, -5.0f, Mathf::Infinity}, {0.0f, 10.0f, 3.0f}};
    const float dt = 0.02f;
    const float smoothTime = 0.3f;
    for (const Case& c : cases) {
        float current = c.from;
        // SmoothDamp reads and updates the velocity through this variable, so it must live across
        // the steps and start at zero for each case.
        float velocity = 0.0f;
        for (int step = 0; step < 1000; ++step) {
            const float next = Mathf::SmoothDamp(current, c.to, velocity, smoothTime, c.maxSpeed, dt);
            // Never past the target, always towards it.
            EXPECT_GE((next - c.to) * (c.from - c.to), -1e-6f) << "overshoot at step " << step;
            EXPECT_LE(Mathf::Abs(next - current), c.maxSpeed * dt * 1.0001f + 1e-5f) << "too fast at step " << step;
            current = next;
        }
        EXPECT_NEAR(current, c.to, 1e-3f);
    }
}

TEST(Mathf, SmoothDampAtRestOnTheTargetStaysFiniteEvenWithoutTime) {
    float velocity = 0.0f;
    // With a time step of zero, a speed found as distance over time would be 0 / 0. The check on
    // velocity catches a NaN that would spoil every later call.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampAngleCrossesThreeSixtyTheShortWay) {
    float current = 350.0f;
    float velocity = 0.0f;
    for (int step = 0; step < 500; ++step) {
        const float next = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
        EXPECT_GE(next, current - 1e-4f) << "turned the long way at step " << step;
        current = next;
    }
    // The angle keeps growing past 360 and settles at 350 + 20 = 370, which is the same direction
    // as 10.
    EXPECT_NEAR(current, 370.0f, 1e-2f);
    EXPECT_NEAR(Mathf::DeltaAngle(current, 10.0f), 0.0f, 1e-2f);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Floor goes down and not towards zero; a plain cast to int would give -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    // Adding 1e-7 to 1 rounds to the next float up, so this is a real difference of one step and
    // not two equal numbers.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    // A literal one ulp above 1.8 must compare greater: tuning constants rely on it.
    EXPECT_TRUE(1.8000001f > 1.8f);
}
