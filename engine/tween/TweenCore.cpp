/*
 * Works out a tween's start and end values and, for a given loop and fraction, computes the value
 * in between and writes it to the animated object. Values of every kind travel as four floats, so
 * one set of arithmetic serves vectors, Euler angles, colours and single floats, while
 * quaternions, paths and shakes take branches of their own. ResolveValues or ApplyFrom must run
 * before ApplyAt, which relies on the start, end and change they store. ApplyAt derives its result
 * from these and its arguments alone, without building on the previous update.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using Value = TweenCore::Value;

Value FromVector(Vector3 v) { return Value{{v.x, v.y, v.z, 0.0f}}; }
Vector3 ToVector(const Value& v) { return {v.v[0], v.v[1], v.v[2]}; }
Value FromQuaternion(Quaternion q) { return Value{{q.x, q.y, q.z, q.w}}; }
Quaternion ToQuaternion(const Value& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
Value FromColor(Color c) { return Value{{c.r, c.g, c.b, c.a}}; }
Color ToColor(const Value& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

Value Add(const Value& a, const Value& b) {
    Value r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + b.v[i];
    return r;
}

Value Sub(const Value& a, const Value& b) {
    Value r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] - b.v[i];
    return r;
}

Value Scaled(const Value& a, float s) {
    Value r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] * s;
    return r;
}

/// Exactly a at 0 and exactly b at 1, so tweens end on the value they were given.
Value Interpolate(const Value& a, const Value& b, float f) {
    // In floating point a + (b - a) may miss b slightly, hence the exact cases. Outside 0 to 1 the
    // formula extrapolates, which easings that overshoot depend on.
    if (f == 0.0f) return a;
    if (f == 1.0f) return b;
    Value r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
    return r;
}

// Any axis other than 0 or 1 counts as z, here and in WithComponent, so callers must rule out
// NO_AXIS first.
float Component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vector3 WithComponent(Vector3 v, int axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
    return v;
}

bool IsEuler(TweenKind kind) { return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation; }
bool IsQuaternion(TweenKind kind) {
    return kind == TweenKind::RotationQuaternion || kind == TweenKind::LocalRotationQuaternion;
}

/// Point at distance share f along the polyline start, points[0], points[1], ... (constant speed).
Vector3 AlongPath(Vector3 start, const std::vector<Vector3>& points, float f) {
    if (points.empty()) return start;
    // A path does not extrapolate: an easing that goes past 1 is held at the last point, and one
    // that dips below 0 is held at the start by the Max below.
    if (f >= 1.0f) return points.back();
    float total = 0.0f;
    Vector3 previous = start;
    for (const Vector3& p : points) {
        total += Vector3::Distance(previous, p);
        previous = p;
    }
    if (total <= 0.0f) return points.back();
    // From (0,0,0) through (1,0,0) and (1,3,0) the total is 4. At f = 0.5 the distance left is 2;
    // the first segment uses up 1, and the remaining 1 of 3 gives (1,1,0).
    float remaining = Mathf::Max(f, 0.0f) * total;
    previous = start;
    for (const Vector3& p : points) {
        const float length = Vector3::Distance(previous, p);
        // Repeated points form segments of length zero, which are skipped to avoid dividing by
        // zero.
        if (remaining <= length && length > 0.0f) return Vector3::LerpUnclamped(previous, p, remaining / length);
        remaining -= length;
        previous = p;
    }
    // Reached when rounding leaves a little distance over after the last segment.
    return points.back();
}

/// Offset of a shake at linear progress t: runs between the stored offsets, each shaped by the
/// easing, starting and ending at zero (the last stored offset is zero).
Vector3 ShakeOffset(const std::vector<Vector3>& offsets, float t, Ease ease, float overshoot) {
    if (offsets.empty()) return Vector3::Zero();
    const int count = static_cast<int>(offsets.size());
    // With 5 offsets and t = 0.5, u is 2.5: index 2, halfway from offsets[1] to offsets[2] before
    // easing. At t = 1, u is 5, and the clamp to index 4 leaves a local progress of 1, the end of
    // the last run.
    const float u = Mathf::Clamp01(t) * static_cast<float>(count);
    const int index = Mathf::Min(static_cast<int>(u), count - 1);
    const Vector3 from = index == 0 ? Vector3::Zero() : offsets[static_cast<std::size_t>(index - 1)];
    const Vector3 to = offsets[static_cast<std::size_t>(index)];
    const float f = Easing::Evaluate(ease, u - static_cast<float>(index), overshoot);
    return f == 1.0f ? to : Vector3::LerpUnclamped(from, to, f);
}

Vector3 Snapped(Vector3 v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }

} // namespace

void TweenCore::Reset() {
    // Both vectors are set aside so that their allocated capacity survives for the slot's next
    // use. All other fields, serial and parent included, return to their defaults, so a caller
    // that needs one afterwards must save it first.
    std::vector<Vector3> keptPoints = std::move(points);
    std::vector<Entry> keptEntries = std::move(entries);
    keptPoints.clear();
    keptEntries.clear();
    *this = TweenCore{};
    points = std::move(keptPoints);
    entries = std::move(keptEntries);
}

// The transform kinds need a non-null transform, which Tween::NewCore checks at creation. A
// generic kind without a matching getter, like a sequence, yields a default Value.
TweenCore::Value TweenCore::ReadTarget() const {
    switch (kind) {
    case TweenKind::Position:
        return FromVector(transform->Position());
    case TweenKind::LocalPosition:
    case TweenKind::ShakeLocalPosition:
    case TweenKind::LocalPath:
        return FromVector(transform->LocalPosition());
    case TweenKind::LocalScale:
        return FromVector(transform->LocalScale());
    case TweenKind::Rotation:
        return FromVector(transform->EulerAngles());
    case TweenKind::LocalRotation:
        return FromVector(transform->LocalEulerAngles());
    case TweenKind::RotationQuaternion:
        return FromQuaternion(transform->Rotation());
    case TweenKind::LocalRotationQuaternion:
        return FromQuaternion(transform->LocalRotation());
    case TweenKind::Float:
        if (auto* a = std::get_if<FloatAccess>(&access); a && a->get) return Value{{a->get(), 0.0f, 0.0f, 0.0f}};
        break;
    case TweenKind::Vector:
        if (auto* a = std::get_if<VectorAccess>(&access); a && a->get) return FromVector(a->get());
        break;
    case TweenKind::Colour:
        if (auto* a = std::get_if<ColorAccess>(&access); a && a->get) return FromColor(a->get());
        break;
    case TweenKind::Sequence:
        break;
    }
    return Value{};
}

void TweenCore::WriteTarget(const Value& value) {
    switch (kind) {
    case TweenKind::Position: {
        Vector3 v = ToVector(value);
        // The current position is read again on each write, so that changes other tweens made to
        // the other two axes are kept.
        if (axis != NO_AXIS) v = WithComponent(transform->Position(), axis, Component(v, axis));
        transform->SetPosition(v);
        return;
    }
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale: {
        const bool scale = kind == TweenKind::LocalScale;
        Vector3 v = ToVector(value);
        if (axis != NO_AXIS) {
            const Vector3 current = scale ? transform->LocalScale() : transform->LocalPosition();
            v = WithComponent(current, axis, Component(v, axis));
        }
        if (scale) transform->SetLocalScale(v);
        else transform->SetLocalPosition(v);
        return;
    }
    case TweenKind::ShakeLocalPosition:
    case TweenKind::LocalPath:
        transform->SetLocalPosition(snapping ? Snapped(ToVector(value)) : ToVector(value));
        return;
    case TweenKind::Rotation:
        transform->SetRotation(Quaternion::Euler(ToVector(value)));
        return;
    case TweenKind::LocalRotation:
        transform->SetLocalRotation(Quaternion::Euler(ToVector(value)));
        return;
    case TweenKind::RotationQuaternion:
        transform->SetRotation(ToQuaternion(value));
        return;
    case TweenKind::LocalRotationQuaternion:
        transform->SetLocalRotation(ToQuaternion(value));
        return;
    case TweenKind::Float:
        if (auto* a = std::get_if<FloatAccess>(&access); a && a->set) a->set(value.v[0]);
        return;
    case TweenKind::Vector:
        if (auto* a = std::get_if<VectorAccess>(&access); a && a->set) a->set(ToVector(value));
        return;
    case TweenKind::Colour:
        if (auto* a = std::get_if<ColorAccess>(&access); a && a->set) a->set(ToColor(value));
        return;
    case TweenKind::Sequence:
        return;
    }
}

TweenCore::Value TweenCore::Offset(const Value& from, const Value& by) const {
    // A relative turn is applied in the object's own frame, after the rotation it starts from.
    if (IsQuaternion(kind)) return relative ? FromQuaternion(ToQuaternion(from) * ToQuaternion(by)) : by;
    // From 2 with 3 given, a relative tween yields 5 and an absolute one 3.
    Value result = relative ? Add(from, by) : by;
    if (axis != NO_AXIS) {
        // Only the tweened component moves; the others keep whatever other tweens give them.
        Value only = from;
        only.v[axis] = result.v[axis];
        result = only;
    }
    return result;
}

void TweenCore::ResolveChange() {
    change = Sub(end, start);
    // Fast takes the shorter way round: from 350 to 10 the change becomes 20 instead of -340, and
    // the end becomes 370, the same orientation. A relative turn of 720 therefore shrinks to 0 in
    // this mode.
    if (IsEuler(kind) && rotateMode == RotateMode::Fast) {
        for (int i = 0; i < 3; ++i) change.v[i] = Mathf::DeltaAngle(start.v[i], start.v[i] + change.v[i]);
        end = Add(start, change);
    }
}

void TweenCore::ResolveValues() {
    // The flag makes this a one-time step. It keeps the values ApplyFrom has set, and it stops a
    // relative path from having the start added to its points twice.
    if (valuesSet || IsSequence()) return;
    valuesSet = true;
    start = ReadTarget();
    if (kind == TweenKind::ShakeLocalPosition) {
        end = start; // a shake comes back to where it started
    } else if (kind == TweenKind::LocalPath) {
        if (relative)
            for (Vector3& p : points) p += ToVector(start);
        end = points.empty() ? start : FromVector(points.back());
    } else {
        end = Offset(start, given);
    }
    ResolveChange();
}

bool TweenCore::ApplyFrom() {
    // These kinds have no single given value that could act as a start.
    if (IsSequence() || kind == TweenKind::ShakeLocalPosition || kind == TweenKind::LocalPath) return false;
    // The roles swap: the current value becomes the end and the given one the start. At scale 1
    // with 0 given, the tween runs from 0 to 1, and the write below shows the 0 at once instead of
    // waiting for the first update.
    end = ReadTarget();
    start = Offset(end, given);
    valuesSet = true;
    ResolveChange();
    WriteTarget(start);
    return true;
}

void TweenCore::ApplyAt(int loop, double fraction) {
    // Loops count from 0, so the odd ones run back: loop 1 at fraction 0.25 is evaluated at 0.75.
    // Reversing before the easing makes the way back retrace the same curve.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float linear = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    // Converts the period into a share of the duration, for example 0.3 of 1.5 seconds to 0.2; the
    // test avoids dividing by a zero duration.
    const float elasticPeriod = duration > 0.0f ? period / duration : 0.0f;
    if (kind == TweenKind::ShakeLocalPosition) {
        // The easing shapes each run between two offsets; the vibrations themselves keep time.
        WriteTarget(FromVector(ToVector(start) + ShakeOffset(points, linear, ease, overshoot)));
        return;
    }
    const float f = Easing::Evaluate(ease, linear, overshoot, elasticPeriod);

    if (kind == TweenKind::LocalPath) {
        WriteTarget(FromVector(AlongPath(ToVector(start), points, f)));
        return;
    }
    if (IsQuaternion(kind)) {
        const Quaternion a = ToQuaternion(start);
        const Quaternion b = ToQuaternion(end);
        WriteTarget(f == 1.0f ? end : (f == 0.0f ? start : FromQuaternion(Quaternion::SlerpUnclamped(a, b, f))));
        return;
    }
    Value from = start;
    Value to = end;
    // Each loop moves on by the whole change: start 0 and change 5 make loop 2 run from 10 to 15.
    // Multiplying from the start avoids accumulated rounding error, and one loop's end is computed
    // just like the next one's beginning. Shakes, paths and quaternion rotations have returned
    // above, so Incremental does not shift them.
    if (loopType == LoopType::Incremental && loop > 0) {
        from = Add(start, Scaled(change, static_cast<float>(loop)));
        to = Add(start, Scaled(change, static_cast<float>(loop + 1)));
    }
    WriteTarget(Interpolate(from, to, f));
}

} // namespace engine
