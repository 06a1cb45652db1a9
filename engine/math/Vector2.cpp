/*
 * Length, stepping and angle maths for 2D vectors, stateless, with zero-length input caught before
 * any division by a length.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Shorter vectors have no reliable direction.
constexpr float NORMALIZE_EPSILON = 1e-5f;
// Below this product of squared lengths an angle is meaningless.
constexpr float ANGLE_EPSILON = 1e-15f;
} // namespace

float Vector2::Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > NORMALIZE_EPSILON ? *this / magnitude : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Comparing squares skips the root for short vectors and returns a zero vector before the
// division. (3, 4) limited to 2 becomes (3, 4) / 5 * 2 = (1.2, 1.6).
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrMagnitude = v.SqrMagnitude();
    if (sqrMagnitude <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sqrMagnitude) * maxLength;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Equal points return here, ahead of the division below. A negative step skips the arrival
    // test and moves current away from target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < ANGLE_EPSILON) return 0.0f;
    // Rounding can push the quotient just past 1, where the arc cosine is NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // From (1, 0) to (0, 1) the cross term is 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

} // namespace engine
