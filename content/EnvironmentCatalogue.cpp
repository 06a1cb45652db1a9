/*
 * Describes four backdrops as data and as builder functions that assemble them from simple meshes.
 * Each template pairs a name with a lambda that hangs parts under the root it is given, so meshes
 * and materials are requested only when a builder runs. The configurations choose which elements a
 * backdrop shows and at what height, and the last function hands both to the manager. Part heights
 * are local to the root, so an element's world top is its configured offset plus its tallest part,
 * and that sum must stay at or below BACKDROP_CEILING.
 */
#include "content/EnvironmentCatalogue.h"

#include "content/Materials.h"
#include "content/SurfaceTextures.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameOptions.h"
#include "presentation/AnimateUV.h"
#include "presentation/EnvironmentManager.h"
#include "presentation/RotateY.h"
#include "presentation/Water.h"

namespace content {
namespace {

/// Grid spacing of the tiled elements, world units; 44 gives 7 x 15 copies.
constexpr float WIDE_PADDING = 44.0f;
// 0.7 of WIDE_PADDING, so about twice as many copies cover the same area (1 / 0.49 is roughly 2).
constexpr float DENSE_PADDING = 30.8f;
/// The single water surface reaches this far behind the first cell.
constexpr float WATER_BACK_MARGIN = 60.0f;
/// Texture widths per second the fire water's glow streams towards the camera.
constexpr float FIRE_WATER_SCROLL_SPEED = 0.05f;
/// World height of the ember tier's lava sea, far below the path.
constexpr float LAVA_LEVEL_Y = -14.0f;
/// Degrees per second an ice floe turns as it drifts.
constexpr float ICE_FLOE_SPIN_SPEED = 4.0f;

// Shared by every copy of the elements; the scene's renderers never outlive the process.
engine::Material& WaterMaterial() {
    // Built on the first call and kept: the texture is set inside the initialiser, so no caller
    // receives the material without it, and later calls return the same object.
    static engine::Material m = [] {
        engine::Material water = MakeMaterial("Water", "EnvWater", {0.4f, 0.82f, 1.0f});
        water.SetTexture(engine::Material::MAIN_TEXTURE, &WaterRippleTexture());
        return water;
    }();
    return m;
}
engine::Material& FireWaterMaterial() {
    static engine::Material m = [] {
        engine::Material fire = MakeMaterial("Water", "EnvFireWater", {1.0f, 0.5f, 0.12f});
        fire.SetTexture(engine::Material::MAIN_TEXTURE, &FireWaterTexture());
        return fire;
    }();
    return m;
}
engine::Material& SandMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvSand", {0.98f, 0.9f, 0.65f});
    return m;
}
engine::Material& LeafMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvLeaf", {0.35f, 0.8f, 0.35f});
    return m;
}
engine::Material& IceMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvIce", {0.9f, 0.97f, 1.0f});
    return m;
}
engine::Material& StoneMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvStone", {0.75f, 0.72f, 0.7f});
    return m;
}
engine::Material& StemMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvStem", {0.97f, 0.93f, 0.85f});
    return m;
}
engine::Material& CapMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvCap", {0.95f, 0.3f, 0.35f});
    return m;
}
engine::Material& RockMaterial() {
    static engine::Material m = MakeMaterial("Toon", "EnvRock", {0.35f, 0.25f, 0.25f});
    return m;
}
engine::Material& LavaMaterial() {
    static engine::Material m = MakeMaterial("Unlit", "EnvLava", {1.0f, 0.55f, 0.1f});
    return m;
}

// The material is passed on by address, so it must outlive the part, as the function-local statics
// above do; a temporary would leave the renderer with a dangling pointer. The part is returned so
// that callers can add behaviour to it.
engine::GameObject* Part(engine::GameObject& root, const char* name, const engine::Mesh* mesh,
                         engine::Material& material, engine::Vector3 at, engine::Vector3 euler = engine::Vector3::Zero()) {
    engine::GameObject* part = engine::GameObject::Create(name, root.transform);
    part->transform->SetLocalPosition(at);
    part->transform->SetLocalRotation(engine::Quaternion::Euler(euler));
    part->AddComponent<engine::MeshRenderer>(mesh, &material);
    return part;
}

