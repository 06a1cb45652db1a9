#pragma once
// Creating tweens: the calls game code makes, on the running TweenManager. Each returns the new
// tween's handle, inactive (and an error logged) when there is no manager or the target is null.
// A tween starts in the manager's next pass of its update type, reading its start value then (after
// its delay), so a tween made during a frame's updates already moves in that frame.
//
// Times are seconds of game time unless SetIgnoreTimeScale says real time; distances are world
// units, angles degrees. The kill target of a transform tween is its Transform*; generic tweens
// use SetTarget, or the context pointer they were given.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;
struct TweenCore;
enum class TweenKind : std::uint8_t;

class Tween {
public:
    // World position. The one-axis tweens leave the other axes free for other tweens.
    static TweenHandle Move(Transform* transform, Vector3 endValue, float duration);
    static TweenHandle MoveX(Transform* transform, float endValue, float duration);
    static TweenHandle MoveY(Transform* transform, float endValue, float duration);
    static TweenHandle MoveZ(Transform* transform, float endValue, float duration);

    // Local position.
    static TweenHandle LocalMove(Transform* transform, Vector3 endValue, float duration);
    static TweenHandle LocalMoveX(Transform* transform, float endValue, float duration);
    static TweenHandle LocalMoveY(Transform* transform, float endValue, float duration);
    static TweenHandle LocalMoveZ(Transform* transform, float endValue, float duration);

    /// World rotation to Euler angles (degrees). Relative with FastBeyond360 turns by exactly the
    /// given angles, so (0, 720, 0) is two full turns.
    static TweenHandle Rotate(Transform* transform, Vector3 endEulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    /// World rotation along the shorter arc.
    static TweenHandle Rotate(Transform* transform, Quaternion endValue, float duration);
    static TweenHandle LocalRotate(Transform* transform, Vector3 endEulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotateQuaternion(Transform* transform, Quaternion endValue, float duration);

    // Local scale.
    static TweenHandle Scale(Transform* transform, Vector3 endValue, float duration);
    static TweenHandle Scale(Transform* transform, float uniformEndValue, float duration);
    static TweenHandle ScaleX(Transform* transform, float endValue, float duration);
    static TweenHandle ScaleY(Transform* transform, float endValue, float duration);
    static TweenHandle ScaleZ(Transform* transform, float endValue, float duration);

    /// Shakes the local position around where it is at the start and ends exactly there.
    /// strength: largest offset per axis (world units); vibrato: vibrations per second;
    /// randomness: degrees (0 to 180) by which each vibration's direction may stray from straight
    /// back; fadeOut: the vibrations shrink linearly to nothing. The easing shapes each vibration.
    /// The offsets are drawn from the game-wide generator when the shake is created: 2 numbers for
    /// each vibration but the last, which returns to the start.
    static TweenHandle ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    /// Moves the local position from where it is at the start through each point in turn along
    /// straight segments, at constant speed with Ease::Linear.
    static TweenHandle LocalPath(Transform* transform, const std::vector<Vector3>& points, float duration);

    /// Generic tweens through a getter (read once, at the start) and a setter (each update).
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                          float duration);
    /// The same through plain functions of a context, which is also the kill target; these never
    /// allocate. The context must outlive the tween (or SetLink an object that dies with it).
    static TweenHandle To(void* context, float (*getter)(void*), void (*setter)(void*, float), float endValue,
                          float duration);
    static TweenHandle To(void* context, Vector3 (*getter)(void*), void (*setter)(void*, Vector3), Vector3 endValue,
                          float duration);
    static TweenHandle To(void* context, Color (*getter)(void*), void (*setter)(void*, Color), Color endValue,
                          float duration);

    /// An empty sequence to fill with Append, Join, Insert and callbacks.
    static Sequence NewSequence();

    /// Shorthands for the running manager's KillTarget and IsTweening (0 and false without one).
    static int KillTarget(const void* target, bool complete = false);
    static bool IsTweening(const void* target);

private:
    /// A fresh slot of the running manager for a tween of kind on transform (null for generic
    /// tweens and sequences); null, with the error logged, when there is none to be had.
    static TweenCore* NewCore(TweenKind kind, Transform* transform, float duration, const char* what);
    static TweenHandle Handle(const TweenCore* core);
    static TweenHandle OnTransform(Transform* transform, TweenKind kind, int axis, const float (&value)[4],
                                   float duration, const char* what);
};

} // namespace engine
