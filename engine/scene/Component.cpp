/*
 * Ties a component to its object, its scene and the current routine scheduler. _enabled is what
 * was asked for and _live is whether the scene has the component in its update lists; SetEnabled
 * brings the second in line with the first. _routineCount is changed by the scheduler and lets a
 * component without routines skip it.
 */
#include "engine/scene/Component.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
GameObject* AddingObject(GameObject* adding) {
    if (!adding) throw std::logic_error("components are created through GameObject::AddComponent");
    return adding;
}
} // namespace

// gameObject is declared before transform and so is initialised first; transform is read through
// it.
Component::Component()
    : gameObject(AddingObject(GameObject::s_adding)), transform(gameObject->transform) {}

Component::~Component() {
    if (_routineCount > 0) StopAllRoutines();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    Scene* scene = gameObject->GetScene();
    if (enabled) {
        // On an inactive object, or in a scene still being built, only the flag changes here.
        if (gameObject->ActiveInHierarchy() && !scene->IsBuilding()) gameObject->ActivateComponents();
    } else if (_live) {
        scene->RemoveLive(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _live; }

void Component::FixedUpdate() { gameObject->GetScene()->SkipPhase(this, Scene::FIXED_PHASE); }

void Component::Update() { gameObject->GetScene()->SkipPhase(this, Scene::FRAME_PHASE); }

void Component::LateUpdate() { gameObject->GetScene()->SkipPhase(this, Scene::LATE_PHASE); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not _live, so a disabled component on an active object may start routines.
    // On refusal the unstarted coroutine is destroyed with the parameter.
    if (!gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Error("A routine cannot start on '", gameObject->Name(), "' because the object is inactive");
        return {};
    }
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (!scheduler) {
        Log::Error("A routine cannot start on '", gameObject->Name(), "': no scheduler is running");
        return {};
    }
    return scheduler->Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->Stop(handle);
    // Cleared even when the routine had already ended.
    handle = {};
}

void Component::StopAllRoutines() {
    if (_routineCount == 0) return;
    if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->StopAll(this);
}

} // namespace engine