// The values go in by position: the second separates a single element from a tiled grid, and the
// last is the grid spacing, left at 0 here. Reordering the fields of EnvironmentElement would
// silently change both helpers.
EnvironmentElement Single(float offsetY) { return {true, false, offsetY, 0.0f}; }
EnvironmentElement Tiled(float offsetY, float padding) { return {true, true, offsetY, padding}; }

} // namespace

engine::Template WaterElementTemplate() {
    return {"Water", [](engine::GameObject& root) {
                // The margin lengthens the plane and also shifts its centre, so only the near edge
                // moves back. With a maximum depth of 300, say, the plane is 360 long and centred
                // at z = 120, reaching from -60 to 300.
                const float depth = GameOptions::ENVIRONMENT_MAX_DEPTH + WATER_BACK_MARGIN;
                engine::GameObject* surface =
                    Part(root, "Surface", engine::MeshLibrary::Plane(GameOptions::ENVIRONMENT_MAX_WIDTH, depth, 8),
                         WaterMaterial(), {0.0f, 0.0f, depth * 0.5f - WATER_BACK_MARGIN});
                surface->AddComponent<Water>();
            }};
}

engine::Template FireWaterElementTemplate() {
    return {"FireWater", [](engine::GameObject& root) {
                const float depth = GameOptions::ENVIRONMENT_MAX_DEPTH + WATER_BACK_MARGIN;
                engine::GameObject* surface =
                    Part(root, "Surface", engine::MeshLibrary::Plane(GameOptions::ENVIRONMENT_MAX_WIDTH, depth, 8),
                         FireWaterMaterial(), {0.0f, 0.0f, depth * 0.5f - WATER_BACK_MARGIN});
                AnimateUV* glow = surface->AddComponent<AnimateUV>();
                // At 0.05 widths per second the pattern repeats every 20 seconds.
                glow->speed = FIRE_WATER_SCROLL_SPEED;
                glow->uvIndex = 1;
            }};
}

engine::Template IslandsElementTemplate() {
    return {"Island", [](engine::GameObject& root) {
                // Low sandbanks with a bush: the grid reaches under the path too, and nothing of
                // the backdrop may rise through the ground (see BACKDROP_CEILING).
                Part(root, "Sand", engine::MeshLibrary::Cylinder(5.0f, 1.0f, 10), SandMaterial(), {14.0f, 0.3f, 8.0f});
                // The cone is centred on its position, so it spans 0.6 to 1.4: its foot sinks 0.2
                // into the sand, whose top is at 0.8, and its tip reaches -0.2 in the world at
                // WATER_LEVEL_Y.
                Part(root, "Bush", engine::MeshLibrary::Cone(2.2f, 0.8f, 8), LeafMaterial(), {14.0f, 1.0f, 8.0f});
                // The tightest fit under the ceiling: 0.6 plus the radius 0.9 gives 1.5, which is
                // -0.1 in the world. Raising or enlarging it needs a lower offset.
                Part(root, "Shrub", engine::MeshLibrary::Sphere(0.9f, 8, 5), LeafMaterial(), {11.8f, 0.6f, 9.6f});
            }};
}

engine::Template IceElementTemplate() {
    return {"IceFloes", [](engine::GameObject& root) {
                Part(root, "Floe", engine::MeshLibrary::Box({6.0f, 1.2f, 4.0f}), IceMaterial(), {12.0f, 0.2f, 6.0f},
                     {0.0f, 20.0f, 0.0f})
                    ->AddComponent<RotateY>()
                    ->speed = ICE_FLOE_SPIN_SPEED;
                // Turns against the first floe, one round in 90 seconds. Both spin about the
                // vertical axis, so their tops keep their height.
                Part(root, "Floe", engine::MeshLibrary::Box({3.0f, 0.8f, 3.0f}), IceMaterial(), {-13.0f, 0.1f, 15.0f},
                     {0.0f, -35.0f, 0.0f})
                    ->AddComponent<RotateY>()
                    ->speed = -ICE_FLOE_SPIN_SPEED;
                Part(root, "Berg", engine::MeshLibrary::Cone(2.5f, 2.4f, 5), IceMaterial(), {16.0f, 0.2f, 18.0f});
            }};
}

