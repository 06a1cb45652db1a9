#include "content/CoinTemplate.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"
#include "level/Coin.h"

namespace content {
namespace {

constexpr float COIN_THICKNESS = 0.1f;
// Twelve sides read as round at a coin's size on screen, and a multiple of four keeps its bounds
// exactly those of a round disc; coins are most of the triangles of a fight.
constexpr int COIN_SIDES = 12;

// Shared by every coin; the scene's renderers never outlive the process.
engine::Material& GoldMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "Coin");
        m.SetMainColor(engine::Color(1.0f, 0.8f, 0.15f));
        return m;
    }();
    return material;
}

engine::Material& RimMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "CoinRim");
        m.SetMainColor(engine::Color(0.85f, 0.55f, 0.05f));
        return m;
    }();
    return material;
}

} // namespace

engine::Template CoinTemplate() {
    return {"Coin", [](engine::GameObject& root) {
                // The disc's axis lies along z, so it faces the camera and shows its edge as it spins.
                engine::GameObject* disc = engine::GameObject::Create("Disc", root.transform);
                disc->transform->SetLocalRotation(engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
                disc->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Cylinder(COIN_RADIUS, COIN_THICKNESS, COIN_SIDES),
                                                         &GoldMaterial());
                engine::GameObject* face = engine::GameObject::Create("Face", disc->transform);
                face->AddComponent<engine::MeshRenderer>(
                    engine::MeshLibrary::Cylinder(COIN_RADIUS * 0.6f, COIN_THICKNESS * 1.3f, COIN_SIDES), &RimMaterial());

                auto* pickup = root.AddComponent<engine::SphereCollider>(COIN_PICKUP_RADIUS);
                pickup->isTrigger = true;
                pickup->SetEnabled(false);
                root.SetLayerRecursively(Layers::COIN);
                root.AddComponent<Coin>();
            }};
}

} // namespace content
