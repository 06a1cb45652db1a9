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
constexpr int CRESTS = 3; ///< long humps, so a wave is only a few objects (a level has a hundred waves)
constexpr float CREST_RADIUS = 0.45f;

engine::Material& FoamMaterial() {
    static engine::Material material = [] {
        engine::Material m("Toon", "WaveFoam");
        m.SetMainColor(engine::Color(0.92f, 0.97f, 1.0f));
        return m;
    }();
    return material;
}

engine::Template Wave(const char* name, GroundCellPath side) {
    return {name, [side](GameObject& root) {
                const Vector3 outward = GroundCellPathExtensions::ToVector3(side);
                root.transform->SetLocalPosition(outward * WAVE_DISTANCE);
                // Local x runs along the side.
                root.transform->SetLocalRotation(engine::Quaternion::LookRotation(outward, Vector3::Up()));
                GameObject* band = GameObject::Create("Foam", root.transform);
                band->AddComponent<engine::MeshRenderer>(
                    engine::MeshLibrary::Box({GROUND_CELL_SIZE, 0.12f, 0.5f}), &FoamMaterial());
                const float spacing = GROUND_CELL_SIZE / CRESTS;
                for (int i = 0; i < CRESTS; ++i) {
                    GameObject* crest = GameObject::Create("Crest", root.transform);
                    crest->transform->SetLocalPosition(
                        {-GROUND_CELL_SIZE * 0.5f + spacing * (static_cast<float>(i) + 0.5f), 0.05f, 0.1f});
                    crest->transform->SetLocalScale({3.6f, 0.35f, 0.6f});
                    crest->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Sphere(CREST_RADIUS, 8, 4),
                                                              &FoamMaterial());
                }
            }};
}

} // namespace

std::array<engine::Template, 3> WaveTemplates() {
    return {Wave("WaveDown", GroundCellPath::Down), Wave("WaveLeft", GroundCellPath::Left),
            Wave("WaveRight", GroundCellPath::Right)};
}

} // namespace content
