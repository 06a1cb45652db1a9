#include "actors/ShowOnHitPulse.h"

#include "actors/Attack.h"
#include "engine/scene/GameObject.h"

void ShowOnHitPulse::Awake() {
    if (target) target->SetActive(false);
}

void ShowOnHitPulse::LateUpdate() {
    if (!attack || !target) return;
    const bool on = attack->IsHitCollisionEnabled();
    // Every pulse takes a fresh hit id, so a pulse that follows another one in the same frame's
    // gap still counts even though the volume never looked off.
    if (on && (!_wasOn || attack->hitID != _lastHitID)) {
        target->SetActive(false);
        target->SetActive(true);
    }
    _wasOn = on;
    _lastHitID = attack->hitID;
}
