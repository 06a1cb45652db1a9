/*
 * Collects the particle systems once on waking, then drives that same list at each show and hide.
 */
#include "presentation/FxBurst.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void FxBurst::Awake() { gameObject->GetComponentsInChildren(_systems, true); }

void FxBurst::OnEnable() {
    for (engine::ParticleSystem* system : _systems) {
        // Stopping with a clear first lets Play begin a fresh cycle.
        system->Stop(false, true);
        system->Play(false);
    }
}

void FxBurst::OnDisable() {
    for (engine::ParticleSystem* system : _systems) system->Stop(false, true);
}
