#include "level/Explosive.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ExplosionFX.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "presentation/FXManager.h"

void Explosive::Respond() { Explode(explosionStrength); }

void Explosive::Explode(float) {
    // Two blasts may reach the barrel in one physics step; it goes off once.
    if (!gameObject->ActiveInHierarchy()) return;
    if (FXManager* fx = FXManager::instance)
        fx->PlayExplosionFX(ExplosionFX::Barrel, transform->Position(), explosionStrength, explosionSize);
    gameObject->SetActive(false);
}

void Explosive::OnCollisionEnter(const engine::Collision& collision) {
    switch (collision.Layer()) {
    case Layers::GROUND:
        // Standing or set down gently it stays; landing or knocked over hard it goes off.
        if (collision.relativeVelocity.SqrMagnitude() >= GameOptions::EXPLOSIVE_TRIGGER_SQR_SPEED)
            Explode(explosionStrength);
        return;
    case Layers::ENEMY:
    case Layers::PLAYER_PROJECTILE:
    case Layers::ENEMY_PROJECTILE: Explode(explosionStrength); return;
    default: return;
    }
}