engine::Template ColumnElementTemplate() {
    return {"Column", [](engine::GameObject& root) {
                // Spans -30 to 0, so the capital rests exactly on its top and ends at 1.
                Part(root, "Shaft", engine::MeshLibrary::Cylinder(1.6f, 30.0f, 10), StoneMaterial(),
                     {-14.0f, -15.0f, 10.0f});
                Part(root, "Capital", engine::MeshLibrary::Box({4.2f, 1.0f, 4.2f}), StoneMaterial(),
                     {-14.0f, 0.5f, 10.0f});
            }};
}

engine::Template MushroomElementTemplate() {
    return {"Mushroom", [](engine::GameObject& root) {
                Part(root, "Stem", engine::MeshLibrary::Cylinder(1.0f, 8.0f, 8), StemMaterial(), {12.0f, 4.0f, 14.0f});
                // Centred on the top of the stem, hiding its end; the cap's top is at 12.
                Part(root, "Cap", engine::MeshLibrary::Sphere(4.0f, 10, 6), CapMaterial(), {12.0f, 8.0f, 14.0f});
            }};
}

engine::Template VolcanoElementTemplate() {
    return {"Volcano", [](engine::GameObject& root) {
                // Base on the lava, tip 12 up; the glowing crater sits where the cone is 1.2 wide.
                Part(root, "Cone", engine::MeshLibrary::Cone(9.0f, 12.0f, 10), RockMaterial(), {16.0f, 6.0f, 20.0f});
                // The cone's radius at height 10.4 is 9 * (1 - 10.4 / 12) = 1.2, matching the
                // cylinder. Its lower half is buried in the rock and its upper half stands out, so
                // changing the cone's size means recomputing this height.
                Part(root, "Crater", engine::MeshLibrary::Cylinder(1.2f, 0.6f, 10), LavaMaterial(),
                     {16.0f, 10.4f, 20.0f});
            }};
}

std::vector<EnvironmentConfig> EnvironmentConfigs() {
    // Sized up front because the references below point into the vector; growing it while they are
    // in use could leave them dangling. The index is the backdrop's number, and elements not
    // assigned keep their defaults.
    std::vector<EnvironmentConfig> configs(4);

    EnvironmentConfig& lagoon = configs[0];
    lagoon.water = Single(WATER_LEVEL_Y);
    lagoon.islands = Tiled(WATER_LEVEL_Y, WIDE_PADDING);

    EnvironmentConfig& frost = configs[1];
    frost.water = Single(WATER_LEVEL_Y);
    frost.ice = Tiled(WATER_LEVEL_Y, WIDE_PADDING);

    // The path runs high above a sea of lava with volcano tips below it.
    EnvironmentConfig& ember = configs[2];
    ember.fireWater = Single(LAVA_LEVEL_Y);
    // Tips end at -14 + 12 = -2.
    ember.vocalnos = Tiled(LAVA_LEVEL_Y, WIDE_PADDING);
    ember.environmentColor = engine::Color(1.0f, 0.42f, 0.12f);
    // Set together with the colour above; the other three backdrops leave both at their defaults.
    ember.overrideEnvironmentColor = true;

    // Giant mushrooms and columns rise from the depths up to just under the path.
    EnvironmentConfig& grove = configs[3];
    // Cap tops end at -16 + 12 = -4.
    grove.mushroom = Tiled(-16.0f, DENSE_PADDING);
    // Capitals end at -2 + 1 = -1, while the shafts reach down to -32.
    grove.columns = Tiled(-2.0f, WIDE_PADDING);

    return configs;
}

// GameScene calls this before GameManager's Init, so the manager is filled by then. Every field is
// assigned, not appended to, so a second call replaces the catalogue.
void ApplyEnvironmentCatalogue(EnvironmentManager& manager) {
    manager.waterTemplate = WaterElementTemplate();
    manager.iceTemplate = IceElementTemplate();
    manager.islandsTemplate = IslandsElementTemplate();
    manager.mushroomTemplate = MushroomElementTemplate();
    manager.columnTemplate = ColumnElementTemplate();
    manager.vocalnosTemplate = VolcanoElementTemplate();
    manager.fireWaterTemplate = FireWaterElementTemplate();
    manager.configs = EnvironmentConfigs();
}

} // namespace content
