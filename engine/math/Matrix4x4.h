#pragma once
// A 4x4 float matrix for world transforms and the renderer. Storage is column-major, as OpenGL
// expects: element (row, column) is m[column * 4 + row], and the translation sits in m[12..14].
// Vectors are columns multiplied on the right (M * v), so A * B applies B first.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    static Matrix4x4 Identity();
    /// Scales, then rotates, then translates: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Projection from a left-handed view space (x right, y up, the camera looking along +z) to
    /// OpenGL clip space: depth near maps to -1 and far to +1. fovY in degrees; near, far > 0.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// View matrix (world to view space) of a camera at eye looking at target, in the same
    /// left-handed convention as the world: in view space the camera looks along +z with y up.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    /// General inverse; all zeros when the matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    /// Transforms a point including the projective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// Transforms a point by an affine matrix (ignores the bottom row); cheaper than MultiplyPoint.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    /// Transforms a direction (no translation).
    Vector3 MultiplyVector(Vector3 vector) const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

} // namespace engine
