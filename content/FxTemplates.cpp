#include "content/FxTemplates.h"

#include "content/Materials.h"
#include <iterator>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/FxPulse.h"
#include "presentation/SceneText.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color GOLD(1.0f, 0.82f, 0.22f);
const Color AMBER(1.0f, 0.6f, 0.1f); ///< deep enough to read on the pale ground cells
const Color PALE_GOLD(1.0f, 0.95f, 0.6f);
const Color UPGRADE_GLOW(0.55f, 1.0f, 0.7f);
const Color REVIVE_WHITE(0.9f, 1.0f, 1.0f);
const Color REVIVE_CYAN(0.45f, 0.95f, 1.0f);

/// Every glow shares one white material; each sprite's own colour tints it and fades.
engine::Material& GlowMaterial() {
    static engine::Material material = MakeMaterial("Unlit", "FxGlow", Color::White());
    return material;
}

struct PulseLook {
    engine::SpriteShape shape;
    Color color;
    float size;          ///< world units at full growth
    float startGrowth;   ///< share of size at the start
    float duration;      ///< seconds of game time
    float delay = 0.0f;  ///< seconds of game time
    float rise = 0.0f;   ///< world units climbed over the pulse
    bool flat = false;   ///< lies on the ground instead of facing the camera
};

engine::GameObject* Pulse(const char* name, engine::Transform* parent, Vector3 at, const PulseLook& look) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform->SetLocalPosition(at);
    // A sprite faces its local -z: tipped forward by 90 degrees it faces up, lying on the ground.
    if (look.flat) object->transform->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* sprite = object->AddComponent<engine::SpriteRenderer>(look.shape, Vector2(look.size, look.size), look.color);
    sprite->billboard = !look.flat;
    sprite->SetSharedMaterial(&GlowMaterial());
    auto* pulse = object->AddComponent<FxPulse>();
    pulse->size = Vector2(look.size, look.size);
    pulse->startGrowth = look.startGrowth;
    pulse->duration = look.duration;
    pulse->delay = look.delay;
    pulse->rise = look.rise;
    return object;
}

struct SparkLook {
    Color color;
    int count;             ///< particles of each burst
    float speed;           ///< world units per second
    float size;            ///< world units
    float lifetime;        ///< seconds of game time
    float gravity = 0.0f;  ///< times 9.81 units per second squared, downwards
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float coneAngle = 25.0f; ///< degrees
    float radius = 0.0f;     ///< world units the particles start out from the centre
    float rate = 0.0f;       ///< particles per second after the burst, through the cycle
    float cycle = 0.0f;      ///< seconds of game time of a cycle; 0: as long as a particle lives
    bool loop = false;       ///< burst again at every cycle
    float startDelay = 0.0f; ///< seconds of game time
};

/// Sparks stay where they were emitted, so an effect placed and left behind reads as a burst.
engine::ParticleSystem* Sparks(engine::GameObject& object, const SparkLook& look) {
    auto* sparks = object.AddComponent<engine::ParticleSystem>();
    const float cycle = look.cycle > 0.0f ? look.cycle : look.lifetime;
    sparks->main.loop = look.loop;
    sparks->main.duration = cycle;
    sparks->main.startDelay = look.startDelay;
    sparks->main.startLifetime = look.lifetime;
    sparks->main.startSpeed = look.speed;
    sparks->main.startSize = look.size;
    sparks->main.startColor = look.color;
    sparks->main.gravityModifier = look.gravity;
    // Room for every particle that can live at once: the bursts of the cycles a particle outlives
    // and what the rate adds in a life.
    const int bursts = look.loop ? static_cast<int>(engine::Mathf::Ceil(look.lifetime / cycle)) + 1 : 1;
    sparks->main.maxParticles = bursts * look.count + static_cast<int>(engine::Mathf::Ceil(look.rate * look.lifetime));
    // Every showing bursts afresh: a hidden system is over, and it plays again on waking.
    sparks->main.playOnAwake = true;
    sparks->main.simulationSpace = engine::ParticleSimulationSpace::World;
    sparks->emission.burstCount = look.count;
    sparks->emission.rateOverTime = look.rate;
    sparks->shape.shape = look.shape;
    sparks->shape.angle = look.coneAngle;
    sparks->shape.radius = look.radius;
    return sparks;
}

/// Sparks on a child of their own; turned, its spray points elsewhere than its siblings' (the
/// emission directions follow the same spiral in every system).
engine::GameObject* SparkChild(const char* name, engine::Transform* parent, Vector3 at, const SparkLook& look,
                               Vector3 turnDegrees = Vector3::Zero()) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform->SetLocalPosition(at);
    object->transform->SetLocalRotation(engine::Quaternion::Euler(turnDegrees));
    Sparks(*object, look);
    return object;
}

} // namespace

engine::Template CoinFxTemplate() {
    return {"CoinFlash", [](engine::GameObject& root) {
                Pulse("Flash", root.transform, {0.0f, 0.4f, 0.0f},
                      {.shape = engine::SpriteShape::SoftCircle, .color = GOLD, .size = 1.4f, .startGrowth = 0.3f,
                       .duration = 0.3f});
                Pulse("Ring", root.transform, {0.0f, 0.4f, 0.0f},
                      {.shape = engine::SpriteShape::Ring, .color = AMBER, .size = 1.8f, .startGrowth = 0.25f,
                       .duration = 0.4f});
                SparkChild("Sparks", root.transform, {0.0f, 0.4f, 0.0f},
                           {.color = GOLD, .count = 10, .speed = 3.0f, .size = 0.14f, .lifetime = 0.4f, .gravity = 0.4f});
            }};
}

