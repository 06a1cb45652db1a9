#include "content/LevelGateTemplates.h"

#include <memory>
#include <vector>

#include "content/GroundCellTemplate.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"
#include "level/LevelExitZone.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float HALF_CELL = GROUND_CELL_SIZE * 0.5f;
constexpr float POST_SIZE = 0.8f;
constexpr float GATE_HEIGHT = 3.6f;
/// The entrance is a low road barrier: it stands at the near edge of the first cell between the
/// camera and the hero, and anything taller than this would cross the hero in the start framing
/// (the camera looks down on the hero from behind, so its view line to the hero's feet passes
/// under 4 units above the edge, and higher as the barrier slides back towards the camera).
/// World units; the lintel's top is half a unit higher.
constexpr float ENTRANCE_HEIGHT = 1.7f;
constexpr float ENTRANCE_STRIPE_HEIGHT = 0.5f;
constexpr int GATE_STRIPES = 7;
/// The exit's landing: as wide as the passage, deep enough to stand in the trigger.
constexpr float LANDING_WIDTH = 8.0f;
constexpr float LANDING_DEPTH = 6.0f;
constexpr float LANDING_THICKNESS = 1.0f;

engine::Material& Solid(const char* name, Color color) {
    // Interned by name for the run: gates come and go with every level.
    static std::vector<std::unique_ptr<engine::Material>> s_materials;
    for (const auto& material : s_materials)
        if (material->name == name) return *material;
    s_materials.push_back(std::make_unique<engine::Material>("Toon", name));
    s_materials.back()->SetMainColor(color);
    return *s_materials.back();
}

GameObject* Part(GameObject& parent, const char* name, const engine::Mesh* mesh, engine::Material& material,
                 Vector3 localPosition) {
    GameObject* part = GameObject::Create(name, parent.transform);
    part->transform->SetLocalPosition(localPosition);
    part->AddComponent<engine::MeshRenderer>(mesh, &material);
    return part;
}

} // namespace

engine::Template LevelEntranceTemplate() {
    return {"LevelEntrance", [](GameObject& root) {
                engine::Material& post = Solid("GatePost", Color(0.35f, 0.38f, 0.5f));
                for (float x : {-HALF_CELL + POST_SIZE * 0.5f, HALF_CELL - POST_SIZE * 0.5f})
                    Part(root, "Post", engine::MeshLibrary::Box({POST_SIZE, ENTRANCE_HEIGHT, POST_SIZE}), post,
                         {x, ENTRANCE_HEIGHT * 0.5f, 0.0f});
                // A barrier of alternating stripes between the posts, the way a road is closed.
                const float span = GROUND_CELL_SIZE - POST_SIZE * 2.0f;
                const float stripe = span / GATE_STRIPES;
                engine::Material& red = Solid("GateStripeRed", Color(0.92f, 0.26f, 0.24f));
                engine::Material& white = Solid("GateStripeWhite", Color(0.97f, 0.97f, 0.95f));
                for (int i = 0; i < GATE_STRIPES; ++i) {
                    const float x = -span * 0.5f + stripe * (static_cast<float>(i) + 0.5f);
                    Part(root, "Stripe", engine::MeshLibrary::Box({stripe, ENTRANCE_STRIPE_HEIGHT, 0.25f}),
                         i % 2 == 0 ? red : white, {x, ENTRANCE_HEIGHT * 0.5f, 0.0f});
                }
                Part(root, "Lintel", engine::MeshLibrary::Box({GROUND_CELL_SIZE, 0.5f, POST_SIZE}), post,
                     {0.0f, ENTRANCE_HEIGHT + 0.25f, 0.0f});
            }};
}

engine::Template LevelExitTemplate() {
    return {"LevelExit", [](GameObject& root) {
                // The exit's root sits on the last cell's upper edge; the landing lies beyond it.
                GameObject* landing = Part(root, "Landing",
                                           engine::MeshLibrary::Box({LANDING_WIDTH, LANDING_THICKNESS, LANDING_DEPTH}),
                                           Solid("ExitLanding", Color(0.95f, 0.88f, 0.72f)),
                                           {0.0f, -LANDING_THICKNESS * 0.5f, LANDING_DEPTH * 0.5f});
                landing->AddComponent<engine::BoxCollider>(Vector3(LANDING_WIDTH, LANDING_THICKNESS, LANDING_DEPTH));
                landing->SetLayer(Layers::GROUND);

                engine::Material& arch = Solid("ExitArch", Color(0.3f, 0.82f, 0.5f));
                for (float x : {-LANDING_WIDTH * 0.5f + POST_SIZE * 0.5f, LANDING_WIDTH * 0.5f - POST_SIZE * 0.5f})
                    Part(root, "Post", engine::MeshLibrary::Box({POST_SIZE, GATE_HEIGHT, POST_SIZE}), arch,
                         {x, GATE_HEIGHT * 0.5f, LANDING_DEPTH * 0.5f});
                Part(root, "Lintel", engine::MeshLibrary::Box({LANDING_WIDTH, 0.5f, POST_SIZE}), arch,
                     {0.0f, GATE_HEIGHT + 0.25f, LANDING_DEPTH * 0.5f});

                GameObject* arrow = GameObject::Create("Arrow", root.transform);
                arrow->transform->SetLocalPosition({0.0f, 0.03f, LANDING_DEPTH * 0.35f});
                // Flat on the landing, pointing out of the level (+z).
                arrow->transform->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
                auto* arrowRenderer = arrow->AddComponent<engine::SpriteRenderer>(
                    engine::SpriteShape::Arrow, engine::Vector2(2.4f, 2.4f), Color::White());

                GameObject* zoneObject = GameObject::Create("Exit Zone", root.transform);
                zoneObject->transform->SetLocalPosition({0.0f, 1.5f, LANDING_DEPTH * 0.6f});
                auto* trigger = zoneObject->AddComponent<engine::BoxCollider>(
                    Vector3(LANDING_WIDTH - POST_SIZE * 2.0f, 3.0f, LANDING_DEPTH * 0.5f));
                trigger->isTrigger = true;
                auto* zone = zoneObject->AddComponent<LevelExitZone>();
                zone->arrowRenderer = arrowRenderer;
            }};
}

} // namespace content
