/*
 * Turns creation calls into filled-in tween slots taken from the running TweenManager. The calls
 * go through NewCore, which checks the manager, the transform and the duration before it takes a
 * slot; the caller then stores what its kind needs: a target value, a list of points or a getter
 * and setter pair. Nothing is read from the animated object's current value here, because
 * TweenCore resolves the stored value into a start and an end later. A failed creation yields an
 * inactive handle rather than a null pointer, so callers can keep chaining on the result.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// These double as indexes into the four given floats, so a one-axis tween must put its value in
// the slot of its own axis: TweenCore::Offset takes only that component from the result.
constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;
constexpr int ALL = TweenCore::NO_AXIS;
// A shake has at least this many runs: out and back.
constexpr int MIN_SHAKE_RUNS = 2;

using Floats = float[4];

/// Turns a unit direction by a random angle of up to maxDegrees about a random axis across it.
/// Draws exactly 2 numbers.
Vector3 Deviate(Vector3 direction, float maxDegrees) {
    // The helper must not be nearly parallel to the direction, or the cross product would shrink
    // towards zero and have no usable direction. Up serves until the direction itself is steep,
    // then Right takes over.
    const Vector3 helper = Mathf::Abs(direction.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 across = Vector3::Cross(direction, helper).Normalized();
    const Vector3 other = Vector3::Cross(direction, across);
    // The first draw picks the turning axis within the plane across the direction, the second the
    // signed angle. Keeping them in separate statements fixes their order; swapping them would
    // change the shake that a given random state produces.
    const float around = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float angle = Random::Range(-maxDegrees, maxDegrees);
    const Vector3 axis = across * Mathf::Cos(around) + other * Mathf::Sin(around);
    return (Quaternion::AngleAxis(angle, axis) * direction).Normalized();
}

} // namespace

// Accepting null lets callers such as NewSequence pass on a failed NewCore without a check of
// their own.
TweenHandle Tween::Handle(const TweenCore* core) { return core ? TweenManager::HandleOf(*core) : TweenHandle(); }

TweenCore* Tween::NewCore(TweenKind kind, Transform* transform, float duration, const char* what) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error("Cannot create the tween ", what, ": no TweenManager is running");
        return nullptr;
    }
    // These four kinds work without a transform, so null is accepted for them. A new kind that has
    // no transform must be added to this list, or its creation will be refused.
    const bool onTransform = kind != TweenKind::Sequence && kind != TweenKind::Float && kind != TweenKind::Vector &&
                             kind != TweenKind::Colour;
    if (onTransform && !transform) {
        Log::Error("Cannot create the tween ", what, ": the transform is null");
        return nullptr;
    }
    // Unlike the failures above, a bad duration does not stop the creation. The corrected value
    // ends up in core->duration, which is what later steps should read instead of their own
    // parameter.
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Error("The tween ", what, " needs a duration in seconds >= 0, not ", duration, "; using 0");
        duration = 0.0f;
    }
    // The slot is taken only after the checks that can fail, so a refused creation uses none.
    TweenCore* core = manager->Allocate(kind == TweenKind::Sequence);
    core->kind = kind;
    core->duration = duration;
    if (onTransform) {
        core->transform = transform;
        core->target = transform;
        manager->NoteTarget(transform);
        // A transform without a game object still gets its tween; it simply has no owner, and
        // hasOwner records which case applies.
        if (transform->gameObject) {
            core->owner = Ref<GameObject>(transform->gameObject);
            core->hasOwner = true;
        }
    }
    return core;
}

TweenHandle Tween::OnTransform(Transform* transform, TweenKind kind, int axis, const float (&value)[4], float duration,
                               const char* what) {
    TweenCore* core = NewCore(kind, transform, duration, what);
    if (!core) return {};
    core->axis = axis;
    // The four floats are stored uninterpreted. Later they serve as the end value, as an amount to
    // add when the tween is relative, or as the start value when TweenCore::ApplyFrom runs.
    for (int i = 0; i < 4; ++i) core->given.v[i] = value[i];
    return Handle(core);
}

TweenHandle Tween::Move(Transform* t, Vector3 v, float d) {
    return OnTransform(t, TweenKind::Position, ALL, Floats{v.x, v.y, v.z, 0}, d, "Move");
}
TweenHandle Tween::MoveX(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Position, X, Floats{v, 0, 0, 0}, d, "MoveX");
}
TweenHandle Tween::MoveY(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Position, Y, Floats{0, v, 0, 0}, d, "MoveY");
}
TweenHandle Tween::MoveZ(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::Position, Z, Floats{0, 0, v, 0}, d, "MoveZ");
}

TweenHandle Tween::LocalMove(Transform* t, Vector3 v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, ALL, Floats{v.x, v.y, v.z, 0}, d, "LocalMove");
}
TweenHandle Tween::LocalMoveX(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, X, Floats{v, 0, 0, 0}, d, "LocalMoveX");
}
TweenHandle Tween::LocalMoveY(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, Y, Floats{0, v, 0, 0}, d, "LocalMoveY");
}
TweenHandle Tween::LocalMoveZ(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalPosition, Z, Floats{0, 0, v, 0}, d, "LocalMoveZ");
}

TweenHandle Tween::Rotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    TweenHandle handle = OnTransform(t, TweenKind::Rotation, ALL, Floats{euler.x, euler.y, euler.z, 0}, d, "Rotate");
    // The mode is set after creation because OnTransform serves kinds that have none. Core() is
    // null when the creation failed, and the inactive handle is then returned as it is.
    if (TweenCore* core = handle.Core()) core->rotateMode = mode;
    return handle;
}
TweenHandle Tween::Rotate(Transform* t, Quaternion q, float d) {
    return OnTransform(t, TweenKind::RotationQuaternion, ALL, Floats{q.x, q.y, q.z, q.w}, d, "Rotate");
}
TweenHandle Tween::LocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    TweenHandle handle =
        OnTransform(t, TweenKind::LocalRotation, ALL, Floats{euler.x, euler.y, euler.z, 0}, d, "LocalRotate");
    if (TweenCore* core = handle.Core()) core->rotateMode = mode;
    return handle;
}
TweenHandle Tween::LocalRotateQuaternion(Transform* t, Quaternion q, float d) {
    return OnTransform(t, TweenKind::LocalRotationQuaternion, ALL, Floats{q.x, q.y, q.z, q.w}, d,
                       "LocalRotateQuaternion");
}

TweenHandle Tween::Scale(Transform* t, Vector3 v, float d) {
    return OnTransform(t, TweenKind::LocalScale, ALL, Floats{v.x, v.y, v.z, 0}, d, "Scale");
}
TweenHandle Tween::Scale(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalScale, ALL, Floats{v, v, v, 0}, d, "Scale");
}
TweenHandle Tween::ScaleX(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalScale, X, Floats{v, 0, 0, 0}, d, "ScaleX");
}
TweenHandle Tween::ScaleY(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalScale, Y, Floats{0, v, 0, 0}, d, "ScaleY");
}
TweenHandle Tween::ScaleZ(Transform* t, float v, float d) {
    return OnTransform(t, TweenKind::LocalScale, Z, Floats{0, 0, v, 0}, d, "ScaleZ");
}

TweenHandle Tween::ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut) {
    TweenCore* core = NewCore(TweenKind::ShakeLocalPosition, transform, duration, "ShakePosition");
    if (!core) return {};
    core->snapping = snapping;
    // Reads core->duration, where NewCore has already replaced an invalid value, so the conversion
    // to int never sees NaN. Vibrato 10 over 0.5 seconds gives 5 runs. The small addend keeps a
    // product that rounding left just under a whole number from losing a run.
    const int runs = Mathf::Max(MIN_SHAKE_RUNS, static_cast<int>(static_cast<float>(vibrato) * core->duration + 1e-4f));
    const float maxDeviation = Mathf::Clamp(randomness, 0.0f, 180.0f);
    // Each run heads roughly back the way the last one came, strays by up to the randomness, and
    // the last run returns to the start.
    Vector3 direction = Random::OnUnitSphere();
    core->points.clear();
    for (int i = 0; i < runs - 1; ++i) {
        // Negating the direction sends the next run back across the centre before the random turn
        // is applied.
        if (i > 0) direction = Deviate(-direction, maxDeviation);
        // With 5 runs the four stored offsets get the factors 1, 0.75, 0.5 and 0.25.
        // MIN_SHAKE_RUNS keeps the divisor at 1 or more.
        const float fade = fadeOut ? static_cast<float>(runs - 1 - i) / static_cast<float>(runs - 1) : 1.0f;
        // The direction has unit length, so no component can exceed the strength given for its
        // axis.
        core->points.push_back(Vector3::Scale(direction, strength) * fade);
    }
    // This closing zero is the run that brings the object home; ShakeOffset relies on it being the
    // last entry.
    core->points.push_back(Vector3::Zero());
    return Handle(core);
}

TweenHandle Tween::LocalPath(Transform* transform, const std::vector<Vector3>& points, float duration) {
    TweenCore* core = NewCore(TweenKind::LocalPath, transform, duration, "LocalPath");
    if (!core) return {};
    // The points are copied, so the caller's vector may change or go away afterwards. They remain
    // as given until TweenCore::ResolveValues, which adds the start position to them if the tween
    // is relative.
    core->points.assign(points.begin(), points.end());
    return Handle(core);
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
    // Checked before NewCore, so an incomplete pair takes no slot.
    if (!getter || !setter) {
        Log::Error("Cannot create a float tween without both a getter and a setter");
        return {};
    }
    TweenCore* core = NewCore(TweenKind::Float, nullptr, duration, "To(float)");
    if (!core) return {};
    core->access.emplace<TweenCore::FloatAccess>(std::move(getter), std::move(setter));
    // A float tween uses only the first of the four floats; TweenCore reads and writes the same
    // one.
    core->given.v[0] = endValue;
    return Handle(core);
}

TweenHandle Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration) {
    if (!getter || !setter) {
        Log::Error("Cannot create a vector tween without both a getter and a setter");
        return {};
    }
    TweenCore* core = NewCore(TweenKind::Vector, nullptr, duration, "To(Vector3)");
    if (!core) return {};
    core->access.emplace<TweenCore::VectorAccess>(std::move(getter), std::move(setter));
    core->given = TweenCore::Value{{endValue.x, endValue.y, endValue.z, 0.0f}};
    return Handle(core);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration) {
    if (!getter || !setter) {
        Log::Error("Cannot create a colour tween without both a getter and a setter");
        return {};
    }
    TweenCore* core = NewCore(TweenKind::Colour, nullptr, duration, "To(Color)");
    if (!core) return {};
    core->access.emplace<TweenCore::ColorAccess>(std::move(getter), std::move(setter));
    core->given = TweenCore::Value{{endValue.r, endValue.g, endValue.b, endValue.a}};
    return Handle(core);
}

// The plain-function forms wrap the two pointers in lambdas of 16 trivially copyable bytes, which
// std::function keeps inline: no allocation.
TweenHandle Tween::To(void* context, float (*getter)(void*), void (*setter)(void*, float), float endValue,
                      float duration) {
    // A lambda around a null function pointer would still make a non-empty std::function and pass
    // the check in the overload above. Handing over empty functions instead sends the call into
    // that overload's error path, which logs and returns an inactive handle.
    if (!getter || !setter) return To(std::function<float()>(), std::function<void(float)>(), endValue, duration);
    return To([getter, context] { return getter(context); }, [setter, context](float v) { setter(context, v); },
              endValue, duration)
        .SetTarget(context);
}

TweenHandle Tween::To(void* context, Vector3 (*getter)(void*), void (*setter)(void*, Vector3), Vector3 endValue,
                      float duration) {
    if (!getter || !setter) return To(std::function<Vector3()>(), std::function<void(Vector3)>(), endValue, duration);
    return To([getter, context] { return getter(context); }, [setter, context](Vector3 v) { setter(context, v); },
              endValue, duration)
        .SetTarget(context);
}

TweenHandle Tween::To(void* context, Color (*getter)(void*), void (*setter)(void*, Color), Color endValue,
                      float duration) {
    if (!getter || !setter) return To(std::function<Color()>(), std::function<void(Color)>(), endValue, duration);
    return To([getter, context] { return getter(context); }, [setter, context](Color v) { setter(context, v); },
              endValue, duration)
        .SetTarget(context);
}

// A sequence starts with duration 0 and grows as tweens, intervals and callbacks are added. It has
// no target here either; Sequence::Place takes over that of the first tween that has one.
Sequence Tween::NewSequence() { return Sequence(Handle(NewCore(TweenKind::Sequence, nullptr, 0.0f, "NewSequence"))); }

int Tween::KillTarget(const void* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillTarget(target, complete) : 0;
}

bool Tween::IsTweening(const void* target) {
    const TweenManager* manager = TweenManager::Current();
    return manager && manager->IsTweening(target);
}

} // namespace engine
