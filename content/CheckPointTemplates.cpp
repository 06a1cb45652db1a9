/*
 * Builds the start point and check point zones out of primitive meshes when a template is
 * instantiated. Both templates pass a ZoneLook to BuildZone, so the two zones share one layout and
 * differ in colours, spawn offset and marker. BuildZone hangs the visuals and the spawn point
 * under the root, then gives a CheckPointZone component the objects it needs. Materials come from
 * a static cache keyed by name, so zones hold plain pointers and own none of them.
 */
#include "content/CheckPointTemplates.h"

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"
#include "level/CheckPointZone.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float ZONE_HEIGHT = 3.0f;
// Less than half the 6-unit trigger edge (3.0), so the pad lies wholly inside the volume.
constexpr float PAD_RADIUS = 2.6f;
constexpr float PAD_THICKNESS = 0.04f;
constexpr float RING_RADIUS = 2.4f;
constexpr float RING_THICKNESS = 0.18f;
constexpr float LIFT = 0.02f; ///< above the slab, so the pad never flickers into it
/// The start spawn sits in the lower half of the start cell, so the run-up faces the path.
constexpr float START_SPAWN_Z = -3.0f;

// Looks up by name alone: the colour counts only on the first call for a name, and later calls get
// that first material back whatever colour they pass. A new look therefore needs a new name.
engine::Material* SharedMaterial(const char* name, Color color) {
    // One material per look for the whole run, shared by every zone.
    static std::vector<std::unique_ptr<engine::Material>> s_materials;
    for (const auto& material : s_materials)
        if (material->name == name) return material.get();
    auto material = std::make_unique<engine::Material>("Toon", name);
    material->SetMainColor(color);
    // Held by unique_ptr so that pointers already handed out stay valid when the vector grows.
    s_materials.push_back(std::move(material));
    return s_materials.back().get();
}

GameObject* Part(GameObject& parent, const char* name, const engine::Mesh* mesh, engine::Material* material,
                 Vector3 localPosition) {
    GameObject* part = GameObject::Create(name, parent.transform);
    part->transform->SetLocalPosition(localPosition);
    part->AddComponent<engine::MeshRenderer>(mesh, material);
    return part;
}

// Filled by position in the two templates, so reordering fields silently changes their meaning
// there.
struct ZoneLook {
    Color pad;
    Color ringOff;
    Color ringOn;
    float spawnZ;
    bool startFlags; ///< the start point has two flags instead of a beacon
};

void BuildZone(GameObject& root, const ZoneLook& look) {
    auto* trigger = root.AddComponent<engine::BoxCollider>(
        Vector3(CHECK_POINT_ZONE_SIZE, ZONE_HEIGHT, CHECK_POINT_ZONE_SIZE), Vector3(0.0f, ZONE_HEIGHT * 0.5f, 0.0f));
    trigger->isTrigger = true;

    // The two pads differ in colour, so each needs its own name in the material cache.
    Part(root, "Pad", engine::MeshLibrary::Cylinder(PAD_RADIUS, PAD_THICKNESS, 24),
         SharedMaterial(look.startFlags ? "StartPad" : "CheckPointPad", look.pad), {0.0f, LIFT, 0.0f});

    GameObject* off = GameObject::Create("Off", root.transform);
    Part(*off, "Ring", engine::MeshLibrary::Torus(RING_RADIUS, RING_THICKNESS, 24, 6),
         SharedMaterial("CheckPointRingOff", look.ringOff), {0.0f, RING_THICKNESS, 0.0f});

    GameObject* on = GameObject::Create("On", root.transform);
    engine::Material* bright = SharedMaterial("CheckPointRingOn", look.ringOn);
    Part(*on, "Ring", engine::MeshLibrary::Torus(RING_RADIUS, RING_THICKNESS, 24, 6), bright,
         {0.0f, RING_THICKNESS, 0.0f});
    if (look.startFlags) {
        for (float x : {-RING_RADIUS, RING_RADIUS}) {
            Part(*on, "Pole", engine::MeshLibrary::Cylinder(0.06f, 2.2f, 8), SharedMaterial("FlagPole", Color(0.95f, 0.95f, 0.95f)),
                 {x, 1.1f, 0.0f});
            // The cloth is 0.7 wide, so shifting it 0.35 towards the middle puts one edge at the
            // pole: x = -2.4 gives -2.05, and 2.4 gives 2.05.
            Part(*on, "Flag", engine::MeshLibrary::Box({0.7f, 0.45f, 0.04f}), bright, {x + (x < 0 ? 0.35f : -0.35f), 1.95f, 0.0f});
        }
    } else {
        Part(*on, "Beacon", engine::MeshLibrary::Cone(0.5f, 1.2f, 12), bright, {0.0f, 2.4f, 0.0f});
    }
    // A new zone starts in its off state, with the dim ring showing.
    on->SetActive(false);

    GameObject* spawn = GameObject::Create("Spawn Point", root.transform);
    spawn->transform->SetLocalPosition({0.0f, 0.0f, look.spawnZ});

    auto* zone = root.AddComponent<CheckPointZone>();
    zone->onObject = on;
    zone->offObject = off;
    zone->spawnPoint = spawn->transform;
    // Stays last, because the recursion reaches only children that already exist.
    root.SetLayerRecursively(Layers::CHECK_POINT);
}

} // namespace

engine::Template StartPointTemplate() {
    return {"StartPoint", [](GameObject& root) {
                BuildZone(root, {Color(0.96f, 0.96f, 0.92f), Color(0.55f, 0.6f, 0.7f), Color(0.3f, 0.85f, 0.45f),
                                 START_SPAWN_Z, true});
            }};
}

engine::Template CheckPointTemplate() {
    return {"CheckPoint", [](GameObject& root) {
                BuildZone(root, {Color(0.85f, 0.9f, 1.0f), Color(0.55f, 0.6f, 0.7f), Color(0.3f, 0.85f, 0.45f),
                                 0.0f, false});
            }};
}

} // namespace content
