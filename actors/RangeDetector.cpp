#include "actors/RangeDetector.h"

#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

void RangeDetector::Awake() {
    _sphereCollider = gameObject->GetComponent<engine::SphereCollider>();
    if (!_sphereCollider) engine::Log::Error("RangeDetector '", gameObject->Name(), "' has no sphere collider");
    gameObject->SetActive(false);
}

void RangeDetector::StartDetecting() { gameObject->SetActive(true); }

void RangeDetector::StopDetecting() { gameObject->SetActive(false); }

void RangeDetector::UpdateRadius(float radius) {
    if (_sphereCollider) _sphereCollider->SetRadius(radius);
}

float RangeDetector::Radius() const { return _sphereCollider ? _sphereCollider->Radius() : 0.0f; }

bool RangeDetector::IsDetecting() const { return gameObject->ActiveSelf(); }

void RangeDetector::OnTriggerEnter(engine::Collider& other) {
    for (const DetectDelegate& listener : onEnterDetected)
        if (listener) listener(this, other.gameObject);
}

void RangeDetector::OnTriggerExit(engine::Collider& other) {
    for (const DetectDelegate& listener : onExitDetected)
        if (listener) listener(this, other.gameObject);
}
