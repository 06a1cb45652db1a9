/*
 * Each enable hides the effect and shrinks the trigger before starting the growth routine, so a
 * ring shown again does not begin at its previous full size.
 */
#include "actors/BigFireRing.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void BigFireRing::Awake() {
    _chargeWait = engine::WaitForSeconds{chargeWait};
    _releaseWait = engine::WaitForSeconds{releaseWait};
    // The default endRadius of 5 gives a factor of 5 / 4 = 1.25. It multiplies in place, so
    // repeating it would compound.
    for (engine::ParticleSystem* effect : sizeParticleSystems)
        if (effect) effect->main.startSizeMultiplier *= endRadius / RING_FX_DEFAULT_RADIUS;
}

void BigFireRing::OnEnable() {
    if (fxObj) fxObj->SetActive(false);
    if (sphereCollider) sphereCollider->SetRadius(startRadius);
    StartRoutine(Grow());
}

engine::Routine BigFireRing::Grow() {
    co_await _chargeWait;
    if (fxObj) fxObj->SetActive(true);
    co_await _releaseWait;
    if (sphereCollider) sphereCollider->SetRadius(endRadius);
}
