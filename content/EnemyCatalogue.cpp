#include "content/EnemyCatalogue.h"

#include <string_view>

#include <memory>
#include <string>
#include <vector>

#include "actors/EnemyGyroController.h"
#include "actors/EnemyManager.h"
#include "actors/ModelInfo.h"
#include "content/EnemyAlertTemplate.h"
#include "content/EnemyTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/EnemyType.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshLibrary;
using engine::Vector3;

/// Where every rider stands above its top, world units before the kind's size.
constexpr Vector3 RIDER_SPAWN_POSITION{0.0f, 0.7f, 0.0f};
/// Where a defeated rider sinks to, lying half into its top.
constexpr Vector3 RIDER_DIE_POSITION{0.0f, 0.25f, -0.2f};
constexpr float RIDER_DIE_DURATION = 0.6f; ///< seconds of game time

// Body materials by index: skin for the basic riders, armour for the quick ones, heavy plate for
// the big ones. All start white; the manager's copies take the enemy's colour.
enum MaterialIndex { SKIN = 0, ARMOUR = 1, PLATE = 2 };

engine::Material* MakeBodyMaterial(const char* name, float gloss) {
    static std::vector<std::unique_ptr<engine::Material>> s_materials;
    auto material = std::make_unique<engine::Material>("Toon", name);
    for (const char* property : {"_Color01", "_Color02", "_Color03"}) material->SetColor(property, Color::White());
    material->SetFloat("_Glossiness", gloss);
    s_materials.push_back(std::move(material));
    return s_materials.back().get();
}

/// Weapons and trims keep these colours whatever the enemy's tint, so they always stand out.
engine::Material* TrimMaterial(Color color) {
    static std::vector<std::unique_ptr<engine::Material>> s_materials;
    for (const auto& material : s_materials)
        if (material->MainColor() == color) return material.get();
    auto material = std::make_unique<engine::Material>("Toon", "EnemyTrim");
    material->SetMainColor(color);
    s_materials.push_back(std::move(material));
    return s_materials.back().get();
}

const Color STEEL(0.75f, 0.78f, 0.82f);
const Color DARK_STEEL(0.35f, 0.37f, 0.42f);
const Color WOOD(0.55f, 0.36f, 0.2f);
const Color GOLD(1.0f, 0.8f, 0.2f);
const Color EYE(0.1f, 0.1f, 0.12f);

/// Which body colour of the enemy's material paints a part: the torso takes "_Color01", the
/// head "_Color02", limbs and caps "_Color03".
int BodyColorSlot(std::string_view part) {
    if (part == "Body" || part == "Robe") return 1;
    if (part == "Head" || part == "Hood") return 2;
    return 3;
}

/// One part of a kind's model, worked out once per kind: the mesh library's lookups, the trim
/// colour's material and the turn from Euler angles are the same for every enemy of the kind.
struct ModelPart {
    enum class Role { Body, Trim, ShootPoint };
    Role role;
    const char* name;
    const engine::Mesh* mesh;    ///< null for the shoot point
    engine::Material* material;  ///< trims only; bodies take the enemy's tint later
    Vector3 position;
    engine::Quaternion rotation; ///< Quaternion::Euler of the part's angles, as SetLocalEulerAngles makes it
};

/// Lists a kind's parts in the order the model is built in.
struct ModelBuilder {
    std::vector<ModelPart>& parts;

    /// A part that takes the enemy's tint.
    void Body(const char* name, const engine::Mesh* mesh, Vector3 position, Vector3 euler = {}) {
        parts.push_back({ModelPart::Role::Body, name, mesh, nullptr, position, engine::Quaternion::Euler(euler)});
    }
    /// A part that keeps its own colour.
    void Trim(const char* name, const engine::Mesh* mesh, Color color, Vector3 position, Vector3 euler = {}) {
        parts.push_back({ModelPart::Role::Trim, name, mesh, TrimMaterial(color), position, engine::Quaternion::Euler(euler)});
    }
    /// One dark band across the face: reads as eyes from the camera's height, with one part.
    void Eyes(float height, float spacing, float depth) {
        Trim("Eyes", MeshLibrary::Box({2.0f * spacing + 0.1f, 0.06f, 0.04f}), EYE, {0.0f, height, depth});
    }
    void ShootPoint(Vector3 position) {
        parts.push_back({ModelPart::Role::ShootPoint, "ShootPoint", nullptr, nullptr, position, {}});
    }
};