engine::Template SceneTextTemplate() {
    return {"CoinUnitsText", [](engine::GameObject& root) {
                auto* text = root.AddComponent<engine::TextRenderer>();
                text->characterSize = 0.9f;
                text->color = Color(1.0f, 0.88f, 0.15f);
                text->outlineColor = Color(0.3f, 0.14f, 0.0f, 0.9f);
                // Room for "x" and a few digits, so showing a number never allocates.
                text->text.reserve(8);
                root.AddComponent<SceneText>();
            }};
}

engine::Template UpgradeFxTemplate() {
    return {"UpgradeFx", [](engine::GameObject& root) {
                Pulse("Ring", root.transform, {0.0f, 0.1f, 0.0f},
                      {.shape = engine::SpriteShape::Ring, .color = UPGRADE_GLOW, .size = 2.6f, .startGrowth = 0.6f,
                       .duration = 0.8f, .rise = 2.2f, .flat = true});
                Pulse("InnerRing", root.transform, {0.0f, 0.1f, 0.0f},
                      {.shape = engine::SpriteShape::Ring, .color = PALE_GOLD, .size = 1.9f, .startGrowth = 0.5f,
                       .duration = 0.7f, .delay = 0.15f, .rise = 1.8f, .flat = true});
                Pulse("Glow", root.transform, {0.0f, 1.0f, 0.0f},
                      {.shape = engine::SpriteShape::SoftCircle, .color = UPGRADE_GLOW, .size = 2.4f, .startGrowth = 0.4f,
                       .duration = 0.5f});
                // Streaming up from a circle round the hero for half a second.
                SparkChild("Sparks", root.transform, {0.0f, 0.1f, 0.0f},
                           {.color = PALE_GOLD, .count = 12, .speed = 4.0f, .size = 0.16f, .lifetime = 0.6f,
                            .shape = engine::ParticleShape::Cone, .coneAngle = 12.0f, .radius = 1.0f, .rate = 30.0f,
                            .cycle = 0.5f});
            }};
}

engine::Template ReviveFxTemplate() {
    return {"ReviveFx", [](engine::GameObject& root) {
                Pulse("Burst", root.transform, {0.0f, 0.8f, 0.0f},
                      {.shape = engine::SpriteShape::SoftCircle, .color = REVIVE_WHITE, .size = 3.2f, .startGrowth = 0.2f,
                       .duration = 0.5f});
                Pulse("Ring", root.transform, {0.0f, 0.1f, 0.0f},
                      {.shape = engine::SpriteShape::Ring, .color = REVIVE_CYAN, .size = 4.5f, .startGrowth = 0.15f,
                       .duration = 0.7f, .flat = true});
                SparkChild("Sparks", root.transform, {0.0f, 0.8f, 0.0f},
                           {.color = REVIVE_CYAN, .count = 28, .speed = 5.0f, .size = 0.18f, .lifetime = 0.55f,
                            .gravity = 0.2f});
            }};
}

engine::Template WinFxTemplate() {
    return {"WinFx", [](engine::GameObject& root) {
                struct Popper {
                    Vector3 at;
                    Color color;
                    float startDelay; ///< seconds of game time, so the bursts pop one after the other
                };
                const Popper poppers[] = {
                    {{-2.5f, 2.0f, 0.0f}, Color(1.0f, 0.3f, 0.35f), 0.0f},
                    {{2.5f, 2.0f, 0.0f}, Color(0.3f, 0.6f, 1.0f), 0.2f},
                    {{0.0f, 3.0f, 1.5f}, Color(1.0f, 0.85f, 0.2f), 0.4f},
                    {{-1.2f, 2.5f, -1.5f}, Color(0.35f, 0.9f, 0.45f), 0.6f},
                    {{1.2f, 2.5f, -1.5f}, Color(1.0f, 0.5f, 0.9f), 0.8f},
                };
                for (const Popper& popper : poppers)
                    SparkChild("Confetti", root.transform, popper.at,
                               {.color = popper.color, .count = 24, .speed = 6.0f, .size = 0.22f, .lifetime = 1.5f,
                                .gravity = 0.5f, .shape = engine::ParticleShape::Hemisphere, .cycle = 1.7f,
                                .loop = true, .startDelay = popper.startDelay});
            }};
}

engine::Template RewardTargetFxTemplate() {
    return {"RewardTargetBreak", [](engine::GameObject& root) {
                Pulse("Flash", root.transform, Vector3::Zero(),
                      {.shape = engine::SpriteShape::SoftCircle, .color = Color::White(), .size = 2.6f,
                       .startGrowth = 0.3f, .duration = 0.35f});
                // The targets run from blue (worth 1) round to red (worth 8), on white rings.
                const Color shards[] = {Color(0.3f, 0.55f, 1.0f), Color(0.3f, 1.0f, 0.5f), Color(1.0f, 0.85f, 0.2f),
                                        Color(1.0f, 0.3f, 0.25f), Color(0.96f, 0.96f, 0.96f)};
                float turn = 0.0f;
                for (const Color& color : shards) {
                    SparkChild("Shards", root.transform, Vector3::Zero(),
                               {.color = color, .count = 8, .speed = 5.5f, .size = 0.3f, .lifetime = 0.9f, .gravity = 1.0f},
                               {turn * 0.5f, turn, 0.0f});
                    turn += 360.0f / static_cast<float>(std::size(shards));
                }
            }};
}

} // namespace content
