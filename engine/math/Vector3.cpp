/*
 * Length, projection, angle and motion maths for 3D vectors. The functions keep no state of their
 * own; SmoothDamp carries its motion from call to call in the velocity the caller passes by
 * reference. Divisions by a length come after a check for vectors too short to divide by.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {
// Shorter vectors have no reliable direction.
constexpr float NORMALIZE_EPSILON = 1e-5f;
// Below this product of squared lengths an angle is meaningless.
constexpr float ANGLE_EPSILON = 1e-15f;
} // namespace

float Vector3::Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > NORMALIZE_EPSILON ? *this / magnitude : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sqrMagnitude) * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < NORMALIZE_EPSILON * NORMALIZE_EPSILON) return Zero();
    // Dividing by the squared length makes up for a normal that is not unit length: (3, 4, 0) onto
    // (2, 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < ANGLE_EPSILON) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only picks the sign; the size is the full angle between the vectors, not the turn
    // measured around the axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // Capping the gap caps the speed: maxSpeed 2 and smoothTime 0.5 leave at most 1 unit. The
    // target is then moved to match, so the overshoot test needs the saved original.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Positive when output lies beyond the real target, as seen from current.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Overshot: land on the target at rest.
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

} // namespace engine
