/*
 * Starts and stops a GyroRotating found among the parents on visibility events; when none is
 * found, both do nothing.
 */
#include "actors/EnemyGyroController.h"

#include "actors/GyroRotating.h"
#include "engine/scene/GameObject.h"

void EnemyGyroController::Awake() { _rotating = gameObject->GetComponentInParent<GyroRotating>(); }

void EnemyGyroController::OnBecameVisible() {
    if (_rotating) _rotating->StartRotating();
}

void EnemyGyroController::OnBecameInvisible() {
    if (_rotating) _rotating->StopRotating();
}
