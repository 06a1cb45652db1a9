#pragma once
// One slot of the tween pools: the settings and state of a tween or a sequence. Internal to
// engine/tween: game code holds a TweenHandle or a Sequence, which find their slot through the
// TweenManager and notice when it has been reused.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class GameObject;
class Transform;

/// What a tween drives. Transform kinds need no std::function, so they allocate nothing.
enum class TweenKind : std::uint8_t {
    Sequence,
    Position,                ///< world position; `axis` picks one component or all
    LocalPosition,           ///< local position; `axis` as above
    LocalScale,              ///< local scale; `axis` as above
    Rotation,                ///< world rotation through Euler angles (degrees)
    LocalRotation,           ///< local rotation through Euler angles (degrees)
    RotationQuaternion,      ///< world rotation, spherical interpolation
    LocalRotationQuaternion, ///< local rotation, spherical interpolation
    ShakeLocalPosition,      ///< offsets in `points` around the start local position
    LocalPath,               ///< local position along straight segments through `points`
    Float,                   ///< generic, through `access`
    Vector,                  ///< generic, through `access`
    Colour,                  ///< generic, through `access`
};

struct TweenCore {
    /// Up to four floats: a float, a vector, Euler angles, a quaternion or a colour.
    struct Value {
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    struct FloatAccess {
        std::function<float()> get;
        std::function<void(float)> set;
    };
    struct VectorAccess {
        std::function<Vector3()> get;
        std::function<void(Vector3)> set;
    };
    struct ColorAccess {
        std::function<Color()> get;
        std::function<void(Color)> set;
    };

    /// A tween or a callback placed on a sequence's timeline.
    struct Entry {
        double start = 0;              ///< seconds into the sequence
        double length = 0;             ///< seconds the tween takes (its delay and all loops); 0 for a callback
        TweenCore* tween = nullptr;    ///< null for a callback
        std::uint64_t serial = 0;      ///< the tween's serial when it was added
        std::function<void()> callback;
    };

    static constexpr int NO_AXIS = -1;

    // Identity. A free slot has serial 0; serials are unique for the whole run, so a handle to a
    // reused slot no longer matches.
    std::uint64_t serial = 0;
    std::uint32_t slot = 0;
    bool alive = false;

    // What is tweened.
    TweenKind kind = TweenKind::Float;
    int axis = NO_AXIS; ///< 0, 1 or 2 to drive one component of a vector kind
    RotateMode rotateMode = RotateMode::Fast;
    Transform* transform = nullptr;
    Ref<GameObject> owner;  ///< the object of `transform`; once destroyed the tween dies quietly
    bool hasOwner = false;
    Ref<GameObject> link;   ///< an object the game linked (SetLink); the same once destroyed
    bool linked = false;
    const void* target = nullptr; ///< what KillTarget and IsTweening look for
    int id = 0;
    std::variant<std::monostate, FloatAccess, VectorAccess, ColorAccess> access;

    // Values. `given` is the end value as asked for (or the from value of a From tween); start
    // and end are resolved when the tween starts.
    Value given;
    Value start;
    Value end;
    Value change;
    bool valuesSet = false;  ///< start and end already resolved (From() does it at once)
    bool relative = false;
    bool snapping = false;
    std::vector<Vector3> points; ///< path way points or shake offsets; capacity kept across reuse

    // Settings.
    float duration = 0;      ///< seconds of one loop, in the tween's own time
    float delay = 0;         ///< seconds before the first loop, in the tween's own time
    int loops = 1;           ///< -1 = endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = Easing::DEFAULT_OVERSHOOT;
    float period = 0;        ///< seconds of the tween; 0 = the curve's customary share
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool autoKill = true;

    // Playback.
    bool playing = true;
    bool started = false;
    bool complete = false;
    double delayElapsed = 0;
    double position = 0;        ///< seconds into the current loop
    int completedLoops = 0;
    std::uint32_t jumps = 0;    ///< changes on Restart and Complete, so a pass notices a callback did either

    // Sequences. A tween inside a sequence has `parent` set and is driven by it only.
    TweenCore* parent = nullptr;
    std::vector<Entry> entries;  ///< sorted by start time
    double lastInsertTime = 0;   ///< where Join places the next tween
    double lastTime = -1;        ///< sequence time applied last; -1 before the first step of a loop
    double sequenceTime = -1;    ///< of a child: its local time applied last, -1 before it is reached

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool IsSequence() const { return kind == TweenKind::Sequence; }
    bool IsEndless() const { return loops < 0; }

    /// Back to a fresh slot. Vectors keep their capacity, so reuse allocates nothing.
    void Reset();

    /// The target's current value in the form this kind stores.
    Value ReadTarget() const;
    /// Sets the target to a value in the form this kind stores.
    void WriteTarget(const Value& value);
    /// Reads the start value (unless already set) and resolves the end value and the change.
    void ResolveValues();
    /// Makes the given value the start and the target's current value the end, and moves the
    /// target to the start at once. False for kinds that cannot start elsewhere (shakes, paths).
    bool ApplyFrom();
    /// Sets the target to its value in loop `loop` at linear progress `fraction` in [0, 1].
    void ApplyAt(int loop, double fraction);

private:
    /// `by` as an end (or from) value relative to `from` when the tween is relative, limited to
    /// the tweened axis.
    Value Offset(const Value& from, const Value& by) const;
    void ResolveChange();
};

} // namespace engine
