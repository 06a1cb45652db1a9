/*
 * Checks how matrices are built, multiplied, inverted and laid out, mostly by sending points
 * through them. The expected points fix the conventions the rest depends on: column-major storage,
 * products applied from right to left, a view space that looks along +z, and clip depth from -1 to
 * 1.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectIdentity(const Matrix4x4& m) {
    const Matrix4x4 identity = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], identity.m[i], 1e-5f) << "element " << i;
}
} // namespace

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Forward scaled to 2, yawed to right, then moved.
    ExpectNear(m.MultiplyPoint3x4(Vector3::Forward()), Vector3(12, 0, 0));
    ExpectNear(m.MultiplyPoint(Vector3::Forward()), Vector3(12, 0, 0));
    // A direction is scaled and turned but not moved, so the 10 of the translation is missing.
    ExpectNear(m.MultiplyVector(Vector3::Forward()), Vector3(2, 0, 0));
    EXPECT_EQ(m.GetPosition(), Vector3(10, 0, 0));
    // Column-major storage: the translation is in elements 12 to 14.
    EXPECT_EQ(m.m[12], 10.0f);
    // Row 0, column 3 is element 0 + 3 * 4 = 12, the same number as above.
    EXPECT_EQ(m(0, 3), 10.0f);
}

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    // The projection's bottom row is not 0, 0, 0, 1, so an inverse that only handles moves, turns
    // and scales would fail on it.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
        Matrix4x4::TRS({-5, 0.5f, 8}, Quaternion::Euler(80, 200, 300), {0.5f, 2, 3}),
        Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000),
        Matrix4x4::LookAt({0, 10, -10}, {0, 0, 0}),
    };
    for (const Matrix4x4& m : cases) {
        ExpectIdentity(m * m.Inverse());
        ExpectIdentity(m.Inverse() * m);
    }
    // A singular matrix has no inverse: all zeros.
    const Matrix4x4 flat = Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {1, 0, 1});
    EXPECT_EQ(flat.Inverse(), Matrix4x4{});
}

TEST(Matrix4x4, ProductComposesRightToLeftAndTransposeSwapsRowsAndColumns) {
    const Matrix4x4 parent = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
    const Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::Identity(), {1, 1, 1});
    // The child puts the origin at (0, 0, 1), the parent's yaw turns that to (1, 0, 0), and its
    // move adds 5 on z. The other order would give (0, 0, 6).
    ExpectNear((parent * child).MultiplyPoint3x4(Vector3::Zero()), Vector3(1, 0, 5));
    const Matrix4x4 t = parent.Transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) EXPECT_EQ(t(row, column), parent(column, row));
    }
    ExpectIdentity(Matrix4x4::Identity() * Matrix4x4::Identity());
}

TEST(Matrix4x4, LookAtAndPerspectiveMapTheViewToOpenGlClipSpace) {
    const Matrix4x4 view = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0});
    // In view space the camera looks along +z with x right and y up.
    ExpectNear(view.MultiplyPoint3x4({0, 0, 0}), Vector3(0, 0, 10));
    ExpectNear(view.MultiplyPoint3x4({1, 2, 0}), Vector3(1, 2, 10));
    const Matrix4x4 yawed = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0});
    // The view turns to face +x, so a point five units that way lies straight ahead at depth 5.
    ExpectNear(yawed.MultiplyPoint3x4({5, 0, 0}), Vector3(0, 0, 5));

    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    // The near plane lands on -1 and the far plane on 1, after the division by w that
    // MultiplyPoint makes.
    ExpectNear(projection.MultiplyPoint({0, 0, 1}), Vector3(0, 0, -1));
    ExpectNear(projection.MultiplyPoint({0, 0, 100}), Vector3(0, 0, 1));
    // The edge of a 90 degree view at distance 1 is at y = 1, and the aspect squeezes x.
    ExpectNear(projection.MultiplyPoint({0, 1, 1}), Vector3(0, 1, -1));
    // At distance 1 the half height is tan 45 = 1 and the half width is 2, so x = 2 is the right
    // edge.
    ExpectNear(projection.MultiplyPoint({2, 0, 1}), Vector3(1, 0, -1));
}
