#include "content/PropSetTemplates.h"

#include "content/Materials.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/DeepSwallow.h"
#include "level/Explosive.h"
#include "level/ForceField.h"
#include "level/MovableBoard.h"
#include "level/MovingLightning.h"
#include "level/PropSet.h"
#include "level/RemoteButton.h"

namespace content {
namespace {

using engine::Vector3;

/// Half the cell's edge less a margin: where props stand along an edge, world units.
constexpr float EDGE = 5.6f;

engine::Material& CrateMaterial() {
    static engine::Material material = MakeMaterial("Toon", "Crate", engine::Color(0.86f, 0.62f, 0.34f));
    return material;
}
engine::Material& HeavyCrateMaterial() {
    static engine::Material material = MakeMaterial("Toon", "HeavyCrate", engine::Color(0.42f, 0.46f, 0.52f));
    return material;
}
engine::Material& TrimMaterial() {
    static engine::Material material = MakeMaterial("Toon", "PropTrim", engine::Color(0.25f, 0.22f, 0.2f));
    return material;
}
engine::Material& BarrelMaterial() {
    static engine::Material material = MakeMaterial("Toon", "Barrel", engine::Color(0.9f, 0.16f, 0.12f));
    return material;
}
engine::Material& HazardMaterial() {
    static engine::Material material = MakeMaterial("Toon", "Hazard", engine::Color(1.0f, 0.85f, 0.1f));
    return material;
}
engine::Material& ButtonMaterial() {
    static engine::Material material = MakeMaterial("Toon", "RemoteButton", engine::Color(0.2f, 0.75f, 1.0f));
    return material;
}
engine::Material& FieldMaterial() {
    static engine::Material material = MakeMaterial("Unlit", "ForceField", engine::Color(0.45f, 0.9f, 1.0f, 0.25f));
    return material;
}
engine::Material& PitMaterial() {
    static engine::Material material = MakeMaterial("Unlit", "Pit", engine::Color(0.05f, 0.04f, 0.1f));
    return material;
}
engine::Material& LightningMaterial() {
    static engine::Material material = MakeMaterial("Unlit", "Lightning", engine::Color(1.0f, 1.0f, 0.55f, 0.9f));
    return material;
}

engine::GameObject* MeshPart(const char* name, engine::Transform* parent, const engine::Mesh* mesh, Vector3 at,
                             engine::Material* material) {
    engine::GameObject* part = engine::GameObject::Create(name, parent);
    part->transform->SetLocalPosition(at);
    part->AddComponent<engine::MeshRenderer>(mesh, material);
    return part;
}

/// A prop body standing on the ground at `at`: its origin at ground height, so that a grounded
/// prop reads as grounded to the hit rules, and its box resting on the ground from the start.
engine::GameObject* PropBody(const char* name, engine::Transform* parent, Vector3 at, Vector3 box, float mass) {
    engine::GameObject* prop = engine::GameObject::Create(name, parent);
    prop->transform->SetLocalPosition(at);
    auto* body = prop->AddComponent<engine::Rigidbody>();
    body->mass = mass;
    body->drag = 0.5f;
    body->angularDrag = 0.5f;
    prop->AddComponent<engine::BoxCollider>(box, Vector3(0.0f, box.y * 0.5f, 0.0f));
    return prop;
}

void BuildCrate(engine::Transform* parent, Vector3 at, float size, float mass) {
    const bool heavy = mass > GameOptions::PROP_MASS_THRESHOLD;
    engine::GameObject* crate = PropBody(heavy ? "HeavyCrate" : "Crate", parent, at, Vector3(size, size, size), mass);
    MeshPart("Box", crate->transform, engine::MeshLibrary::Box(Vector3(size, size, size)), {0.0f, size * 0.5f, 0.0f},
             heavy ? &HeavyCrateMaterial() : &CrateMaterial());
    // Bands round the box tell a crate from a barrel or a top at a glance.
    MeshPart("Band", crate->transform, engine::MeshLibrary::Box(Vector3(size + 0.04f, size * 0.14f, size + 0.04f)),
             {0.0f, size * (heavy ? 0.3f : 0.5f), 0.0f}, &TrimMaterial());
    if (heavy)
        MeshPart("Band", crate->transform, engine::MeshLibrary::Box(Vector3(size + 0.04f, size * 0.14f, size + 0.04f)),
                 {0.0f, size * 0.7f, 0.0f}, &TrimMaterial());
    crate->SetLayerRecursively(Layers::MOVABLE_PROP);
}

Explosive* BuildBarrel(engine::Transform* parent, Vector3 at) {
    engine::GameObject* barrel = PropBody("Barrel", parent, at,
                                          Vector3(BARREL_RADIUS * 1.8f, BARREL_HEIGHT, BARREL_RADIUS * 1.8f), BARREL_MASS);
    MeshPart("Drum", barrel->transform, engine::MeshLibrary::Cylinder(BARREL_RADIUS, BARREL_HEIGHT, 14),
             {0.0f, BARREL_HEIGHT * 0.5f, 0.0f}, &BarrelMaterial());
    MeshPart("Stripe", barrel->transform, engine::MeshLibrary::Cylinder(BARREL_RADIUS + 0.02f, 0.18f, 14),
             {0.0f, BARREL_HEIGHT * 0.5f, 0.0f}, &HazardMaterial());
    barrel->SetLayerRecursively(Layers::MOVABLE_PROP);
    return barrel->AddComponent<Explosive>();
}

PropSet* NewSet(engine::GameObject& root, PropSetType type, int levelRequirement, PropSetRotationType rotation,
                bool remote) {
    auto* set = root.AddComponent<PropSet>();
    set->propSetType = type;
    set->levelRequirement = levelRequirement;
    set->rotationType = rotation;
    set->remoteResponding = remote;
    return set;
}

// The designs, from the first the hero meets to the last.

/// A loose wall of light crates across the way in: the hero rides through and bowls them on.
engine::Template LooseCrates() {
    return {"PropSet LooseCrates", [](engine::GameObject& root) {
                NewSet(root, PropSetType::BeforeEnemy, 2, PropSetRotationType::SameAsEnter, false);
                for (float x : {-2.6f, -1.3f, 0.0f, 1.3f, 2.6f}) BuildCrate(root.transform, {x, 0.0f, 2.5f}, CRATE_SIZE, CRATE_MASS);
                BuildCrate(root.transform, {-0.65f, 0.0f, 4.0f}, CRATE_SIZE, CRATE_MASS);
                BuildCrate(root.transform, {0.65f, 0.0f, 4.0f}, CRATE_SIZE, CRATE_MASS);
            }};
}

/// Heavy crates in two corners of an enemy cell, light ones in the others.
engine::Template HeavyCrates() {
    return {"PropSet HeavyCrates", [](engine::GameObject& root) {
                NewSet(root, PropSetType::OnEnemy, 7, PropSetRotationType::RandomRotate90, false);
                BuildCrate(root.transform, {-EDGE, 0.0f, EDGE}, HEAVY_CRATE_SIZE, HEAVY_CRATE_MASS);
                BuildCrate(root.transform, {EDGE, 0.0f, -EDGE}, HEAVY_CRATE_SIZE, HEAVY_CRATE_MASS);
                BuildCrate(root.transform, {EDGE, 0.0f, EDGE}, CRATE_SIZE, 2.0f);
                BuildCrate(root.transform, {-EDGE, 0.0f, -EDGE}, CRATE_SIZE, 2.0f);
            }};
}

/// One barrel between two crates on the way in: knocked into the enemies ahead, it goes off.
engine::Template LoneBarrel() {
    return {"PropSet LoneBarrel", [](engine::GameObject& root) {
                NewSet(root, PropSetType::BeforeEnemy, 12, PropSetRotationType::SameAsEnter, false);
                BuildBarrel(root.transform, {0.0f, 0.0f, 3.0f});
                BuildCrate(root.transform, {-2.2f, 0.0f, 3.0f}, CRATE_SIZE, CRATE_MASS);
                BuildCrate(root.transform, {2.2f, 0.0f, 3.0f}, CRATE_SIZE, CRATE_MASS);
            }};
}

/// A row of barrels along one edge of an enemy cell, close enough to set each other off.
engine::Template BarrelChain() {
    return {"PropSet BarrelChain", [](engine::GameObject& root) {
                NewSet(root, PropSetType::OnEnemy, 18, PropSetRotationType::RandomRotate90, false);
                for (float x : {-4.8f, -2.4f, 0.0f, 2.4f, 4.8f}) BuildBarrel(root.transform, {x, 0.0f, 6.0f});
            }};
}

/// Barrels in the four corners of an enemy cell, blown by the button on the cell before.
engine::Template RemoteBarrels() {
    return {"PropSet RemoteBarrels", [](engine::GameObject& root) {
                PropSet* set = NewSet(root, PropSetType::OnEnemy, 25, PropSetRotationType::SameAsEnter, true);
                for (Vector3 at : {Vector3(-EDGE, 0.0f, EDGE), Vector3(EDGE, 0.0f, EDGE), Vector3(-EDGE, 0.0f, -EDGE),
                                   Vector3(EDGE, 0.0f, -EDGE)})
                    set->responders.push_back(BuildBarrel(root.transform, at));
            }};
}

/// Crates along the way in and a field over the whole cell: the button drives the crates through
/// the enemies.
engine::Template ForceFieldCrates() {
    return {"PropSet ForceFieldCrates", [](engine::GameObject& root) {
                PropSet* set = NewSet(root, PropSetType::OnEnemy, 35, PropSetRotationType::SameAsEnter, true);
                for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) BuildCrate(root.transform, {x, 0.0f, -5.4f}, CRATE_SIZE, CRATE_MASS);
                engine::GameObject* field = engine::GameObject::Create("Field", root.transform);
                auto* volume = field->AddComponent<engine::BoxCollider>(Vector3(12.0f, 3.0f, 12.0f), Vector3(0.0f, 1.5f, 0.0f));
                volume->isTrigger = true;
                field->SetLayer(FORCE_FIELD_LAYER);
                // Arrows on the floor show which way the field drives.
                for (float z : {-2.0f, 2.0f})
                    MeshPart("Arrow", field->transform, engine::MeshLibrary::Box(Vector3(0.5f, 0.04f, 2.0f)), {0.0f, 0.02f, z},
                             &FieldMaterial());
                auto* force = field->AddComponent<ForceField>();
                force->fieldCollider = volume;
                force->forcePower = 80.0f; // enough to carry a crate across the cell at a bowling pace
                set->responders.push_back(force);
            }};
}

/// A board along the far edge of an enemy cell that sweeps across it at the button's press.
engine::Template SlidingBoard() {
    return {"PropSet SlidingBoard", [](engine::GameObject& root) {
                PropSet* set = NewSet(root, PropSetType::OnEnemy, 47, PropSetRotationType::LeftOrRightOnly, true);
                engine::GameObject* board = engine::GameObject::Create("Board", root.transform);
                board->transform->SetLocalPosition({0.0f, 0.0f, 6.2f});
                // Short of the cell's width by a way through at each end that the hero fits,
                // wall triggers included: across a straight cell the board must not close the path.
                const Vector3 size{10.0f, 1.2f, 0.6f};
                MeshPart("Plank", board->transform, engine::MeshLibrary::Box(size), {0.0f, size.y * 0.5f, 0.0f},
                         &HazardMaterial());
                // Moved by its tween, it shoves whatever stands in its way.
                board->AddComponent<engine::Rigidbody>()->SetKinematic(true);
                board->AddComponent<engine::BoxCollider>(size, Vector3(0.0f, size.y * 0.5f, 0.0f));
                auto* slide = board->AddComponent<MovableBoard>();
                slide->moveOffset = {0.0f, 0.0f, -11.0f};
                slide->duration = 1.0f;
                set->responders.push_back(slide);
            }};
}

/// A pit beside the way in, with crates to knock into it; enemies flung back fall in.
engine::Template Pit() {
    return {"PropSet Pit", [](engine::GameObject& root) {
                NewSet(root, PropSetType::BeforeEnemy, 66, PropSetRotationType::RandomRotate90, false);
                engine::GameObject* pit = engine::GameObject::Create("Pit", root.transform);
                pit->transform->SetLocalPosition({3.6f, 0.0f, 0.0f});
                MeshPart("Hole", pit->transform, engine::MeshLibrary::Cylinder(1.9f, 0.04f, 20), {0.0f, 0.02f, 0.0f},
                         &PitMaterial());
                MeshPart("Rim", pit->transform, engine::MeshLibrary::Torus(1.95f, 0.12f), {0.0f, 0.04f, 0.0f},
                         &HazardMaterial());
                auto* volume = pit->AddComponent<engine::BoxCollider>(Vector3(3.4f, 1.0f, 3.4f), Vector3(0.0f, 0.5f, 0.0f));
                volume->isTrigger = true;
                pit->SetLayerRecursively(PIT_LAYER);
                pit->AddComponent<DeepSwallow>();
                BuildCrate(root.transform, {0.8f, 0.0f, 2.0f}, CRATE_SIZE, CRATE_MASS);
                BuildCrate(root.transform, {0.8f, 0.0f, -2.0f}, CRATE_SIZE, CRATE_MASS);
            }};
}

/// Two emitters in opposite corners of an enemy cell, striking without end.
engine::Template Lightning() {
    return {"PropSet Lightning", [](engine::GameObject& root) {
                NewSet(root, PropSetType::OnEnemy, 88, PropSetRotationType::RandomRotate90, false);
                for (Vector3 at : {Vector3(-EDGE, 0.0f, EDGE), Vector3(EDGE, 0.0f, -EDGE)}) {
                    engine::GameObject* emitter = engine::GameObject::Create("Emitter", root.transform);
                    emitter->transform->SetLocalPosition(at);
                    MeshPart("Post", emitter->transform, engine::MeshLibrary::Cylinder(0.3f, 2.0f, 10), {0.0f, 1.0f, 0.0f},
                             &TrimMaterial());
                    MeshPart("Coil", emitter->transform, engine::MeshLibrary::Sphere(0.45f), {0.0f, 2.2f, 0.0f},
                             &HazardMaterial());
                    emitter->AddComponent<MovingLightning>()->interval = 0.5f;
                }
            }};
}

} // namespace

