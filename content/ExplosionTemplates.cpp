#include "content/ExplosionTemplates.h"

#include "actors/Explosion.h"
#include "content/Materials.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/ExplosionFX.h"
#include "presentation/FxPulse.h"

namespace content {

namespace {

struct BlastTable {
    const char* name;
    ExplosionFX kind;
    ExplosionType type;
    bool propExplosion; ///< set off by a prop: slows time
    engine::Color color;
    int sparks;       ///< particles of the burst
    float sparkReach; ///< sphere radii the sparks fly in their life
};

/// Spark size of a blast of radius 1, world units; blasts scale it by their radius.
constexpr float SPARK_SIZE_PER_RADIUS = 0.14f;
constexpr float SPARK_LIFETIME = 0.5f; ///< seconds of game time
constexpr float FLASH_DURATION = 0.3f; ///< seconds of game time

/// The flashes share one white material; each sprite's colour tints it.
engine::Material& FlashMaterial() {
    static engine::Material material = MakeMaterial("Unlit", "BlastFlash", engine::Color::White());
    return material;
}

// In ExplosionFX order.
const BlastTable BLASTS[] = {
    {"BarrelExplosion", ExplosionFX::Barrel, ExplosionType::Ballistic, true, engine::Color(1.0f, 0.55f, 0.1f), 48, 1.0f},
    {"LionRoarExplosion", ExplosionFX::LionRoar, ExplosionType::Energy, false, engine::Color(1.0f, 0.85f, 0.3f), 36,
     0.9f},
    {"SmallFireballExplosion", ExplosionFX::SmallFireball, ExplosionType::Ballistic, false,
     engine::Color(1.0f, 0.4f, 0.15f), 20, 0.8f},
    {"BigFireballExplosion", ExplosionFX::BigFireball, ExplosionType::Ballistic, false,
     engine::Color(1.0f, 0.3f, 0.1f), 40, 1.0f},
    {"ThunderExplosion", ExplosionFX::Thunder, ExplosionType::Energy, false, engine::Color(0.55f, 0.8f, 1.0f), 32,
     1.1f},
};

void BuildBlast(engine::GameObject& root, const BlastTable& table) {
    root.AddComponent<engine::SphereCollider>(1.0f)->isTrigger = true;
    auto* explosion = root.AddComponent<Explosion>();
    explosion->explosionType = table.type;
    explosion->propExplosion = table.propExplosion;

    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.duration = SPARK_LIFETIME;
    sparks->main.playOnAwake = false; // the blast bursts them at each Restart, sized to its sphere
    sparks->main.startLifetime = SPARK_LIFETIME;
    sparks->main.startSize = SPARK_SIZE_PER_RADIUS;
    sparks->main.startColor = table.color;
    sparks->main.maxParticles = table.sparks;
    sparks->main.simulationSpace = engine::ParticleSimulationSpace::World;
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.burstCount = table.sparks;
    sparks->shape.shape = engine::ParticleShape::Sphere;
    explosion->sparks = sparks;
    explosion->sparkReach = table.sparkReach;

    engine::GameObject* flashObject = engine::GameObject::Create("Flash", root.transform);
    auto* sprite = flashObject->AddComponent<engine::SpriteRenderer>(engine::SpriteShape::SoftCircle, engine::Vector2::One(),
                                                                     table.color);
    sprite->billboard = true;
    sprite->SetSharedMaterial(&FlashMaterial());
    auto* flash = flashObject->AddComponent<FxPulse>();
    flash->startGrowth = 0.35f;
    flash->startAlpha = 0.75f; // the flash fills the whole blast; full strength would blind the view
    flash->duration = FLASH_DURATION;
    explosion->flash = flash;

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
