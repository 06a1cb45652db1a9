#include "content/GroundCellTemplate.h"

#include "content/SurfaceTextures.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/Layers.h"
#include "level/GroundCell.h"
#include "level/GroundCellPathExtensions.h"
#include "level/MovementBlocker.h"

namespace content {
namespace {

constexpr float HALF_CELL = GROUND_CELL_SIZE * 0.5f;
constexpr float SLAB_THICKNESS = 1.0f;
// The wall trigger stands just inside the edge: the hero (radius about 0.5) reaches it while
// still on the slab, and it is tall enough to catch a hop.
constexpr float WALL_DEPTH = 0.5f;
constexpr float WALL_HEIGHT = 4.0f;
constexpr float WALL_BASE = -0.5f; ///< bottom of the trigger, below the slab's top
constexpr float RIM_HEIGHT = 0.3f;
constexpr float RIM_DEPTH = 0.3f;

// Shared by every cell; the scene's renderers never outlive the process.
engine::Material& SlabMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "GroundCellSlab");
        m.SetMainColor(engine::Color(0.95f, 0.88f, 0.72f));
        // One tile picture per cell, its seams on the cell's edges (the slab spans -half to +half).
        const int tile = engine::Shader::PropertyToID(engine::Material::MAIN_TEXTURE);
        m.SetTexture(tile, &GroundTileTexture());
        const float perCell = engine::Texture::UNITS_PER_REPEAT / GROUND_CELL_SIZE;
        m.SetTextureScale(tile, {perCell, perCell});
        m.SetTextureOffset(tile, {0.5f, 0.5f});
        return m;
    }();
    return material;
}

engine::Material& RimMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "GroundCellRim");
        m.SetMainColor(engine::Color(0.98f, 0.62f, 0.36f));
        return m;
    }();
    return material;
}

const char* WallName(GroundCellPath path) {
    switch (path) {
    case GroundCellPath::Up: return "Up";
    case GroundCellPath::Down: return "Down";
    case GroundCellPath::Left: return "Left";
    case GroundCellPath::Right: return "Right";
    }
    return "Wall";
}

// A wall lies along the edge of its side, turned so that its forward points back into the cell.
engine::GameObject* BuildWall(engine::GameObject& cell, GroundCellPath path) {
    const engine::Vector3 outward = GroundCellPathExtensions::ToVector3(path);
    engine::GameObject* wall = engine::GameObject::Create(WallName(path), cell.transform);
    wall->transform->SetLocalPosition(outward * (HALF_CELL - WALL_DEPTH * 0.5f));
    wall->transform->SetLocalRotation(engine::Quaternion::LookRotation(-outward, engine::Vector3::Up()));

    auto* trigger = wall->AddComponent<engine::BoxCollider>(
        engine::Vector3(GROUND_CELL_SIZE, WALL_HEIGHT, WALL_DEPTH),
        engine::Vector3(0.0f, WALL_BASE + WALL_HEIGHT * 0.5f, 0.0f));
    trigger->isTrigger = true;
    wall->AddComponent<MovementBlocker>();

    engine::GameObject* rim = engine::GameObject::Create("Rim", wall->transform);
    rim->transform->SetLocalPosition({0.0f, RIM_HEIGHT * 0.5f, 0.0f});
    rim->AddComponent<engine::MeshRenderer>(
        engine::MeshLibrary::Box({GROUND_CELL_SIZE, RIM_HEIGHT, RIM_DEPTH}), &RimMaterial());

    wall->SetLayerRecursively(Layers::OUTSIDE);
    return wall;
}

} // namespace

engine::Template GroundCellTemplate() {
    return {"GroundCell", [](engine::GameObject& root) {
                const engine::Vector3 slabSize{GROUND_CELL_SIZE, SLAB_THICKNESS, GROUND_CELL_SIZE};
                const engine::Vector3 slabCenter{0.0f, -SLAB_THICKNESS * 0.5f, 0.0f};
                root.AddComponent<engine::BoxCollider>(slabSize, slabCenter);
                engine::GameObject* slab = engine::GameObject::Create("Slab", root.transform);
                slab->transform->SetLocalPosition(slabCenter);
                slab->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(slabSize), &SlabMaterial());
                root.SetLayerRecursively(Layers::GROUND);

                auto* cell = root.AddComponent<GroundCell>();
                for (GroundCellPath path : GroundCellPathExtensions::AllPaths)
                    cell->paths[static_cast<std::size_t>(path)] = BuildWall(root, path);
            }};
}

} // namespace content
