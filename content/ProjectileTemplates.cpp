/*
 * Makes the shot objects of both sides from one recipe. Each template pairs a name with a function
 * that calls BuildShot, which adds the mesh, body, collider, trail and Projectile component and
 * then sets the layer. The templates differ in colour, visible radius and layer, and the enemy one
 * also changes the hit style afterwards. Materials come from a list shared by all shots, so shots
 * of equal colour use the same one.
 */
#include "content/ProjectileTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "actors/Projectile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"

namespace content {

namespace {

/// Shot colours of the enemies.
const engine::Color ENEMY_SHOT_COLOR(1.0f, 0.25f, 0.2f);

/// One shared glow material per colour, kept for the rest of the run.
engine::Material* ShotMaterial(engine::Color color) {
    // Holding pointers keeps each material's address fixed when the vector grows, so renderers can
    // keep the raw pointers. The list gains one entry per new colour and is never trimmed.
    static std::vector<std::unique_ptr<engine::Material>> s_materials;
    for (const auto& material : s_materials)
        if (material->MainColor() == color) return material.get();
    auto material = std::make_unique<engine::Material>("Unlit", "Shot");
    material->SetMainColor(color);
    s_materials.push_back(std::move(material));
    return s_materials.back().get();
}

engine::Material* TrailMaterial(engine::Color color) { return ShotMaterial(color.WithAlpha(0.5f)); }

void BuildShot(engine::GameObject& root, engine::Color color, float visibleRadius, int layer) {
    // The visible radius affects looks only: a bomb is drawn at 0.3 and a plain shot at 0.15, yet
    // both collide with the same radius.
    root.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Sphere(visibleRadius, 8, 5), ShotMaterial(color));
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->mass = PROJECTILE_MASS;
    body->SetFreezeRotation(true);
    root.AddComponent<engine::SphereCollider>(PROJECTILE_COLLIDER_RADIUS);

    engine::GameObject* trailObject = engine::GameObject::Create("Trail", root.transform);
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    trail->time = 0.2f;
    // The trail starts as wide as the ball, for example 0.4 for an enemy shot of radius 0.2.
    trail->startWidth = visibleRadius * 2.0f;
    // The material carries the shot's colour; the trail's own colours only fade it out.
    trail->startColor = engine::Color::White();
    trail->endColor = engine::Color::White().WithAlpha(0.0f);
    trail->SetSharedMaterial(TrailMaterial(color));

    auto* projectile = root.AddComponent<Projectile>();
    projectile->trailRenderer = trail;
    // Must follow the creation of the trail child, or the recursion would miss it.
    root.SetLayerRecursively(layer);
}

} // namespace

engine::Template EnemyProjectileTemplate() {
    return {"EnemyShot", [](engine::GameObject& root) {
                BuildShot(root, ENEMY_SHOT_COLOR, 0.2f, Layers::ENEMY_PROJECTILE);
                // Enemy shots hit with a thud, not a blade.
                root.GetComponent<Projectile>()->hitStyle = HitStyle::Impact;
            }};
}

engine::Template HeroProjectileTemplate(engine::Color color, bool explodes) {
    // Captured by value because the function runs after this call has returned. The flag picks
    // only the name and the visible radius.
    return {explodes ? "Bomb" : "Shot", [color, explodes](engine::GameObject& root) {
                BuildShot(root, color, explodes ? 0.3f : 0.15f, Layers::PLAYER_PROJECTILE);
            }};
}

} // namespace content
