#pragma once
// A piece of behaviour on a scene object. The lifecycle, in order:
//   created (constructor, then Awake when the object is first active),
//   OnEnable (each time it becomes enabled and active),
//   Start (once, before its first FixedUpdate or Update),
//   FixedUpdate (each fixed step), Update (each frame), LateUpdate (each frame, after all Updates),
//   OnDisable (each time it stops being enabled and active),
//   OnDestroy (once, when destroyed, if it was ever awake).
// A component on an inactive object, or a disabled component, gets no updates.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
void Destroy(Component* component);

class Component : public Object {
public:
    ~Component() override;

    GameObject* const gameObject;
    Transform* const transform;

    bool Enabled() const { return _enabled; }
    /// A disabled component keeps its state but gets no updates (its routines keep running).
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Starts a routine owned by this component; it ends when the routine returns, when it is
    /// stopped, or when this component's object is deactivated or destroyed. Starting one on an
    /// inactive object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    /// The owner is taken from the object that is adding this component (see AddComponent).
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three updates tell the scene that this kind of component has
    // nothing to do in that phase, and it is called no more there; overrides never call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    friend void Destroy(Component*);

    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;         ///< in the scene's update list (enabled and active)
    bool _destroyed = false;
    bool _destroyedNotified = false; ///< OnDestroy ran
    int _phaseSlots[3] = {-1, -1, -1}; ///< position in each of the scene's update lists
    std::uint8_t _idlePhases = 0;      ///< phases (bits) its kind does nothing in
    int _pendingIndex = -1;     ///< position in the scene's list of components waiting for Start
    int _routineCount = 0;      ///< routines this component owns
};

} // namespace engine
