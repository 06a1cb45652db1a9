/*
 * Passes the trigger events of a sphere collider on to lists of listeners. Detection has no flag
 * of its own: the object's active state is the switch, so StartDetecting and StopDetecting only
 * change that.
 */
#include "actors/RangeDetector.h"

#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

RangeDetector::RangeDetector() {
    // Switched off from the start, while the object is still being built: nothing joins the
    // scene's update list or the physics world until the first StartDetecting.
    gameObject->SetActive(false);
}

void RangeDetector::Awake() { Sphere(); }

engine::SphereCollider* RangeDetector::Sphere() {
    // A failed search is not remembered, so each later call searches and logs the error again.
    if (!_sphereCollider) {
        _sphereCollider = gameObject->GetComponent<engine::SphereCollider>();
        if (!_sphereCollider) engine::Log::Error("RangeDetector '", gameObject->Name(), "' has no sphere collider");
    }
    return _sphereCollider;
}

void RangeDetector::StartDetecting() { gameObject->SetActive(true); }

void RangeDetector::StopDetecting() { gameObject->SetActive(false); }

void RangeDetector::UpdateRadius(float radius) {
    if (engine::SphereCollider* sphere = Sphere()) sphere->SetRadius(radius);
}

float RangeDetector::Radius() const {
    // Being const, this cannot store what it finds as Sphere does; without a collider the radius
    // is 0.
    const auto* sphere = _sphereCollider ? _sphereCollider : gameObject->GetComponent<engine::SphereCollider>();
    return sphere ? sphere->Radius() : 0.0f;
}

bool RangeDetector::IsDetecting() const { return gameObject->ActiveSelf(); }

void RangeDetector::OnTriggerEnter(engine::Collider& other) {
    // Empty entries are skipped, so a listener can leave by clearing its entry without shifting
    // the others.
    for (const DetectDelegate& listener : onEnterDetected)
        if (listener) listener(this, other.gameObject);
}

void RangeDetector::OnTriggerExit(engine::Collider& other) {
    for (const DetectDelegate& listener : onExitDetected)
        if (listener) listener(this, other.gameObject);
}
