/*
 * Assembles the chest from boxes, with the moving pieces hung on empty pivot objects. Turning a
 * pivot swings its piece about an edge, where turning the box itself would spin it about its
 * centre. The template's builder adds one solid collider on the root, then the body, back, lid and
 * glow, and last the Chest component, which receives the hinge, the back pivot and the glow.
 * Materials are function-local statics shared by all chests.
 */
#include "content/ChestTemplate.h"

#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "level/Chest.h"

namespace content {
namespace {

constexpr float LID_HEIGHT = 0.35f;
constexpr float PANEL = 0.08f; ///< thickness of the back panel
constexpr float BAND = 0.12f;  ///< width of the metal bands
constexpr float GLOW_SIZE = 2.6f;

// Built on the first call and kept until the process ends, so renderers can hold its address.
engine::Material& WoodMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "ChestWood");
        m.SetMainColor(engine::Color(0.62f, 0.36f, 0.16f));
        return m;
    }();
    return material;
}

engine::Material& BandMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "ChestBand");
        m.SetMainColor(engine::Color(1.0f, 0.78f, 0.2f));
        return m;
    }();
    return material;
}

engine::Material& GlowMaterial() {
    static engine::Material material = [] {
        engine::Material m("Unlit", "ChestGlow");
        m.SetMainColor(engine::Color(1.0f, 0.9f, 0.45f, 0.8f));
        return m;
    }();
    return material;
}

// The position is the box's centre in the parent's space, so a piece that stands on its parent's
// origin needs half its own height as y.
engine::GameObject* Part(const char* name, engine::Transform* parent, engine::Vector3 size, engine::Vector3 at,
                         engine::Material* material) {
    engine::GameObject* part = engine::GameObject::Create(name, parent);
    part->transform->SetLocalPosition(at);
    part->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(size), material);
    return part;
}

} // namespace

engine::Template ChestTemplate() {
    return {"Chest", [](engine::GameObject& root) {
                constexpr float halfDepth = CHEST_DEPTH * 0.5f;
                // Covers body and closed lid: 0.9 + 0.35 = 1.25 high, centred at 0.625 so its base
                // is at y = 0. It sits on the root, so turning the hinge does not move it.
                root.AddComponent<engine::BoxCollider>(
                    engine::Vector3(CHEST_WIDTH, CHEST_HEIGHT + LID_HEIGHT, CHEST_DEPTH),
                    engine::Vector3(0.0f, (CHEST_HEIGHT + LID_HEIGHT) * 0.5f, 0.0f));

                // 0.92 deep and shifted forward by 0.04, it spans z from -0.5 to 0.42 and leaves
                // the last 0.08 for the back panel.
                Part("Body", root.transform, {CHEST_WIDTH, CHEST_HEIGHT, CHEST_DEPTH - PANEL},
                     {0.0f, CHEST_HEIGHT * 0.5f, -PANEL * 0.5f}, &WoodMaterial());
                // Stands out 0.01 beyond the body on each side, so the faces do not coincide and
                // flicker.
                Part("Band", root.transform, {CHEST_WIDTH + 0.02f, BAND, CHEST_DEPTH + 0.02f},
                     {0.0f, CHEST_HEIGHT * 0.55f, 0.0f}, &BandMaterial());

                // The back stands on a pivot at its bottom edge, so tipping it about x leans it out.
                engine::GameObject* backPivot = engine::GameObject::Create("BackPivot", root.transform);
                backPivot->transform->SetLocalPosition({0.0f, 0.0f, halfDepth - PANEL * 0.5f});
                Part("Back", backPivot->transform, {CHEST_WIDTH, CHEST_HEIGHT, PANEL}, {0.0f, CHEST_HEIGHT * 0.5f, 0.0f},
                     &WoodMaterial());

                // The lid hangs on a hinge along the back top edge; +90 degrees about x flips it open.
                engine::GameObject* hinge = engine::GameObject::Create("Hinge", root.transform);
                hinge->transform->SetLocalPosition({0.0f, CHEST_HEIGHT, halfDepth});
                // The offset from the hinge brings the closed lid back over the body, from z =
                // -0.5 to 0.5 with its underside at y = 0.9.
                engine::GameObject* lid = Part("Lid", hinge->transform, {CHEST_WIDTH, LID_HEIGHT, CHEST_DEPTH},
                                               {0.0f, LID_HEIGHT * 0.5f, -halfDepth}, &WoodMaterial());
                // A child of the lid, so it swings along. Its centre at z = -0.53 with a thickness
                // of 0.06 sets its back face flush with the lid's front at -0.5.
                Part("Lock", lid->transform, {0.25f, 0.3f, 0.06f}, {0.0f, -0.1f, -halfDepth - 0.03f}, &BandMaterial());

                engine::GameObject* glow = engine::GameObject::Create("Glow", root.transform);
                glow->transform->SetLocalPosition({0.0f, CHEST_HEIGHT + 0.2f, 0.0f});
                auto* sprite = glow->AddComponent<engine::SpriteRenderer>(
                    engine::SpriteShape::SoftCircle, engine::Vector2(GLOW_SIZE, GLOW_SIZE), engine::Color::White());
                sprite->billboard = true;
                sprite->SetSharedMaterial(&GlowMaterial());
                // Starts hidden; the Chest component gets the object as lightFX.
                glow->SetActive(false);

                auto* chest = root.AddComponent<Chest>();
                chest->hinge = hinge->transform;
                chest->backPivot = backPivot->transform;
                chest->lightFX = glow;
            }};
}

} // namespace content