std::vector<engine::Template> PropSetTemplates() {
    return {LooseCrates(), HeavyCrates(), LoneBarrel(), BarrelChain(), RemoteBarrels(), ForceFieldCrates(),
            SlidingBoard(), Pit(), Lightning()};
}

engine::Template CrateTemplate(float size, float mass) {
    return {"Crate", [size, mass](engine::GameObject& root) {
                BuildCrate(root.transform, Vector3::Zero(), size, mass);
            }};
}

engine::Template BarrelTemplate() {
    return {"Barrel", [](engine::GameObject& root) { BuildBarrel(root.transform, Vector3::Zero()); }};
}

engine::Template RemoteButtonTemplate() {
    return {"RemoteButton", [](engine::GameObject& root) {
                // The button presses flat along its local z, so local z points up.
                root.transform->SetRotation(engine::Quaternion::FromToRotation(Vector3::Forward(), Vector3::Up()));
                MeshPart("Base", root.transform, engine::MeshLibrary::Box(Vector3(2.2f, 2.2f, 0.1f)), {0.0f, 0.0f, 0.05f},
                         &TrimMaterial());
                MeshPart("Cap", root.transform, engine::MeshLibrary::Box(Vector3(1.6f, 1.6f, 0.3f)), {0.0f, 0.0f, 0.2f},
                         &ButtonMaterial());
                auto* trigger = root.AddComponent<engine::BoxCollider>(Vector3(2.0f, 2.0f, 1.5f), Vector3(0.0f, 0.0f, 0.75f));
                trigger->isTrigger = true;
                root.SetLayerRecursively(REMOTE_BUTTON_LAYER);
                root.AddComponent<RemoteButton>();
            }};
}

engine::Template LightningTemplate() {
    return {"Lightning", [](engine::GameObject& root) {
                // A jagged bolt from the sky down to the strike point.
                MeshPart("Bolt", root.transform, engine::MeshLibrary::Cylinder(0.12f, 3.0f, 6), {0.25f, 4.5f, 0.0f},
                         &LightningMaterial());
                MeshPart("Bolt", root.transform, engine::MeshLibrary::Cylinder(0.12f, 3.0f, 6), {-0.2f, 1.5f, 0.0f},
                         &LightningMaterial());
                MeshPart("Flash", root.transform, engine::MeshLibrary::Sphere(0.6f), {0.0f, 0.1f, 0.0f},
                         &LightningMaterial());
            }};
}

} // namespace content
