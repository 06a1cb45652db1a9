/*
 * Checks rotations by what they do to directions, since the same rotation can be written with
 * different components or angles. The comparisons differ in strictness: == accepts a quaternion
 * and its negative as one rotation, Equals tells them apart, and the last test compares raw bytes.
 * The cases cover the axis conventions, the order of the Euler turns, looking and turning from one
 * direction to another, interpolation, and inputs with no direction or length.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using engine::Quaternion;
using engine::Vector3;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle in degrees between two directions, tolerant of float noise.
float AngleOff(Vector3 a, Vector3 b) { return Vector3::Angle(a, b); }
} // namespace

TEST(Quaternion, DefaultIsIdentity) {
    const Quaternion q;
    // Equals is used because == would also accept the negated identity.
    EXPECT_TRUE(q.Equals(Quaternion::Identity()));
    ExpectNear(q * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Quaternion, AxisConventions) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // These rows fix the sense of each turn: positive yaw takes +z to +x, positive pitch takes +z
    // down, and positive roll takes +x up. The axis seven units long must give the same turn as a
    // unit axis.
    const Case cases[] = {
        {"yaw turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"pitch tips forward down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"roll turns right up", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"angle-axis about up", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {"angle-axis about right", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Up(), Vector3::Forward()},
        {"angle-axis with a long axis", Quaternion::AngleAxis(90, Vector3(0, 7, 0)), Vector3::Forward(),
         Vector3::Right()},
        {"negative yaw turns forward to left", Quaternion::Euler(0, -90, 0), Vector3::Forward(), Vector3::Left()},
        {"euler of a vector", Quaternion::Euler(Vector3(0, 180, 0)), Vector3::Forward(), Vector3::Back()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.rotation * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The rightmost factor acts first: 10 degrees of roll, then 20 of pitch, then 30 of yaw, while
    // Euler takes them as x, y, z.
    const Quaternion expected = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                                Quaternion::AngleAxis(10, Vector3::Forward());
    EXPECT_EQ(Quaternion::Euler(20, 30, 10), expected);
    // Roll first: right turns up, then the yaw of 90 leaves up alone.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::Right(), Vector3::Up());
    // Pitch before yaw: forward tips down, and the yaw leaves down alone.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::Forward(), Vector3::Down());
}

TEST(Quaternion, EulerAnglesRoundTripInZeroToThreeSixty) {
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30},   {350, 10, 5},   {45, 270, 300},
                             {89, 0, 0},     {271, 100, 10}, {0, 359.5f, 0}, {30, 0, 180}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.EulerAngles();
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        // The rotations are compared and not the angles, because another triple may come back for
        // the same rotation.
        EXPECT_EQ(Quaternion::Euler(back), q) << angles.x << " " << angles.y << " " << angles.z;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), Vector3(10, 20, 30), 1e-3f);
    // Negative angles come back a full turn higher: -10 as 350.
    ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), Vector3(350, 340, 330), 1e-3f);
    // Straight down: yaw and roll share an axis; the rotation must still come back.
    const Quaternion down = Quaternion::Euler(90, 40, 25);
    // At a pitch of 90 only yaw minus roll counts, here 40 - 25 = 15, so the two angles cannot be
    // recovered one by one.
    EXPECT_EQ(Quaternion::Euler(down.EulerAngles()), down);
}

TEST(Quaternion, LookRotationFacesTheDirectionWithUpKeptUp) {
    // The directions are mostly not of unit length, and the last is almost straight down, where
    // the sideways axis is found from a very short vector.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0.001f}};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_LT(AngleOff(q * Vector3::Forward(), direction), 0.01f);
        // Up stays in the vertical plane through forward: right is horizontal.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-4f);
        // A level right axis alone would also allow an upside-down pose; this rules it out.
        EXPECT_GE((q * Vector3::Up()).y, -1e-4f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    // A zero vector faces nowhere, and the answer is the identity and not NaN.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
    // Up parallel to forward still gives a rotation that faces forward.
    const Quaternion straightUp = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    EXPECT_LT(AngleOff(straightUp * Vector3::Forward(), Vector3::Up()), 0.01f);
    // Round trip: the rotation built from a rotation's own axes is that rotation.
    const Quaternion q = Quaternion::Euler(25, 130, 40);
    // Passing the turned up vector keeps the roll of 40; with the world's up it would be lost.
    EXPECT_EQ(Quaternion::LookRotation(q * Vector3::Forward(), q * Vector3::Up()), q);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Opposite directions have a zero cross product, so they name no axis to turn about, and one
    // must be chosen. Two such pairs are tried on different axes, so that an axis fixed in advance
    // would be parallel to one of them if it were x or z.
    const std::pair<Vector3, Vector3> cases[] = {{{0, 0, 1}, {1, 0, 0}},
                                                 {{1, 2, 3}, {-2, 0.5f, 1}},
                                                 {{0, 0, 1}, {0, 0, -1}},
                                                 {{1, 0, 0}, {-1, 0, 0}},
                                                 {{0, 1, 0}, {0, 1, 0}}};
    for (const auto& [from, to] : cases) {
        EXPECT_LT(AngleOff(Quaternion::FromToRotation(from, to) * from, to), 0.01f);
    }
}

TEST(Quaternion, InverseMultiplicationAndAngle) {
    const Quaternion q = Quaternion::Euler(30, 60, 90);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-4f);
    // a * b applies b first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch first tips forward down, and the yaw leaves it there. In the other order forward would
    // end up pointing right.
    ExpectNear((yaw * pitch) * Vector3::Forward(), yaw * (pitch * Vector3::Forward()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), yaw), 90.0f, 1e-3f);
    // Exactly zero is asked for: the arc cosine of a dot product a hair below 1 would give a small
    // angle.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    // A full turn is the same rotation though its components are negated.
    EXPECT_EQ(Quaternion::Euler(0, 360, 0), Quaternion::Identity());
    EXPECT_FALSE(Quaternion::Euler(0, 360, 0).Equals(Quaternion::Identity()));
    EXPECT_NE(yaw, pitch);
}

TEST(Quaternion, InterpolationClampsAndTakesTheShortArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The angle left between the result and the expected turn is measured, so a difference in sign
    // between the two quaternions does not matter.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 0.01f);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    // Twice the way to 90 degrees is 180, as t is not clamped here.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 0.01f);
    EXPECT_EQ(Quaternion::Lerp(a, b, 3.0f), b);
    // 350 degrees of yaw is 10 degrees the other way: halfway is -5, not 175.
    const Quaternion far = Quaternion::Euler(0, 350, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, far, 0.5f), Quaternion::Euler(0, -5, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, far, 0.5f), Quaternion::Euler(0, -5, 0)), 0.0f, 0.01f);
    // The dot product with itself is the squared length, so a value near 1 means the result is
    // still a unit quaternion.
    const float length = Quaternion::Dot(Quaternion::Slerp(a, b, 0.3f), Quaternion::Slerp(a, b, 0.3f));
    EXPECT_NEAR(length, 1.0f, 1e-5f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
    // The limit of 120 is more than the 90 degrees left, so the turn stops on the target.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120.0f), to);
    // With no angle left to turn, a step found as limit over angle would divide by zero.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(Quaternion, NormalizeHandlesZero) {
    // The arguments are x, y, z, w, so dividing by the length of 2 leaves y = 1.
    const Quaternion q = Quaternion::Normalize(Quaternion(0, 2, 0, 0));
    EXPECT_FLOAT_EQ(q.y, 1.0f);
    EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)).Equals(Quaternion::Identity()));
}

TEST(Quaternion, EulerIsItsThreeTurnsToTheBit) {
    // Spins about the vertical take a short way; whichever way is taken, the result must be the
    // product of the three turns bit for bit (signed zeros and NaN included), or a replay of a
    // level would drift from the first run.
    struct Case {
        const char* name;
        float x, y, z;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Minus zero compares equal to zero, so a short way chosen by comparing pitch and roll with 0
    // is also taken for those rows and must still produce the right zero signs.
    const Case cases[] = {
        {"a yaw alone", 0.0f, 137.25f, 0.0f},   {"a negative yaw alone", 0.0f, -33.3f, 0.0f},
        {"no turn at all", 0.0f, 0.0f, 0.0f},   {"a yaw with minus-zero pitch", -0.0f, 250.0f, 0.0f},
        {"a yaw with minus-zero roll", 0.0f, 10.0f, -0.0f}, {"a NaN yaw", 0.0f, nan, 0.0f},
        {"an endless yaw", 0.0f, inf, 0.0f},    {"a pitch alone", 45.0f, 0.0f, 0.0f},
        {"a roll alone", 0.0f, 0.0f, -80.0f},   {"all three", 10.0f, 20.0f, 30.0f},
    };
    for (const Case& c : cases) {
        // The factors and their grouping must stay as written: float products are not associative,
        // and another order of work could change the last bits.
        const Quaternion expected = Quaternion::AngleAxis(c.y, Vector3::Up()) * Quaternion::AngleAxis(c.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(c.z, Vector3::Forward());
        const Quaternion actual = Quaternion::Euler(c.x, c.y, c.z);
        // Neither == nor Equals would do: a NaN never equals itself and minus zero equals zero,
        // while the bytes settle both.
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(Quaternion)), 0) << c.name;
    }
}
