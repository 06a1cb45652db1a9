#include "content/WaveTemplates.h"

#include "content/GroundCellTemplate.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "level/GroundCellPath.h"
#include "level/GroundCellPathExtensions.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

/// Just outside the cell's edge, where the slab meets the water.
constexpr float WAVE_DISTANCE = GROUND_CELL_SIZE * 0.5f + 0.4f;
/// A flat strip of foam hugging the slab, in world units (along the side, up, outward).
constexpr engine::Vector3 BAND_SIZE{GROUND_CELL_SIZE, 0.12f, 0.7f};
/// Puffs of foam on the strip: flat discs stretched along the side and set in and out by turns,
/// so the strip's outer edge is ruffled like surf. Flat and low, so what the camera sees of them
/// is their sunlit tops, never a dark facet that would read as a drawn mark. Few, because a level
/// has a hundred waves.
constexpr int PUFFS = 4;
constexpr float PUFF_RADIUS = 0.55f;
constexpr float PUFF_HEIGHT = 0.16f;
constexpr int PUFF_SEGMENTS = 16;
constexpr float PUFF_STRETCH = 2.6f; ///< along the side
constexpr float PUFF_OUT[2] = {0.3f, 0.05f}; ///< outward offsets of the puffs, by turns

engine::Material& FoamMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "WaveFoam");
        m.SetMainColor(engine::Color(0.93f, 0.97f, 1.0f));
        return m;
    }();
    return material;
}

engine::Template Wave(const char* name, GroundCellPath side) {
    return {name, [side](GameObject& root) {
                const Vector3 outward = GroundCellPathExtensions::ToVector3(side);
                root.transform->SetLocalPosition(outward * WAVE_DISTANCE);
                // Local x runs along the side, local z points out over the water.
                root.transform->SetLocalRotation(engine::Quaternion::LookRotation(outward, Vector3::Up()));
                GameObject* band = GameObject::Create("Foam", root.transform);
                band->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(BAND_SIZE), &FoamMaterial());
                const float spacing = GROUND_CELL_SIZE / PUFFS;
                for (int i = 0; i < PUFFS; ++i) {
                    GameObject* puff = GameObject::Create("Crest", root.transform);
                    puff->transform->SetLocalPosition({-GROUND_CELL_SIZE * 0.5f + spacing * (static_cast<float>(i) + 0.5f),
                                                       PUFF_HEIGHT * 0.5f - BAND_SIZE.y * 0.25f, PUFF_OUT[i % 2]});
                    puff->transform->SetLocalScale({PUFF_STRETCH, 1.0f, 1.0f});
                    puff->AddComponent<engine::MeshRenderer>(
                        engine::MeshLibrary::Cylinder(PUFF_RADIUS, PUFF_HEIGHT, PUFF_SEGMENTS), &FoamMaterial());
                }
            }};
}

} // namespace

std::array<engine::Template, 3> WaveTemplates() {
    return {Wave("WaveDown", GroundCellPath::Down), Wave("WaveLeft", GroundCellPath::Left),
            Wave("WaveRight", GroundCellPath::Right)};
}

} // namespace content