/// Builds the listed parts under root; tinted body parts are collected for ModelInfo::renderers.
void BuildModel(GameObject& root, ModelInfo& info, const std::vector<ModelPart>& parts) {
    for (const ModelPart& part : parts) {
        GameObject* object = GameObject::Create(part.name, root.transform);
        object->transform->SetLocalPosition(part.position);
        if (part.role == ModelPart::Role::ShootPoint) {
            info.shootPoint = object->transform;
            continue;
        }
        object->transform->SetLocalRotation(part.rotation);
        auto* renderer = object->AddComponent<engine::MeshRenderer>(part.mesh, part.material);
        if (part.role == ModelPart::Role::Body) {
            renderer->colorSlot = BodyColorSlot(part.name);
            info.renderers.push_back(renderer);
        }
    }
}

using ModelShape = void (*)(ModelBuilder&);

void BasicMelee(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Capsule(0.26f, 0.75f, 10, 3), {0.0f, 0.38f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.23f, 10, 6), {0.0f, 0.95f, 0.0f});
    m.Eyes(1.0f, 0.08f, 0.2f);
    m.Trim("Blade", MeshLibrary::Box({0.08f, 0.06f, 0.6f}), STEEL, {0.32f, 0.45f, 0.35f});
}

void BasicRanged(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Capsule(0.26f, 0.75f, 10, 3), {0.0f, 0.38f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.23f, 10, 6), {0.0f, 0.95f, 0.0f});
    m.Body("Cap", MeshLibrary::Cone(0.25f, 0.25f, 8), {0.0f, 1.2f, 0.0f});
    m.Eyes(1.0f, 0.08f, 0.2f);
    m.Trim("Tube", MeshLibrary::Cylinder(0.1f, 0.6f, 10), DARK_STEEL, {0.3f, 0.6f, 0.25f}, {90.0f, 0.0f, 0.0f});
    m.ShootPoint({0.3f, 0.6f, 0.6f});
}

void Big(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Box({0.8f, 0.7f, 0.55f}), {0.0f, 0.4f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.2f, 10, 6), {0.0f, 0.92f, 0.05f});
    m.Body("LeftFist", MeshLibrary::Sphere(0.2f, 8, 5), {-0.52f, 0.35f, 0.2f});
    m.Body("RightFist", MeshLibrary::Sphere(0.2f, 8, 5), {0.52f, 0.35f, 0.2f});
    m.Eyes(0.95f, 0.07f, 0.22f);
    m.Trim("Belt", MeshLibrary::Box({0.84f, 0.1f, 0.58f}), WOOD, {0.0f, 0.15f, 0.0f});
}

void Rapid(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Cone(0.3f, 0.8f, 8), {0.0f, 0.4f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.2f, 10, 6), {0.0f, 0.95f, 0.0f});
    m.Trim("Visor", MeshLibrary::Box({0.32f, 0.08f, 0.1f}), GOLD, {0.0f, 0.98f, 0.16f});
    m.Trim("LeftAntenna", MeshLibrary::Cylinder(0.02f, 0.3f, 5), STEEL, {-0.1f, 1.25f, 0.0f}, {0.0f, 0.0f, 15.0f});
    m.Trim("RightAntenna", MeshLibrary::Cylinder(0.02f, 0.3f, 5), STEEL, {0.1f, 1.25f, 0.0f}, {0.0f, 0.0f, -15.0f});
    m.Trim("Gun", MeshLibrary::Cylinder(0.07f, 0.5f, 8), DARK_STEEL, {0.3f, 0.55f, 0.25f}, {90.0f, 0.0f, 0.0f});
    m.Trim("Blade", MeshLibrary::Box({0.05f, 0.05f, 0.5f}), STEEL, {-0.3f, 0.5f, 0.3f});
    m.ShootPoint({0.3f, 0.55f, 0.55f});
}

void FastMelee(ModelBuilder& m) {
    // Leaning forward, as if already running.
    m.Body("Body", MeshLibrary::Capsule(0.22f, 0.7f, 10, 3), {0.0f, 0.38f, 0.05f}, {20.0f, 0.0f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.2f, 10, 6), {0.0f, 0.88f, 0.2f});
    m.Eyes(0.92f, 0.07f, 0.37f);
    for (int i = 0; i < 3; ++i)
        m.Trim("Spike", MeshLibrary::Cone(0.07f, 0.25f, 5), DARK_STEEL,
               {0.0f, 0.35f + 0.2f * static_cast<float>(i), -0.2f + 0.06f * static_cast<float>(i)},
               {-60.0f, 0.0f, 0.0f});
    m.Trim("LeftDagger", MeshLibrary::Box({0.04f, 0.04f, 0.35f}), STEEL, {-0.28f, 0.45f, 0.35f});
    m.Trim("RightDagger", MeshLibrary::Box({0.04f, 0.04f, 0.35f}), STEEL, {0.28f, 0.45f, 0.35f});
}

