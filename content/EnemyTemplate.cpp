/*
 * Describes how an enemy object is put together, as a template whose callback fits out the root it
 * is given. It adds the physics body first, then child objects for the top, shadow, trail, attack
 * and two range detectors, and last the Enemy component, which receives pointers to those parts.
 * Layers depend on the order: the whole tree gets ENEMY first, and the sensors take their own
 * afterwards. Shadow mesh, materials and top templates are function-local statics, made on first
 * use and shared by later enemies.
 */
#include "content/EnemyTemplate.h"

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/GyroRotating.h"
#include "actors/RangeDetector.h"
#include "content/EnemyCatalogue.h"
#include "engine/math/Color.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/AttackSource.h"
#include "game/GameOptions.h"
#include "game/Layers.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float SHADOW_RADIUS = 0.6f;
constexpr float SHADOW_LIFT = 0.02f; ///< above the ground, so it never flickers into it

// One material serves the shadows of all enemies, so changing its colour at run time would change
// every shadow at once. Being static, it keeps the address the renderers are given.
engine::Material& ShadowMaterial() {
    static engine::Material material = [] {
        engine::Material m("Unlit", "EnemyBlobShadow");
        m.SetMainColor(Color(0.0f, 0.0f, 0.0f, 0.35f));
        return m;
    }();
    return material;
}

engine::Material& TrailMaterial() {
    static engine::Material material = [] {
        engine::Material m("Unlit", "EnemyDefeatTrail");
        m.SetMainColor(Color(1.0f, 1.0f, 1.0f, 0.6f));
        return m;
    }();
    return material;
}

// Each detector gets a child object of its own because a layer belongs to an object, and the two
// must touch different things. The sphere is centred at half the enemy's height, 0.75, so its
// reach along the ground is a little under its radius: for 2.0 it is about 1.85.
RangeDetector* AddDetector(GameObject& root, const char* name, float radius, int layer) {
    GameObject* object = GameObject::Create(name, root.transform);
    object->transform->SetLocalPosition({0.0f, ENEMY_HEIGHT * 0.5f, 0.0f});
    object->AddComponent<engine::SphereCollider>(radius)->isTrigger = true;
    object->SetLayer(layer);
    return object->AddComponent<RangeDetector>();
}

} // namespace

engine::Template EnemyTemplate() {
    return {"Enemy", [](GameObject& root) {
                auto* body = root.AddComponent<engine::Rigidbody>();
                body->mass = 1.0f;
                body->SetFreezeRotation(true);
                body->SetUseGravity(true);
                // The offset lifts the centre by half the height, to 0.75, so the capsule spans y
                // = 0 to 1.5 and the root's origin lies at the enemy's feet.
                root.AddComponent<engine::CapsuleCollider>(ENEMY_RADIUS, ENEMY_HEIGHT,
                                                           Vector3(0.0f, ENEMY_HEIGHT * 0.5f, 0.0f));

                GameObject* gyro = GameObject::Create("Gyro", root.transform);
                auto* spinner = gyro->AddComponent<GyroRotating>();
                spinner->rotateOnStart = false; // the top spins while it is on screen

                GameObject* shadow = GameObject::Create("Shadow", root.transform);
                shadow->transform->SetLocalPosition({0.0f, SHADOW_LIFT, 0.0f});
                // Made when the first enemy is built and reused after that. Its radius of 0.6
                // exceeds the capsule's 0.5, so a dark rim shows around the body.
                static const engine::Mesh* const s_shadowMesh = engine::MeshLibrary::Cylinder(SHADOW_RADIUS, 0.01f, 16);
                shadow->AddComponent<engine::MeshRenderer>(s_shadowMesh, &ShadowMaterial());

                GameObject* trails = GameObject::Create("DefeatTrails", root.transform);
                trails->transform->SetLocalPosition({0.0f, ENEMY_HEIGHT * 0.5f, 0.0f});
                auto* trail = trails->AddComponent<engine::TrailRenderer>();
                trail->time = 0.3f;
                trail->startWidth = 0.6f;
                trail->SetSharedMaterial(&TrailMaterial());
                trails->SetActive(false); // shown only while flying

                GameObject* attackObject = GameObject::Create("Attack", root.transform);
                // The hit volume sits ahead of the body: centred 0.6 forward with radius 0.8, it
                // reaches from 0.2 behind the root to 1.4 in front, well past the capsule's 0.5.
                attackObject->AddComponent<engine::SphereCollider>(0.8f, Vector3(0.0f, ENEMY_HEIGHT * 0.5f, 0.6f))
                    ->isTrigger = true;
                // Off until a lunge switches it on; off already while building costs nothing to wake.
                attackObject->GetComponent<engine::Collider>()->SetEnabled(false);
                auto* attack = attackObject->AddComponent<Attack>();
                attack->attackSource = AttackSource::Enemy;
                attack->damage = 0.1f;
                attack->attackDuration = 0.3f;
                // Equal bounds leave a single lunge distance, 1.5, with no spread between shortest
                // and longest.
                attack->minMoveDistance = ENEMY_LUNGE_DISTANCE;
                attack->maxMoveDistance = ENEMY_LUNGE_DISTANCE;

                // This overwrites the layer of every child made so far, the attack object
                // included, so the line that moves the attack to ENEMY_ATTACK has to come after
                // it.
                root.SetLayerRecursively(Layers::ENEMY);
                attackObject->SetLayer(Layers::ENEMY_ATTACK);

                // After the layers above, so that the detectors keep their own.
                RangeDetector* attackRange = AddDetector(root, "AttackRangeDetector",
                                                         GameOptions::ENEMY_MELEE_ATTACK_RADIUS,
                                                         ENEMY_ATTACK_RANGE_LAYER);
                RangeDetector* otherRange = AddDetector(root, "OtherRangeDetector", ENEMY_OTHER_RANGE_RADIUS,
                                                        ENEMY_OTHER_RANGE_LAYER);

                // Comes last because the spinner, trails, attack and detectors it is wired to must
                // already exist.
                auto* enemy = root.AddComponent<Enemy>();
                // Built once: every enemy of the run shares the same two top templates.
                static const engine::Template s_normalGyro = EnemyNormalGyroTemplate();
                static const engine::Template s_bossGyro = EnemyBossGyroTemplate();
                enemy->normalGyroTemplate = s_normalGyro;
                enemy->bossGyroTemplate = s_bossGyro;
                enemy->gyroRotating = spinner;
                enemy->defeatTrails = trails;
                enemy->attack = attack;
                enemy->attackRangeDetector = attackRange;
                enemy->otherRangeDectector = otherRange;
            }};
}

} // namespace content
