/*
 * Wakes enemies through a sphere trigger: TriggerAlert places it and switches it on, FinishAlert
 * switches it off a frame later, and OnTriggerEnter activates the enemy owning a touched
 * ENEMY-layer collider.
 */
#include "actors/EnemyAlert.h"

#include "actors/Enemy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"
#include "engine/scene/Transform.h"

void EnemyAlert::TriggerAlert(engine::Vector3 position, float radius) {
    transform->SetPosition(position);
    if (!sphereCollider) return;
    sphereCollider->SetRadius(radius);
    sphereCollider->SetEnabled(true);
    StopRoutine(_finishRoutine);
    _finishRoutine = StartRoutine(FinishAlert());
}

engine::Routine EnemyAlert::FinishAlert() {
    co_await engine::WaitForNextFrame{};
    // Needs no null check, because TriggerAlert starts this routine only when the collider is set.
    sphereCollider->SetEnabled(false);
}

void EnemyAlert::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject->Layer() != Layers::ENEMY) return;
    if (Enemy* enemy = other.gameObject->GetComponentInParent<Enemy>()) enemy->Activate();
}
