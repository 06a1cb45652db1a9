/*
 * Rounds, wraps and eases single values, both on a line and around a circle. The angle functions
 * take the shorter way from DeltaAngle, which rests on Repeat, and work from the current angle, so
 * their results are not wrapped back into one turn. Nothing is stored between calls: the spring's
 * velocity belongs to the caller.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Round(float f) {
    // Infinity minus its own floor is NaN, which would spoil the fraction tests.
    if (!std::isfinite(f)) return f;
    const float below = std::floor(f);
    const float fraction = f - below;
    float result;
    if (fraction < 0.5f) {
        result = below;
    } else if (fraction > 0.5f) {
        result = below + 1.0f;
    } else {
        // An exact half picks the even neighbour: 2.5 has below = 2 and stays at 2, 3.5 has below
        // = 3 and goes to 4.
        result = std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
    }
    // Keep the sign of small negative inputs (-0.5 -> -0), as the nearest-even rule does.
    return result == 0.0f ? std::copysign(0.0f, f) : result;
}

float Mathf::Repeat(float t, float length) {
    // The floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With t = 5 and length 3 the wrapped t is 5, and 3 - |5 - 3| = 1: two units into the way
    // back.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, so the result is -20. Exactly 180 stays
    // positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given: from 350 to 10 with maxDelta 30 the result is
    // 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: with maxSpeed 10 and smoothTime 0.5 the spring sees
    // at most 5 units and chases a nearer, temporary target.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Compared with the original target, since target may have been pulled closer above.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Overshot (or already there): land on the target at rest. Setting the velocity to zero
        // directly also avoids 0 / 0 when deltaTime is zero.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Restates the target next to current: from 350 to 10 the spring heads for 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