void SpecialRanged(ModelBuilder& m) {
    m.Body("Robe", MeshLibrary::Cone(0.4f, 0.9f, 10), {0.0f, 0.45f, 0.0f});
    m.Body("Hood", MeshLibrary::Sphere(0.26f, 10, 6), {0.0f, 1.0f, -0.03f});
    m.Trim("Face", MeshLibrary::Sphere(0.16f, 8, 5), EYE, {0.0f, 0.98f, 0.12f});
    for (int i = -1; i <= 1; ++i)
        m.Trim("Barrel", MeshLibrary::Cylinder(0.06f, 0.55f, 8), DARK_STEEL,
               {0.3f + 0.12f * static_cast<float>(i), 0.6f, 0.3f}, {90.0f, 0.0f, 0.0f});
    m.ShootPoint({0.3f, 0.6f, 0.65f});
}

void SpecialMelee(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Capsule(0.3f, 0.8f, 10, 3), {0.0f, 0.4f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.24f, 10, 6), {0.0f, 1.0f, 0.0f});
    m.Eyes(1.05f, 0.08f, 0.21f);
    m.Trim("LeftHorn", MeshLibrary::Cone(0.07f, 0.3f, 6), GOLD, {-0.2f, 1.25f, 0.0f}, {0.0f, 0.0f, 30.0f});
    m.Trim("RightHorn", MeshLibrary::Cone(0.07f, 0.3f, 6), GOLD, {0.2f, 1.25f, 0.0f}, {0.0f, 0.0f, -30.0f});
    m.Trim("Handle", MeshLibrary::Cylinder(0.04f, 0.9f, 6), WOOD, {0.38f, 0.7f, 0.15f});
    m.Trim("Hammer", MeshLibrary::Box({0.4f, 0.25f, 0.25f}), DARK_STEEL, {0.38f, 1.15f, 0.15f});
}

void Giant(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Cylinder(0.42f, 0.8f, 12), {0.0f, 0.42f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.3f, 10, 6), {0.0f, 1.05f, 0.0f});
    m.Body("LeftArm", MeshLibrary::Capsule(0.12f, 0.55f, 8, 2), {-0.5f, 0.45f, 0.05f});
    m.Eyes(1.1f, 0.1f, 0.27f);
    m.Trim("Club", MeshLibrary::Capsule(0.14f, 0.8f, 8, 2), WOOD, {0.55f, 0.6f, 0.2f}, {30.0f, 0.0f, 0.0f});
}

void Titan(ModelBuilder& m) {
    m.Body("Body", MeshLibrary::Box({0.75f, 0.8f, 0.5f}), {0.0f, 0.45f, 0.0f});
    m.Body("LeftShoulder", MeshLibrary::Sphere(0.22f, 8, 5), {-0.45f, 0.8f, 0.0f});
    m.Body("RightShoulder", MeshLibrary::Sphere(0.22f, 8, 5), {0.45f, 0.8f, 0.0f});
    m.Body("Head", MeshLibrary::Sphere(0.22f, 10, 6), {0.0f, 1.05f, 0.0f});
    m.Eyes(1.08f, 0.08f, 0.2f);
    m.Trim("Crown", MeshLibrary::Cylinder(0.18f, 0.14f, 6), GOLD, {0.0f, 1.3f, 0.0f});
    m.Trim("Haft", MeshLibrary::Cylinder(0.04f, 1.1f, 6), WOOD, {0.55f, 0.7f, 0.15f});
    m.Trim("AxeHead", MeshLibrary::Box({0.08f, 0.45f, 0.35f}), STEEL, {0.55f, 1.15f, 0.35f});
}

struct KindTable {
    EnemyType type;
    ModelShape shape;
    MaterialIndex material;
};

constexpr KindTable KINDS[] = {
    {EnemyType::BasicMelee, BasicMelee, SKIN},      {EnemyType::BasicRanged, BasicRanged, SKIN},
    {EnemyType::Big, Big, PLATE},                   {EnemyType::Rapid, Rapid, ARMOUR},
    {EnemyType::FastMelee, FastMelee, ARMOUR},      {EnemyType::SpecialRanged, SpecialRanged, ARMOUR},
    {EnemyType::SpecialMelee, SpecialMelee, PLATE}, {EnemyType::Giant, Giant, PLATE},
    {EnemyType::Titan, Titan, PLATE},
};
static_assert(sizeof KINDS / sizeof KINDS[0] == static_cast<std::size_t>(EnemyType::TotalCount));

engine::Template ModelTemplate(const KindTable& kind) {
    // Listed when the first enemy of the kind is built, and kept for the run: the meshes and
    // materials they name live as long.
    static std::vector<ModelPart> s_parts[sizeof KINDS / sizeof KINDS[0]];
    std::vector<ModelPart>* parts = &s_parts[&kind - KINDS];
    const ModelShape shape = kind.shape;
    return {std::string("EnemyModel") + ToString(kind.type), [shape, parts](GameObject& root) {
                auto* info = root.AddComponent<ModelInfo>();
                if (parts->empty()) {
                    ModelBuilder builder{*parts};
                    shape(builder);
                }
                BuildModel(root, *info, *parts);
                root.AddComponent<engine::Animator>();
            }};
}

