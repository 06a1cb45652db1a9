/*
 * Pins down the arithmetic, helper functions and axis conventions of the vector types. Results
 * that can be worked out at compile time sit in static_assert, so a wrong one stops the build,
 * while the rest run as ordinary expectations. Exact equality is used where the inputs give
 * exactly representable floats, and a tolerance where roots or divisions may round. The tests
 * share no state and can run in any order.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>
#include <unordered_set>

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector2IntHash;
using engine::Vector3;

namespace {
// Compares component by component, so a failure names the axis that is off. The default tolerance
// of 1e-5 is absolute and suits values of around one to ten.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(Vector3, ArithmeticAndComparisons) {
    constexpr Vector3 a{1.0f, 2.0f, 3.0f};
    constexpr Vector3 b{4.0f, 5.0f, 6.0f};
    static_assert(a + b == Vector3(5.0f, 7.0f, 9.0f));
    static_assert(b - a == Vector3(3.0f, 3.0f, 3.0f));
    static_assert(2.0f * a == a * 2.0f && a * 2.0f == Vector3(2.0f, 4.0f, 6.0f));
    static_assert(-a == Vector3(-1.0f, -2.0f, -3.0f));
    static_assert(Vector3::Dot(a, b) == 32.0f);
    // These two products fix the handedness: with Forward as +z and Right as +x, Forward x Right
    // gives +y. Swapping the operands of a cross product flips the sign, so their order matters
    // here.
    static_assert(Vector3::Cross(Vector3::Forward(), Vector3::Right()) == Vector3::Up());
    static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
    // Traced: (1, 2, 3) becomes (5, 7, 9), then (4, 5, 6), then (8, 10, 12), and ends as (2, 2.5,
    // 3).
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 2.0f;
    c /= 4.0f;
    EXPECT_EQ(c, Vector3(2.0f, 2.5f, 3.0f));
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(Vector3(3.0f, 4.0f, 0.0f).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(a, b), std::sqrt(27.0f));
}

TEST(Vector3, NormalizedIsUnitOrZeroForTinyVectors) {
    ExpectNear(Vector3(0.0f, 0.0f, 5.0f).Normalized(), Vector3::Forward());
    EXPECT_FLOAT_EQ(Vector3(1.0f, 2.0f, -3.0f).Normalized().Magnitude(), 1.0f);
    // A length of 1e-7 counts as zero, so the result is exactly Zero and not a blown-up unit
    // vector.
    EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Normalize(Vector3::Zero()), Vector3::Zero());
}

TEST(Vector3, LerpClampsTButLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{2.0f, 4.0f, -2.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, -1.0f));
    // A t of 2 is clamped to 1 and a t of -1 to 0, which returns the end points exactly.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4.0f, 8.0f, -4.0f));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 3.0f), Vector2(2, 2));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {2, 2}, 3.0f), Vector2(6, 6));
}

TEST(Vector3, ProjectionsReflectionsAndLimits) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // The target axis need not be of unit length: dot 8 over squared length 4 gives 2, and 2 times
    // (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f));
    ExpectNear(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 2.0f), Vector3(0.0f, 1.0f, 0.0f));
    ExpectNear(Vector3::MoveTowards(Vector3::Zero(), Vector3(10.0f, 0.0f, 0.0f), 3.0f), Vector3(3.0f, 0.0f, 0.0f));
    // A step of 3 is longer than the distance of 1, so the move ends on the target and does not
    // pass it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1.0f, 0.0f, 0.0f), 3.0f), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
}

TEST(Vector3, AnglesFollowTheLeftHandedAxes) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    // A zero vector has no direction; the angle is defined as 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // A positive yaw about Up turns Forward towards Right.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershootAndLimitsTheSpeedOfTheWholeVector) {
    const Vector3 target{3.0f, 0.0f, 4.0f};
    const float maxSpeed = 2.0f;
    const float dt = 0.02f;
    Vector3 current = Vector3::Zero();
    Vector3 velocity = Vector3::Zero();
    for (int step = 0; step < 2000; ++step) {
        const Vector3 next = Vector3::SmoothDamp(current, target, velocity, 0.25f, maxSpeed, dt);
        // The cap is 2 * 0.02 = 0.04 units a step, measured on the length of the whole move; the
        // extra terms only absorb rounding.
        EXPECT_LE((next - current).Magnitude(), maxSpeed * dt * 1.0001f + 1e-5f) << step;
        // The start is the origin, so the remainder next - target points along -target until the
        // goal is passed, when the dot product turns negative.
        EXPECT_GE(Vector3::Dot(next - target, -target), -1e-5f) << "overshoot at step " << step;
        current = next;
    }
    ExpectNear(current, target, 1e-3f);
}

TEST(Vector2, ArithmeticAndHelpers) {
    static_assert(Vector2(1, 2) + Vector2(3, 4) == Vector2(4, 6));
    static_assert(Vector2(1, 2) * 2.0f == 2.0f * Vector2(1, 2));
    static_assert(Vector2(4, 6) / 2.0f == Vector2(2, 3));
    static_assert(Vector2::Dot(Vector2(1, 2), Vector2(3, 4)) == 11.0f);
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2(1e-7f, 0).Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector2::ClampMagnitude(Vector2(30, 40), 5).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 10), 4), Vector2(0, 4));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
}

TEST(Vector2Int, GridStepsAndHashing) {
    static_assert(Vector2Int::Up() == Vector2Int(0, 1));
    static_assert(Vector2Int::Up() + Vector2Int::Right() == Vector2Int(1, 1));
    static_assert(Vector2Int::Left() * 3 == Vector2Int(-3, 0));
    static_assert(Vector2Int(2, 2) - Vector2Int::Down() == Vector2Int(2, 3));
    std::unordered_set<Vector2Int, Vector2IntHash> cells;
    for (int x = -20; x < 20; ++x) {
        for (int y = -20; y < 20; ++y) cells.insert({x, y});
    }
    EXPECT_EQ(cells.size(), 1600u);
    EXPECT_EQ(cells.count(Vector2Int(-20, 19)), 1u);
    EXPECT_EQ(cells.count(Vector2Int(20, 0)), 0u);
    // A hash that treats x and y alike, such as a plain sum, would give (1, 2) and (2, 1) the same
    // value.
    EXPECT_NE(Vector2IntHash{}(Vector2Int(1, 2)), Vector2IntHash{}(Vector2Int(2, 1)));
}
