#pragma once
// A shot of a ranged attack. This first version only takes the numbers its attack gives it and
// records that it was fired; flight, contacts, explosions and the return to the pool arrive with
// the projectiles work, behind these same fields and Fire().
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/ExplosionFX.h"

namespace Velto::Pooling {
class AutoPooler;
}

class Projectile : public engine::Component {
public:
    engine::Vector3 direction; ///< unit flight direction
    float speed = 0.0f;        ///< world units per second
    float damage = 0.0f;
    float minDamageScale = 1.0f;
    float maxDamageScale = 1.0f;
    float minPower = 0.4f;
    float maxPower = 1.0f;
    float powerScale = 1.0f;
    int hitID = 0;
    bool hasExplosion = false; ///< leave an explosion when the projectile ends
    ExplosionFX explosionFX = ExplosionFX::Barrel;
    float explosionStrength = 1.0f;
    float explosionSize = 1.0f;
    float lifeTime = 2.5f; ///< seconds of game time
    /// The pool this object belongs to, or null; not owned.
    Velto::Pooling::AutoPooler* pooler = nullptr;

    /// Starts the flight with the fields as they are set now.
    void Fire();

    /// Times this object was fired since it was created.
    int FiredCount() const { return _firedCount; }

private:
    int _firedCount = 0;
};
