/*
 * Builds placement, view and projection matrices, and multiplies, inverts and applies them.
 * Perspective * LookAt * TRS takes a local point to clip space, and MultiplyPoint then does the
 * divide by w. Identity, TRS and Perspective start from the all-zero default and write just the
 * elements they need. Flat indices run down the columns, so m[1] is row 1 of column 0; the (row,
 * column) operator does that sum for the caller.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The products below describe a pure rotation only for a unit quaternion; any other length
    // would mix extra scale into the matrix.
    const Quaternion q = Quaternion::Normalize(rotation);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    // Each column is the image of one local axis, multiplied by that axis's scale, which is why
    // scaling comes before rotation. For a quarter turn about z, zz and wz are both 0.5, so column
    // 0 is (0, 1, 0) * scale.x: local x now points along y.
    result.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    result.m[1] = 2.0f * (xy + wz) * scale.x;
    result.m[2] = 2.0f * (xz - wy) * scale.x;
    result.m[4] = 2.0f * (xy - wz) * scale.y;
    result.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    result.m[6] = 2.0f * (yz + wx) * scale.y;
    result.m[8] = 2.0f * (xz + wy) * scale.z;
    result.m[9] = 2.0f * (yz - wx) * scale.z;
    result.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    // The translation is left unscaled and unrotated because it is applied last.
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    result.m[15] = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the field of view. At 90 degrees it is 1, so a point as high as it is
    // far away lands on the top edge of the screen.
    const float focal = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // These two terms map depth after the divide by w. With near 1 and far 3 they are 2 and -3: z
    // = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The planes must differ, or depth is zero.
    result(2, 2) = (farPlane + nearPlane) / depth;
    result(2, 3) = -2.0f * farPlane * nearPlane / depth;
    // Clip w is the view-space distance along +z.
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    const Quaternion rotation = Quaternion::LookRotation(target - eye, up);
    // Transposing inverts a rotation only if its axes are perpendicular unit vectors. All three
    // are taken from one rotation for that reason; the caller's up may lean towards the view
    // direction, so it is not used as a row itself.
    const Vector3 right = rotation * Vector3::Right();
    const Vector3 trueUp = rotation * Vector3::Up();
    const Vector3 forward = rotation * Vector3::Forward();
    // The inverse of the camera's rigid placement: the transposed rotation and the eye moved back.
    Matrix4x4 result = Identity();
    const Vector3 axes[3] = {right, trueUp, forward};
    for (int row = 0; row < 3; ++row) {
        result(row, 0) = axes[row].x;
        result(row, 1) = axes[row].y;
        result(row, 2) = axes[row].z;
        // Moves the eye to the origin, measured along the camera's own axes. An eye at (0, 0, -10)
        // looking at the origin gets +10 in the forward row, so the origin lies 10 units ahead.
        result(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return result;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion; inv is the adjugate, scaled by 1 / determinant at the end.
    float inv[16];
    // Each entry is a signed 3x3 determinant that leaves out one row and one column of m, stored
    // at the transposed place. inv[4] leaves out column 0 and row 1, so it is the cofactor of
    // m[1]. This first group covers m[0] to m[3], which the determinant needs below.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    // The remaining groups do the same for columns 1, 2 and 3 of m: inv[1] leaves out column 1 and
    // row 0, the place of m[4].
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // Expands along column 0. A scale of 2 on x, y and z gives 2 * 4 = 8, and inv[0] = 4 then
    // becomes 4 / 8 = 0.5.
    const float determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Matrix4x4 result;
    // Tests for exactly zero, not for small: a uniform scale of 0.001 has a determinant near 1e-9
    // and still has a proper inverse. Here result is still all zeros.
    if (determinant == 0.0f || !std::isfinite(determinant)) return result;
    const float scale = 1.0f / determinant;
    for (int i = 0; i < 16; ++i) result.m[i] = inv[i] * scale;
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    // The bottom row times the point. It is 1 for TRS and LookAt matrices; for Perspective it is
    // the view-space z, so w must not be zero: a point in the camera's own plane has no image.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return affine / w;
}

// Matches MultiplyPoint when the bottom row is 0, 0, 0, 1, as TRS and LookAt leave it. A
// Perspective matrix needs the divide and must go through MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Scale still applies, so a unit direction can come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b, so order matters: a move of 5 times a scale of 2 takes x
            // = 1 to 7, the other order to 12. Summing into a separate result leaves both operands
            // intact while they are read.
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

// Exact comparison, so matrices that differ by rounding are unequal, and one holding a NaN does
// not even equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

} // namespace engine
