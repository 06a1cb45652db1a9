#include "content/RewardTemplates.h"

#include "content/Materials.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/MovementBlocker.h"
#include "level/RewardBall.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"

namespace content {
namespace {

constexpr float RING_RADIUS = 0.8f;
constexpr float RING_TUBE = 0.14f;
constexpr float STUD_RADIUS = 0.09f;
constexpr float POST_HEIGHT = 1.6f;
constexpr float PEDESTAL_RADIUS = 0.6f;
constexpr float PEDESTAL_HEIGHT = 0.45f;

// The ball flies flat at the height it bobbed at when struck, so the ring (and its trigger)
// hangs at that height: the middle of the ball's bob, above the stand, less the middle of the
// target's own bob, in the breakable part's local space.
constexpr float BALL_FLIGHT_Y = (GameOptions::REWARD_BALL_FINAL_Y + GameOptions::REWARD_BALL_SHAKE_Y) * 0.5f;
constexpr float TARGET_REST_Y = (GameOptions::REWARD_TARGET_FINAL_Y + GameOptions::REWARD_TARGET_SHAKE_Y) * 0.5f;
constexpr float RING_CENTER_Y = (BALL_FLIGHT_Y - TARGET_REST_Y) / GameOptions::REWARD_TARGET_Y_SCALE;

// The ball's trigger only notices a target it overlaps at the end of a physics step, so the
// target's trigger is deep enough along the flight that the fastest ball (a full-charge strike's
// impulse on the ball's unit mass) cannot step over it: the ball overlaps it along its depth plus
// the ball's diameter of its path, which must be longer than one step of flight.
constexpr float BALL_MASS = 1.0f; ///< kilograms
constexpr float BALL_MAX_SPEED = GameOptions::PROP_FORCE_SCALE * GameOptions::FULL_CHARGE_ATTACK_POWER / BALL_MASS;
constexpr float TRIGGER_STEP_MARGIN = 0.2f; ///< world units of flight to spare
constexpr float TRIGGER_DEPTH = (BALL_MAX_SPEED * engine::Time::DEFAULT_FIXED_DELTA_TIME - 2.0f * REWARD_BALL_RADIUS +
                                 TRIGGER_STEP_MARGIN) /
                                GameOptions::REWARD_TARGET_FINAL_SCALE; ///< local units (the part is scaled)

// The fence stands in front of the stand (towards the cell) and pushes the hero back; the hero
// stops with its centre about a hero radius (0.5) behind the face. The face is near enough that
// the shortest blow of any skin (1.6 units ahead of the hero) reaches the ball from there, also
// when the hero comes at the ball along the widest target angle (35 degrees), and far enough that
// the hero, riding a step into the fence before it pushes back, stays off the pedestal.
constexpr float FENCE_FACE = 1.0f;  ///< world units from the stand's centre to the face the hero meets
constexpr float FENCE_DEPTH = 0.5f; ///< world units
constexpr float FENCE_WIDTH = 4.0f;

// One material per target value, shared by every copy of that value.
engine::Material& ValueMaterial(int value) {
    static std::array<std::unique_ptr<engine::Material>, REWARD_TARGET_VALUES> materials;
    auto& slot = materials[static_cast<std::size_t>(value - 1)];
    if (!slot) {
        // From blue (value 1) round to red (value 8).
        const float hue = 0.62f - 0.62f * static_cast<float>(value - 1) / static_cast<float>(REWARD_TARGET_VALUES - 1);
        slot = std::make_unique<engine::Material>(
            MakeMaterial("Toon", ("RewardTarget" + std::to_string(value)).c_str(), engine::Color::HSVToRGB(hue, 0.8f, 1.0f)));
    }
    return *slot;
}

engine::Material& WhiteMaterial() {
    static engine::Material material = MakeMaterial("Toon", "RewardWhite", engine::Color(0.96f, 0.96f, 0.96f));
    return material;
}

engine::Material& PostMaterial() {
    static engine::Material material = MakeMaterial("Toon", "RewardPost", engine::Color(0.45f, 0.45f, 0.5f));
    return material;
}

engine::Material& BallMaterial() {
    static engine::Material material = MakeMaterial("Toon", "RewardBall", engine::Color(1.0f, 0.35f, 0.55f));
    return material;
}

engine::Material& GlowMaterial() {
    static engine::Material material = MakeMaterial("Unlit", "RewardBallGlow", engine::Color(1.0f, 1.0f, 0.8f, 0.7f));
    return material;
}

engine::GameObject* MeshPart(const char* name, engine::Transform* parent, const engine::Mesh* mesh,
                             engine::Vector3 at, engine::Material* material) {
    engine::GameObject* part = engine::GameObject::Create(name, parent);
    part->transform->SetLocalPosition(at);
    part->AddComponent<engine::MeshRenderer>(mesh, material);
    return part;
}

} // namespace

engine::Template RewardTargetTemplate(int value) {
    if (value < 1 || value > REWARD_TARGET_VALUES) throw std::invalid_argument("reward target value out of 1..8");
    return {"RewardTarget" + std::to_string(value), [value](engine::GameObject& root) {
                // The breakable part: a ring facing the stand (its axis along z) on a post.
                engine::GameObject* target = engine::GameObject::Create("Target", root.transform);
                // The post runs from under the ring down past the ground.
                const float ringBottom = RING_CENTER_Y - RING_RADIUS - RING_TUBE;
                MeshPart("Post", target->transform, engine::MeshLibrary::Cylinder(0.08f, POST_HEIGHT),
                         {0.0f, ringBottom - POST_HEIGHT * 0.5f, 0.0f}, &PostMaterial());
                engine::GameObject* ring = MeshPart("Ring", target->transform,
                                                    engine::MeshLibrary::Torus(RING_RADIUS, RING_TUBE, 20, 8),
                                                    {0.0f, RING_CENTER_Y, 0.0f}, &ValueMaterial(value));
                ring->transform->SetLocalRotation(engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
                // Its value in studs along the top of the ring, so values read at a glance.
                for (int i = 0; i < value; ++i) {
                    const float angle = (static_cast<float>(i) - static_cast<float>(value - 1) * 0.5f) * 18.0f *
                                        engine::Mathf::Deg2Rad;
                    MeshPart("Stud", target->transform, engine::MeshLibrary::Sphere(STUD_RADIUS, 8, 6),
                             {engine::Mathf::Sin(angle) * (RING_RADIUS + RING_TUBE + STUD_RADIUS),
                              RING_CENTER_Y + engine::Mathf::Cos(angle) * (RING_RADIUS + RING_TUBE + STUD_RADIUS), 0.0f},
                             &WhiteMaterial());
                }
                auto* trigger = target->AddComponent<engine::BoxCollider>(
                    engine::Vector3(RING_RADIUS * 2.0f, RING_RADIUS * 2.0f, TRIGGER_DEPTH),
                    engine::Vector3(0.0f, RING_CENTER_Y, 0.0f));
                trigger->isTrigger = true;
                target->SetLayerRecursively(Layers::REWARD_TARGET);

                auto* component = root.AddComponent<RewardTarget>();
                component->target = target->transform;
                component->coinMultiplier = value;
            }};
}

std::vector<engine::Template> RewardTargetTemplates() {
    std::vector<engine::Template> templates;
    templates.reserve(REWARD_TARGET_VALUES);
    for (int value = 1; value <= REWARD_TARGET_VALUES; ++value) templates.push_back(RewardTargetTemplate(value));
    return templates;
}

engine::Template RewardBallStandTemplate() {
    return {"RewardBallStand", [](engine::GameObject& root) {
                auto* arena = root.AddComponent<engine::SphereCollider>(REWARD_ARENA_RADIUS);
                arena->isTrigger = true;

                MeshPart("Pedestal", root.transform, engine::MeshLibrary::Cylinder(PEDESTAL_RADIUS, PEDESTAL_HEIGHT, 16),
                         {0.0f, PEDESTAL_HEIGHT * 0.5f, 0.0f}, &WhiteMaterial());

                engine::GameObject* glow = engine::GameObject::Create("BallGlow", root.transform);
                glow->transform->SetLocalPosition({0.0f, PEDESTAL_HEIGHT + 0.02f, 0.0f});
                // Lying flat: the sprite's quad is in local xy, facing -z; tip it to face up.
                glow->transform->SetLocalRotation(engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
                auto* glowSprite = glow->AddComponent<engine::SpriteRenderer>(engine::SpriteShape::SoftCircle,
                                                                              engine::Vector2(2.0f, 2.0f));
                glowSprite->SetSharedMaterial(&GlowMaterial());

                auto* stand = root.AddComponent<RewardBallStand>();

                engine::GameObject* ball = engine::GameObject::Create("RewardBall", root.transform);
                ball->transform->SetLocalPosition({0.0f, stand->ballInitY, 0.0f});
                MeshPart("Mesh", ball->transform, engine::MeshLibrary::Sphere(REWARD_BALL_RADIUS, 16, 12),
                         engine::Vector3::Zero(), &BallMaterial());
                // Free of gravity, so it rests on the stand (its tweens carry it) until a strike
                // pushes it: an impulse on a kinematic body would move nothing.
                auto* body = ball->AddComponent<engine::Rigidbody>();
                body->mass = BALL_MASS;
                body->SetUseGravity(false);
                auto* ballTrigger = ball->AddComponent<engine::SphereCollider>(REWARD_BALL_RADIUS);
                ballTrigger->isTrigger = true;

                // The fence keeps the hero in front of the stand; its forward pushes back into the cell.
                engine::GameObject* fence = engine::GameObject::Create("PusherBlocker", root.transform);
                // Its face towards the cell at FENCE_FACE, its depth towards the stand.
                fence->transform->SetLocalPosition({0.0f, 0.0f, -(FENCE_FACE - FENCE_DEPTH * 0.5f)});
                fence->transform->SetLocalRotation(engine::Quaternion::LookRotation(engine::Vector3::Back(),
                                                                                    engine::Vector3::Up()));
                auto* fenceTrigger = fence->AddComponent<engine::BoxCollider>(engine::Vector3(FENCE_WIDTH, 4.0f, FENCE_DEPTH),
                                                                              engine::Vector3(0.0f, 1.5f, 0.0f));
                fenceTrigger->isTrigger = true;
                fence->SetLayer(Layers::OUTSIDE);

                stand->rewardBall = ball->AddComponent<RewardBall>();
                stand->ballGlow = glowSprite;
                stand->pusherBlocker = fence->AddComponent<MovementBlocker>();
            }};
}

} // namespace content
