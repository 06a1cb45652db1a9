#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {
// |dot| of unit quaternions above this means the same rotation within float noise.
constexpr float SAME_ROTATION_DOT = 1.0f - 1e-6f;
// Below this length a quaternion or axis has no usable direction.
constexpr float TINY_LENGTH = 1e-6f;

// Rotation from an orthonormal basis given as the images of Right, Up and Forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Matrix elements m<row><column>; the columns are right, up, forward.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Wraps degrees into [0, 360); float rounding may otherwise land exactly on 360.
float WrapDegrees(float degrees) {
    float wrapped = Mathf::Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Any unit vector perpendicular to v (v non-zero).
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 perpendicular = Vector3::Cross(Vector3::Right(), v);
    if (perpendicular.SqrMagnitude() < TINY_LENGTH) perpendicular = Vector3::Cross(Vector3::Up(), v);
    return perpendicular.Normalized();
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.Magnitude();
    if (length < TINY_LENGTH) return Identity();
    const float halfRadians = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(halfRadians) / length;
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(halfRadians)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Most turns are about the vertical alone (spinning coins, every frame). A factor of +0 degrees
    // is exactly {+0, +0, +0, 1} (the sine of +0 is +0 and its cosine 1), so it is not worked out;
    // it is still multiplied in, so the result is the same to the bit. (-0 degrees gives -0 parts
    // and takes the long way.)
    constexpr Quaternion NO_TURN = Identity();
    const auto none = [](float degrees) { return degrees == 0.0f && !std::signbit(degrees); };
    const Quaternion pitch = none(x) ? NO_TURN : AngleAxis(x, Vector3::Right());
    const Quaternion roll = none(z) ? NO_TURN : AngleAxis(z, Vector3::Forward());
    return AngleAxis(y, Vector3::Up()) * pitch * roll;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero()) right = AnyPerpendicular(f);
    const Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float dot = Vector3::Dot(a, b);
    if (dot < -1.0f + TINY_LENGTH) {
        // Opposite directions: half a turn about any perpendicular axis.
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 axis = Vector3::Cross(a, b);
    return Normalize({axis.x, axis.y, axis.z, 1.0f + dot});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < TINY_LENGTH * TINY_LENGTH) return Identity();
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > SAME_ROTATION_DOT ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float weightA;
    float weightB;
    if (dot > SAME_ROTATION_DOT) {
        // Nearly the same rotation: the arc is a straight line within float precision.
        weightA = 1.0f - t;
        weightB = t;
    } else {
        const float theta = Mathf::Acos(Mathf::Min(dot, 1.0f));
        const float sinTheta = Mathf::Sin(theta);
        weightA = Mathf::Sin((1.0f - t) * theta) / sinTheta;
        weightB = Mathf::Sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                      a.w * weightA + b.w * weightB});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float weightA = 1.0f - t;
    const float weightB = t * sign;
    return Normalize({a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                      a.w * weightA + b.w * weightB});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = Mathf::Sqrt(Dot(q, q));
    if (length < TINY_LENGTH) return Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Rotation matrix elements m<row><column> of q; for q = qy * qx * qz, m12 = -sin(x).
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float x = Mathf::Asin(sinX);
    float y;
    float z;
    if (Mathf::Abs(sinX) < 0.99999f) {
        y = Mathf::Atan2(m02, m22);
        z = Mathf::Atan2(m10, m11);
    } else {
        // Pitched straight up or down: yaw and roll turn about the same axis, so put it all in yaw.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        y = Mathf::Atan2(-m20, m00);
        z = 0.0f;
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part of q.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Quaternion::Dot(a, b)) > SAME_ROTATION_DOT; }

} // namespace engine
