/*
 * Builds the hero's object tree from code: the returned template carries a function that fills an
 * empty root with physics, visual children and gameplay components. Children come first, because
 * ChargeControl, Player and PlayerController are then handed pointers to the particle systems,
 * spinner and drag input made here. The layer is set last, over the finished tree.
 */
#include "content/HeroTemplate.h"

#include "actors/ChargeControl.h"
#include "actors/DragInput.h"
#include "actors/GyroRotating.h"
#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "engine/math/Color.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

constexpr float SHADOW_RADIUS = 0.6f;
constexpr float SHADOW_LIFT = 0.02f; ///< above the ground, so it never flickers into it

// Built on the first call and shared by every hero's shadow; being static, it outlives the
// renderers that hold its address.
engine::Material& ShadowMaterial() {
    static engine::Material material = [] {
        engine::Material m("Unlit", "BlobShadow");
        m.SetMainColor(Color(0.0f, 0.0f, 0.0f, 0.35f));
        return m;
    }();
    return material;
}

// The parent need not be the hero itself: the fever flames hang under their own holder. At 40
// particles a second living 0.4 s, about 16 are alive at once, half the cap of 32. Callers adjust
// the returned effect.
ParticleSystem* AddEffect(GameObject& hero, const char* name, Color color) {
    GameObject* object = GameObject::Create(name, hero.transform);
    object->transform->SetLocalPosition({0.0f, HERO_HEIGHT * 0.5f, 0.0f});
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->main.startColor = color;
    effect->main.startLifetime = 0.4f;
    effect->main.startSpeed = 1.5f;
    effect->main.startSize = 0.15f;
    effect->main.maxParticles = 32;
    effect->emission.rateOverTime = 40.0f;
    effect->shape.radius = HERO_RADIUS;
    return effect;
}

} // namespace

/// Linear damping of the hero's body, per second.
constexpr float HERO_DRAG = 4.0f;

engine::Template HeroTemplate() {
    return {"Hero", [](GameObject& root) {
                auto* body = root.AddComponent<engine::Rigidbody>();
                body->mass = 1.0f;
                // The hero rides by moving its body each step; a shove from a heavy prop must die
                // out quickly rather than carry it past the fences, which only stop its riding.
                body->drag = HERO_DRAG;
                // Collisions cannot tip the capsule over; the spinning is left to the Gyro child.
                body->SetFreezeRotation(true);
                body->SetUseGravity(true);
                // The centre is raised by half the height, 0.75, so the capsule spans y = 0 to 1.5
                // and the root's origin lies at the hero's foot.
                root.AddComponent<engine::CapsuleCollider>(HERO_RADIUS, HERO_HEIGHT,
                                                           Vector3(0.0f, HERO_HEIGHT * 0.5f, 0.0f));

                GameObject* gyro = GameObject::Create("Gyro", root.transform);
                auto* spinner = gyro->AddComponent<GyroRotating>();
                spinner->rotateOnStart = true;

                GameObject* shadow = GameObject::Create("Shadow", root.transform);
                shadow->transform->SetLocalPosition({0.0f, SHADOW_LIFT, 0.0f});
                shadow->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Cylinder(SHADOW_RADIUS, 0.01f, 16),
                                                           &ShadowMaterial());

                auto* charge = root.AddComponent<ChargeControl>();
                charge->chargingParticles = AddEffect(root, "ChargingFx", Color(1.0f, 0.85f, 0.3f));
                charge->fullChargedParticles = AddEffect(root, "FullChargedFx", Color(1.0f, 0.35f, 0.15f));
                // Twice the rate AddEffect sets: 80 a second for 0.4 s gives 32 live particles,
                // exactly the cap, so a higher rate needs a larger maxParticles too.
                charge->fullChargedParticles->emission.rateOverTime = 80.0f;

                GameObject* fever = GameObject::Create("ComboFeverFx", root.transform);
                ParticleSystem* feverFlames = AddEffect(*fever, "Flames", Color(1.0f, 0.45f, 0.1f));
                feverFlames->main.playOnAwake = true;
                // The holder is switched, not the flames, so Player needs only this one object to
                // show or hide the effect.
                fever->SetActive(false);

                auto* player = root.AddComponent<Player>();
                player->root = root.transform;
                player->gyroRotating = spinner;
                player->comboFeverFx = fever;

                auto* drag = root.AddComponent<DragInput>();
                root.AddComponent<PlayerController>()->dragInput = drag;

                // Must follow the creation of every child above, since it reaches only objects
                // already in the tree.
                root.SetLayerRecursively(Layers::PLAYER);
            }};
}

} // namespace content