engine::Material& GyroBaseMaterial() {
    static engine::Material s_material = [] {
        engine::Material m("Toon", "EnemyGyro");
        m.SetMainColor(Color::White());
        return m;
    }();
    return s_material;
}

/// A top on its tip at y = 0: the body first (tinted), with the controller that spins it on screen.
void TopBody(GameObject& root, const engine::Mesh* mesh, Vector3 position, engine::Quaternion rotation) {
    GameObject* body = GameObject::Create("Body", root.transform);
    body->transform->SetLocalPosition(position);
    body->transform->SetLocalRotation(rotation);
    body->AddComponent<engine::MeshRenderer>(mesh, &GyroBaseMaterial());
    body->AddComponent<EnemyGyroController>();
}

} // namespace

std::vector<EnemyConfig> EnemyConfigs() {
    std::vector<EnemyConfig> configs;
    configs.reserve(static_cast<std::size_t>(EnemyType::TotalCount));
    for (const KindTable& kind : KINDS) {
        EnemyConfig config;
        config.modelData.modelTemplate = ModelTemplate(kind);
        config.modelData.spawnPosition = RIDER_SPAWN_POSITION;
        config.modelData.diePosition = RIDER_DIE_POSITION;
        config.modelData.dieDuration = RIDER_DIE_DURATION;
        config.materialIndex = kind.material;
        configs.push_back(std::move(config));
    }
    return configs;
}

const std::vector<const engine::Material*>& EnemyBaseMaterials() {
    static const std::vector<const engine::Material*> s_materials{
        MakeBodyMaterial("EnemySkin", 0.1f), MakeBodyMaterial("EnemyArmour", 0.5f),
        MakeBodyMaterial("EnemyPlate", 0.3f)};
    return s_materials;
}

const engine::Material* EnemyGyroBaseMaterial() { return &GyroBaseMaterial(); }

engine::Template EnemyNormalGyroTemplate() {
    return {"EnemyTop", [](GameObject& root) {
                // Every enemy has a top: what its parts look up is looked up once.
                static const engine::Mesh* const s_bodyMesh = MeshLibrary::Cone(0.5f, 0.55f, 10);
                static const engine::Quaternion s_bodyRotation = engine::Quaternion::Euler(Vector3{180.0f, 0.0f, 0.0f});
                static const engine::Mesh* const s_capMesh = MeshLibrary::Cylinder(0.18f, 0.12f, 8);
                static engine::Material* const s_capMaterial = TrimMaterial(DARK_STEEL);
                TopBody(root, s_bodyMesh, {0.0f, 0.35f, 0.0f}, s_bodyRotation);
                GameObject* cap = GameObject::Create("Cap", root.transform);
                cap->transform->SetLocalPosition({0.0f, 0.68f, 0.0f});
                cap->AddComponent<engine::MeshRenderer>(s_capMesh, s_capMaterial);
            }};
}

engine::Template EnemyBossGyroTemplate() {
    return {"EnemyBossTop", [](GameObject& root) {
                TopBody(root, MeshLibrary::Cylinder(0.62f, 0.3f, 12), {0.0f, 0.45f, 0.0f},
                        engine::Quaternion::Euler(Vector3{}));
                GameObject* tip = GameObject::Create("Tip", root.transform);
                tip->transform->SetLocalPosition({0.0f, 0.17f, 0.0f});
                tip->transform->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
                tip->AddComponent<engine::MeshRenderer>(MeshLibrary::Cone(0.25f, 0.35f, 8), TrimMaterial(GOLD));
                // A ring of golden spikes marks the boss from afar.
                for (int i = 0; i < 6; ++i) {
                    const Vector3 position = engine::Quaternion::Euler(0.0f, 60.0f * static_cast<float>(i), 0.0f) *
                                             Vector3(0.0f, 0.7f, 0.5f);
                    GameObject* spike = GameObject::Create("Spike", root.transform);
                    spike->transform->SetLocalPosition(position);
                    spike->AddComponent<engine::MeshRenderer>(MeshLibrary::Cone(0.1f, 0.3f, 5), TrimMaterial(GOLD));
                }
            }};
}

void SetUpEnemyManager(EnemyManager& manager) {
    manager.enemyTemplate = EnemyTemplate();
    manager.enemyAlertTemplate = EnemyAlertTemplate();
    manager.configs = EnemyConfigs();
    manager.baseMaterials = EnemyBaseMaterials();
    manager.gyroBaseMaterial = EnemyGyroBaseMaterial();
}

} // namespace content
