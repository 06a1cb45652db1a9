/*
 * A press enables the trigger collider and starts a routine that disables it, and OnTriggerStay
 * pushes props for as long as the collider reports them.
 */
#include "level/ForceField.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Layers.h"

void ForceField::Awake() {
    if (fieldCollider) fieldCollider->SetEnabled(false);
}

// Read once, so turning the field later does not turn its push.
void ForceField::Start() { _forceDirection = transform->Forward(); }

void ForceField::Respond() {
    if (!fieldCollider) return;
    fieldCollider->SetEnabled(true);
    StartRoutine(SwitchOffAfterLifetime());
}

engine::Routine ForceField::SwitchOffAfterLifetime() {
    co_await engine::WaitForSeconds{lifetime};
    // Checked again, since the public pointer may have changed during the wait.
    if (fieldCollider) fieldCollider->SetEnabled(false);
}

void ForceField::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject->Layer() != Layers::MOVABLE_PROP) return;
    if (engine::Rigidbody* body = other.AttachedRigidbody())
        body->AddForce(_forceDirection * forcePower, engine::ForceMode::Acceleration);
}
