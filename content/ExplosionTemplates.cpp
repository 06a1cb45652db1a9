#include "content/ExplosionTemplates.h"

#include "actors/Explosion.h"
#include "engine/math/Color.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/ExplosionFX.h"

namespace content {

namespace {

struct BlastTable {
    const char* name;
    ExplosionFX kind;
    ExplosionType type;
    bool propExplosion; ///< set off by a prop: slows time
    engine::Color color;
    int sparks;       ///< particles of the burst
    float sparkSpeed; ///< world units per second
};

// In ExplosionFX order.
const BlastTable BLASTS[] = {
    {"BarrelExplosion", ExplosionFX::Barrel, ExplosionType::Ballistic, true, engine::Color(1.0f, 0.55f, 0.1f), 48, 9.0f},
    {"LionRoarExplosion", ExplosionFX::LionRoar, ExplosionType::Energy, false, engine::Color(1.0f, 0.85f, 0.3f), 36,
     7.0f},
    {"SmallFireballExplosion", ExplosionFX::SmallFireball, ExplosionType::Ballistic, false,
     engine::Color(1.0f, 0.4f, 0.15f), 20, 5.0f},
    {"BigFireballExplosion", ExplosionFX::BigFireball, ExplosionType::Ballistic, false,
     engine::Color(1.0f, 0.3f, 0.1f), 40, 8.0f},
    {"ThunderExplosion", ExplosionFX::Thunder, ExplosionType::Energy, false, engine::Color(0.55f, 0.8f, 1.0f), 32,
     10.0f},
};

void BuildBlast(engine::GameObject& root, const BlastTable& table) {
    root.AddComponent<engine::SphereCollider>(1.0f)->isTrigger = true;
    auto* explosion = root.AddComponent<Explosion>();
    explosion->explosionType = table.type;
    explosion->propExplosion = table.propExplosion;

    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.duration = 0.5f;
    sparks->main.playOnAwake = true; // every placement from the pool bursts again
    sparks->main.startLifetime = 0.5f;
    sparks->main.startSpeed = table.sparkSpeed;
    sparks->main.startSize = 0.4f;
    sparks->main.startColor = table.color;
    sparks->main.maxParticles = table.sparks;
    sparks->main.simulationSpace = engine::ParticleSimulationSpace::World;
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.burstCount = table.sparks;
    sparks->shape.shape = engine::ParticleShape::Sphere;

    root.SetLayerRecursively(EXPLOSION_LAYER);
}

} // namespace

std::vector<engine::Template> ExplosionTemplates() {
    std::vector<engine::Template> templates;
    templates.reserve(std::size(BLASTS));
    for (const BlastTable& table : BLASTS)
        templates.push_back({table.name, [table](engine::GameObject& root) { BuildBlast(root, table); }});
    return templates;
}

} // namespace content
