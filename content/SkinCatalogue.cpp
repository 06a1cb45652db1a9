/*
 * Describes nine playable skins as plain tables of colours, shapes and attack numbers, and turns
 * them into SkinData whose models and attacks are templates. SkinCatalogue walks the tables once
 * and gives the builders copies of the numbers, so no game object exists until a template is
 * instantiated. Then the top and the rider are assembled from primitive meshes, while an attack
 * becomes a trigger volume with an Attack component, a particle burst and, for two skins, a
 * growing fire ring. Solid-coloured parts share one cache of materials, looked up by colour.
 */
#include "content/SkinCatalogue.h"

#include <memory>
#include <string>
#include <vector>

#include "actors/Attack.h"
#include "actors/BigFireRing.h"
#include "actors/ModelInfo.h"
#include "actors/ShowOnHitPulse.h"
#include "content/ProjectileTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "game/ExplosionFX.h"
#include "game/HapticLevel.h"
#include "game/HitStyle.h"
#include "game/Layers.h"

namespace content {
namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::MeshLibrary;
using engine::Vector3;

// The tables ------------------------------------------------------------------------------------

/// The shape of a spinning top; every skin's top is a different one.
enum class TopShape { Cone, Disc, Drill, Orb, Ring, Bell, Star, Crystal, Crown };
/// What a rider wears or holds on top of its body and head.
enum class RiderShape { Helmet, Headband, Horns, PointyHat, Bow, Cannon, Halo, Shield, Crown };

// BuildTop decides which part takes which colour. Some shapes use the body colour twice: Bell for
// its bottom, Star for its second bar and Crown for its tip.
struct TopTable {
    TopShape shape;
    Color body;
    Color accent;
};

// The accent colours the worn or held item, and some shapes add a piece in the body colour: the
// helmet's plume, the bowman's cap and the shield bearer's hood.
struct RiderTable {
    RiderShape shape;
    Color body;
    Color head;
    Color accent;
    // Has to be set by hand together with hasRangedAttack in one of the skin's two attacks, since
    // nothing here derives one from the other. Skins 5, 6 and 9 set both.
    bool shoots = false; ///< carries a shoot point for projectiles
};

/// The hit volume: a box in front of the hero, or a sphere (around it when centred at 0).
struct HitVolume {
    // Chooses which fields count: a sphere ignores size and a box ignores radius. The center
    // serves both, so a sphere that should surround the hero has to override it, or it sits 1.1
    // units ahead.
    bool sphere = false;
    // With the default center this box spans z from 1.1 - 0.8 = 0.3 to 1.9 ahead of the hero. The
    // shortest boxes, those of ArrowFan and Bomb, end at 0.9 + 0.7 = 1.6, which is the reach the
    // reward stand's FENCE_FACE is placed for; a shorter box could leave the reward ball out of
    // reach.
    Vector3 size{2.0f, 1.2f, 1.6f}; ///< box edges, world units
    float radius = 1.5f;             ///< sphere radius, world units
    Vector3 center{0.0f, 0.75f, 1.1f};
};

// Copied to the Attack as a block, and just when hasRangedAttack is set; otherwise these values
// are ignored and the Attack keeps its own defaults.
struct RangedTable {
    bool hasRangedAttack = false;
    // Each entry is the wait since the pulse before, so the times add up. ArrowFan's 0.05, 0.15,
    // 0.15 fires at 0.05, 0.20 and 0.35 s, inside its attackDuration of 0.45 s; with five spread
    // angles that makes 3 x 5 = 15 shots.
    std::vector<float> projectileTimings{};      ///< seconds of game time between ranged pulses
    std::vector<float> projectileSpreadAngles{}; ///< degrees of yaw; empty is one shot ahead
    float projectileDamage = 1.0f;
    float projectileMinSpeed = 7.0f; ///< world units per second
    float projectileMaxSpeed = 10.0f;
    // Together with the speed this sets how far a shot can fly if nothing stops or slows it. Bomb
    // covers 6 x 1.2 = 7.2 to 9 x 1.2 = 10.8 units, ArrowFan 8 x 1.5 = 12 to 12 x 1.5 = 18.
    float projectileLifetime = 2.5f; ///< seconds of game time
    // Used twice by AttackTemplate: it picks the exploding form of the shot's template and is also
    // copied to the Attack, so the look and the behaviour of a shot stay in step.
    bool projectileHasExplosion = false;
    ExplosionFX explosionFX = ExplosionFX::Barrel;
    float explosionStrength = 1.0f;
    float explosionSize = 4.0f; ///< world units
    Color shotColor = Color::White();
};

// Needs a sphere as the attack's hit volume, because the ring works by widening that collider; on
// a box the table is ignored. Both ring attacks keep chargeWait + releaseWait below
// attackDuration: 0.45 of 0.8 s for FireRing and 0.6 of 0.9 s for MeteorFall.
struct RingTable {
    bool hasRing = false;
    // MeteorFall raises this to 0.45 s so that it outlasts the dash, which ends at movementDelay
    // 0.02 + movementDuration 0.4 = 0.42 s.
    float chargeWait = 0.4f;  ///< seconds of game time
    float releaseWait = 0.2f; ///< seconds of game time
    // Equal to the radius of the attack's own sphere in both ring attacks (1.0 and 1.2), so the
    // volume does not jump when the ring takes it over. Change the two together.
    float startRadius = 1.0f; ///< world units
    // Also sets the scale of the flames, so the visible ring and the hit volume are tuned by one
    // number.
    float endRadius = 5.0f;   ///< world units
};

/// Every tunable of one attack, in the order of Attack's fields.
struct AttackTable {
    const char* name;
    HitStyle hitStyle = HitStyle::Slash;
    HitVolume volume{};
    float damage = 1.0f;
    // FireRing is the one attack that raises this, to 0.3; the others leave the range at 0 to 1.
    float minDamageScale = 0.0f;
    float maxDamageScale = 1.0f;
    float minPower = 0.4f;
    float maxPower = 10.0f;
    // Power is tuned per attack here, from 1 for a plain slash to 2 for GlacierSweep, while
    // minPower and maxPower keep their defaults in all the tables.
    float powerScale = 1.0f;
    // Each table sets both durations so that the move ends before the attack does: movementDelay +
    // movementDuration stays at least 0.03 s below attackDuration. QuickSlash, for example, has
    // 0.02 + 0.2 = 0.22 of 0.25 s. A new attack should set both as well, since the two defaults
    // are equal and leave no room for the delay.
    float attackDuration = 0.3f;   ///< seconds of game time
    float movementDuration = 0.3f; ///< seconds of game time
    float minMoveDistance = 3.0f;  ///< world units
    float maxMoveDistance = 5.0f;  ///< world units
    float movementDelay = 0.02f;   ///< seconds of game time
    Ease movementEase = Ease::OutSine;
    float animationSpeed = 1.0f;
    // The waits add up, as with the projectile timings. Whirlwind's 0.02 and four times 0.12 start
    // pulses at 0.02, 0.14, 0.26, 0.38 and 0.50 s.
    std::vector<float> attackTimings{};      ///< seconds of game time between hit pulses
    // Counted on its own clock beside attackTimings, so the two lists have to interleave.
    // Whirlwind pauses at 0.10, 0.22, 0.34, 0.46 and 0.58 s: the volume is on for 0.08 s, then off
    // for 0.04 s before the next pulse, and the last pause falls inside the 0.7 s attack.
    // DoubleSlash needs just one pause, at 0.10 s, between its pulses at 0.02 and 0.16 s.
    std::vector<float> attackPauseTimings{}; ///< seconds of game time between pauses
    // Set for Rush alone, whose dash of up to 11 units is the longest of all the attacks.
    bool canBeStoppedByEnemies = false;
    HapticLevel hapticLevel = HapticLevel::Light;
    // Colours the particle burst, and for a ring attack the flames and their sparks too. Shots
    // have their own shotColor.
    Color effectColor = Color::White();
    RangedTable ranged{};
    RingTable ring{};
};

// One skin as written down by hand. It holds plain values, so the table can be thrown away once
// the templates have copied what they need.
struct SkinTable {
    int skinId;
    const char* skinName;
    Color preview;
    TopTable top;
    RiderTable rider;
    // Lifts the rider so that it stands on its top, so it has to follow the height of the top's
    // shape. The flat Disc ends at 0.35 + 0.09 = 0.44 and has its rider at 0.45, while the tall
    // Drill needs 0.85.
    Vector3 heroOffset; ///< local position of the rider on the hero, world units
    AttackTable lightAttack;
    AttackTable heavyAttack;
    SkinUnlockType unlockType;
    int targetUnlockLevel;
};

// A quick single slash: the plain blow most light attacks share.
AttackTable QuickSlash(Color effect) {
    // Fields not named here keep AttackTable's defaults: the box in front of the hero, damage 1,
    // no shots and no ring. Five skins use this blow as it is and differ just in the colour, so a
    // change here reaches all of them.
    return {.name = "QuickSlash",
            .attackDuration = 0.25f,
            .movementDuration = 0.2f,
            .minMoveDistance = 3.0f,
            .maxMoveDistance = 4.0f,
            .animationSpeed = 1.3f,
            .effectColor = effect};
}

// The initializers name their fields, and C++ requires them in the order the structs declare them,
// so reordering a struct's fields breaks the tables at compile time. A field left out silently
// takes its default. The order of the entries is the order of the finished catalogue, with ids
// from 1 to 9 and unlock levels rising from 0 to 58.
std::vector<SkinTable> Tables() {
    std::vector<SkinTable> tables;

    // The starting skin, unlocked from the beginning, and the measure for the others. Its heavy
    // blow is the light one made larger: the box grows from 2 to 3.6 units wide and reaches 1.4 +
    // 1.1 = 2.5 units ahead in place of 1.9.
    tables.push_back({
        .skinId = 1,
        .skinName = "疾风",
        .preview = Color(0.95f, 0.35f, 0.25f),
        .top = {.shape = TopShape::Cone, .body = Color(0.95f, 0.35f, 0.25f), .accent = Color(0.98f, 0.85f, 0.3f)},
        .rider = {.shape = RiderShape::Helmet, .body = Color(0.25f, 0.45f, 0.9f), .head = Color(1.0f, 0.84f, 0.7f),
                  .accent = Color(0.75f, 0.78f, 0.82f)},
        .heroOffset = {0.0f, 0.7f, 0.0f},
        .lightAttack = QuickSlash(Color(1.0f, 1.0f, 0.8f)),
        .heavyAttack = {.name = "WideSlash",
                        .volume = {.size = {3.6f, 1.2f, 2.2f}, .center = {0.0f, 0.75f, 1.4f}},
                        .powerScale = 1.3f,
                        .attackDuration = 0.35f,
                        .movementDuration = 0.3f,
                        .minMoveDistance = 3.0f,
                        .maxMoveDistance = 6.0f,
                        .hapticLevel = HapticLevel::Medium,
                        .effectColor = Color(1.0f, 0.6f, 0.2f)},
        .unlockType = SkinUnlockType::UnlockByDefault,
        .targetUnlockLevel = 0,
    });

    // A spin: the volume around the hero pulses on and off, each pulse a fresh hit.
    tables.push_back({
        .skinId = 2,
        .skinName = "旋风",
        .preview = Color(0.2f, 0.75f, 0.7f),
        .top = {.shape = TopShape::Disc, .body = Color(0.2f, 0.75f, 0.7f), .accent = Color(0.95f, 0.95f, 0.95f)},
        .rider = {.shape = RiderShape::Headband, .body = Color(0.15f, 0.15f, 0.2f), .head = Color(0.95f, 0.8f, 0.65f),
                  .accent = Color(0.9f, 0.15f, 0.2f)},
        .heroOffset = {0.0f, 0.45f, 0.0f},
        .lightAttack = QuickSlash(Color(0.7f, 1.0f, 0.95f)),
        .heavyAttack = {.name = "Whirlwind",
                        .volume = {.sphere = true, .radius = 2.2f, .center = {0.0f, 0.75f, 0.0f}},
                        .damage = 0.6f,
                        .attackDuration = 0.7f,
                        .movementDuration = 0.6f,
                        .minMoveDistance = 2.0f,
                        .maxMoveDistance = 4.0f,
                        .movementEase = Ease::Linear,
                        .animationSpeed = 1.6f,
                        .attackTimings = {0.02f, 0.12f, 0.12f, 0.12f, 0.12f},
                        .attackPauseTimings = {0.1f, 0.12f, 0.12f, 0.12f, 0.12f},
                        .effectColor = Color(0.5f, 1.0f, 0.9f)},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 3,
    });

    // A long heavy dash: the volume rides in front the whole way, and enemies that hold can stop it.
    tables.push_back({
        .skinId = 3,
        .skinName = "猛冲",
        .preview = Color(0.98f, 0.8f, 0.15f),
        .top = {.shape = TopShape::Drill, .body = Color(0.98f, 0.8f, 0.15f), .accent = Color(0.35f, 0.25f, 0.2f)},
        .rider = {.shape = RiderShape::Horns, .body = Color(0.55f, 0.3f, 0.2f), .head = Color(0.85f, 0.65f, 0.5f),
                  .accent = Color(0.95f, 0.92f, 0.85f)},
        .heroOffset = {0.0f, 0.85f, 0.0f},
        .lightAttack = {.name = "Jab",
                        .hitStyle = HitStyle::Impact,
                        .volume = {.size = {1.4f, 1.2f, 2.2f}, .center = {0.0f, 0.75f, 1.3f}},
                        .attackDuration = 0.25f,
                        .movementDuration = 0.2f,
                        .minMoveDistance = 3.5f,
                        .maxMoveDistance = 4.5f,
                        .effectColor = Color(1.0f, 0.9f, 0.5f)},
        .heavyAttack = {.name = "Rush",
                        .hitStyle = HitStyle::Impact,
                        .volume = {.size = {2.2f, 1.4f, 2.0f}, .center = {0.0f, 0.75f, 0.9f}},
                        .powerScale = 1.5f,
                        .attackDuration = 0.6f,
                        .movementDuration = 0.55f,
                        .minMoveDistance = 5.0f,
                        .maxMoveDistance = 11.0f,
                        .movementEase = Ease::OutCubic,
                        .animationSpeed = 0.8f,
                        .canBeStoppedByEnemies = true,
                        .hapticLevel = HapticLevel::Heavy,
                        .effectColor = Color(1.0f, 0.7f, 0.1f)},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 7,
    });

    // A wide blast: the hero plants itself and a ring of fire grows to five units around it.
    tables.push_back({
        .skinId = 4,
        .skinName = "烈焰",
        .preview = Color(0.9f, 0.2f, 0.1f),
        .top = {.shape = TopShape::Orb, .body = Color(0.85f, 0.15f, 0.1f), .accent = Color(1.0f, 0.6f, 0.1f)},
        .rider = {.shape = RiderShape::PointyHat, .body = Color(0.5f, 0.2f, 0.6f), .head = Color(1.0f, 0.86f, 0.75f),
                  .accent = Color(0.3f, 0.1f, 0.45f)},
        .heroOffset = {0.0f, 0.8f, 0.0f},
        .lightAttack = QuickSlash(Color(1.0f, 0.5f, 0.2f)),
        .heavyAttack = {.name = "FireRing",
                        .hitStyle = HitStyle::Impact,
                        .volume = {.sphere = true, .radius = 1.0f, .center = {0.0f, 0.75f, 0.0f}},
                        .minDamageScale = 0.3f,
                        .powerScale = 1.4f,
                        .attackDuration = 0.8f,
                        .movementDuration = 0.2f,
                        .minMoveDistance = 0.5f,
                        .maxMoveDistance = 1.5f,
                        .animationSpeed = 0.7f,
                        .hapticLevel = HapticLevel::Heavy,
                        .effectColor = Color(1.0f, 0.35f, 0.05f),
                        .ring = {.hasRing = true, .chargeWait = 0.3f, .releaseWait = 0.15f, .startRadius = 1.0f,
                                 .endRadius = 5.5f}},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 12,
    });

    // A fan of shots: three ranged pulses, five shots each.
    tables.push_back({
        .skinId = 5,
        .skinName = "散射",
        .preview = Color(0.35f, 0.8f, 0.3f),
        .top = {.shape = TopShape::Ring, .body = Color(0.35f, 0.8f, 0.3f), .accent = Color(0.95f, 0.9f, 0.4f)},
        .rider = {.shape = RiderShape::Bow, .body = Color(0.2f, 0.5f, 0.25f), .head = Color(0.95f, 0.8f, 0.6f),
                  .accent = Color(0.6f, 0.4f, 0.2f), .shoots = true},
        .heroOffset = {0.0f, 0.6f, 0.0f},
        .lightAttack = QuickSlash(Color(0.8f, 1.0f, 0.6f)),
        .heavyAttack = {.name = "ArrowFan",
                        .volume = {.size = {1.6f, 1.2f, 1.4f}, .center = {0.0f, 0.75f, 0.9f}},
                        .attackDuration = 0.45f,
                        .movementDuration = 0.25f,
                        .minMoveDistance = 1.0f,
                        .maxMoveDistance = 2.0f,
                        .effectColor = Color(0.6f, 1.0f, 0.4f),
                        .ranged = {.hasRangedAttack = true,
                                   .projectileTimings = {0.05f, 0.15f, 0.15f},
                                   .projectileSpreadAngles = {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f},
                                   .projectileDamage = 0.6f,
                                   .projectileMinSpeed = 8.0f,
                                   .projectileMaxSpeed = 12.0f,
                                   .projectileLifetime = 1.5f,
                                   .shotColor = Color(0.7f, 1.0f, 0.4f)}},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 18,
    });

    // An exploding shot: one slow, heavy ball that bursts where it ends.
    tables.push_back({
        .skinId = 6,
        .skinName = "爆弹",
        .preview = Color(0.55f, 0.3f, 0.8f),
        .top = {.shape = TopShape::Bell, .body = Color(0.55f, 0.3f, 0.8f), .accent = Color(0.2f, 0.2f, 0.25f)},
        .rider = {.shape = RiderShape::Cannon, .body = Color(0.9f, 0.5f, 0.15f), .head = Color(1.0f, 0.85f, 0.7f),
                  .accent = Color(0.25f, 0.25f, 0.3f), .shoots = true},
        .heroOffset = {0.0f, 0.75f, 0.0f},
        .lightAttack = QuickSlash(Color(1.0f, 0.8f, 0.5f)),
        .heavyAttack = {.name = "Bomb",
                        .hitStyle = HitStyle::Impact,
                        .volume = {.size = {1.6f, 1.2f, 1.4f}, .center = {0.0f, 0.75f, 0.9f}},
                        .attackDuration = 0.4f,
                        .movementDuration = 0.2f,
                        .minMoveDistance = 0.5f,
                        .maxMoveDistance = 1.0f,
                        .hapticLevel = HapticLevel::Medium,
                        .effectColor = Color(1.0f, 0.5f, 0.1f),
                        .ranged = {.hasRangedAttack = true,
                                   .projectileTimings = {0.1f},
                                   .projectileDamage = 1.5f,
                                   .projectileMinSpeed = 6.0f,
                                   .projectileMaxSpeed = 9.0f,
                                   .projectileLifetime = 1.2f,
                                   .projectileHasExplosion = true,
                                   .explosionFX = ExplosionFX::BigFireball,
                                   .explosionStrength = 1.5f,
                                   .explosionSize = 5.0f,
                                   .shotColor = Color(0.2f, 0.2f, 0.25f)}},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 26,
    });

    // Thunder: a double slash, and a long dash that strikes four times on the way.
    tables.push_back({
        .skinId = 7,
        .skinName = "雷霆",
        .preview = Color(0.25f, 0.45f, 1.0f),
        .top = {.shape = TopShape::Star, .body = Color(0.25f, 0.45f, 1.0f), .accent = Color(1.0f, 0.95f, 0.3f)},
        .rider = {.shape = RiderShape::Crown, .body = Color(0.95f, 0.95f, 1.0f), .head = Color(0.95f, 0.82f, 0.7f),
                  .accent = Color(1.0f, 0.85f, 0.2f)},
        .heroOffset = {0.0f, 0.7f, 0.0f},
        .lightAttack = {.name = "DoubleSlash",
                        .attackDuration = 0.3f,
                        .movementDuration = 0.25f,
                        .animationSpeed = 1.5f,
                        .attackTimings = {0.02f, 0.14f},
                        .attackPauseTimings = {0.1f},
                        .effectColor = Color(0.8f, 0.9f, 1.0f)},
        .heavyAttack = {.name = "ThunderDash",
                        .volume = {.sphere = true, .radius = 1.6f, .center = {0.0f, 0.75f, 0.4f}},
                        .damage = 0.7f,
                        .attackDuration = 0.55f,
                        .movementDuration = 0.45f,
                        .minMoveDistance = 4.0f,
                        .maxMoveDistance = 8.0f,
                        .movementEase = Ease::InOutQuad,
                        .attackTimings = {0.02f, 0.1f, 0.1f, 0.1f},
                        .hapticLevel = HapticLevel::Medium,
                        .effectColor = Color(0.5f, 0.7f, 1.0f)},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 35,
    });

    // Frost: slow, wide sweeps that push very hard.
    tables.push_back({
        .skinId = 8,
        .skinName = "冰霜",
        .preview = Color(0.6f, 0.9f, 1.0f),
        .top = {.shape = TopShape::Crystal, .body = Color(0.6f, 0.9f, 1.0f), .accent = Color(1.0f, 1.0f, 1.0f)},
        .rider = {.shape = RiderShape::Shield, .body = Color(0.3f, 0.55f, 0.8f), .head = Color(0.92f, 0.85f, 0.8f),
                  .accent = Color(0.85f, 0.95f, 1.0f)},
        .heroOffset = {0.0f, 0.8f, 0.0f},
        .lightAttack = {.name = "Sweep",
                        .volume = {.size = {4.0f, 1.2f, 1.6f}, .center = {0.0f, 0.75f, 1.1f}},
                        .powerScale = 1.3f,
                        .attackDuration = 0.4f,
                        .movementDuration = 0.35f,
                        .minMoveDistance = 2.0f,
                        .maxMoveDistance = 3.0f,
                        .movementEase = Ease::InOutSine,
                        .animationSpeed = 0.8f,
                        .effectColor = Color(0.8f, 0.95f, 1.0f)},
        .heavyAttack = {.name = "GlacierSweep",
                        .volume = {.size = {5.5f, 1.4f, 2.4f}, .center = {0.0f, 0.75f, 1.4f}},
                        .powerScale = 2.0f,
                        .attackDuration = 0.5f,
                        .movementDuration = 0.45f,
                        .minMoveDistance = 2.5f,
                        .maxMoveDistance = 5.0f,
                        .movementEase = Ease::InOutSine,
                        .animationSpeed = 0.6f,
                        .hapticLevel = HapticLevel::Heavy,
                        .effectColor = Color(0.6f, 0.9f, 1.0f)},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 46,
    });

    // Meteor: a fan of three shots on the light blow, a fire ring at the end of a long dash.
    tables.push_back({
        .skinId = 9,
        .skinName = "星陨",
        .preview = Color(1.0f, 0.75f, 0.2f),
        .top = {.shape = TopShape::Crown, .body = Color(1.0f, 0.75f, 0.2f), .accent = Color(0.6f, 0.2f, 0.7f)},
        .rider = {.shape = RiderShape::Halo, .body = Color(0.15f, 0.15f, 0.35f), .head = Color(1.0f, 0.88f, 0.78f),
                  .accent = Color(1.0f, 0.95f, 0.5f), .shoots = true},
        .heroOffset = {0.0f, 0.75f, 0.0f},
        .lightAttack = {.name = "StarShots",
                        .attackDuration = 0.3f,
                        .movementDuration = 0.25f,
                        .effectColor = Color(1.0f, 0.95f, 0.6f),
                        .ranged = {.hasRangedAttack = true,
                                   .projectileTimings = {0.05f},
                                   .projectileSpreadAngles = {-20.0f, 0.0f, 20.0f},
                                   .projectileDamage = 0.5f,
                                   .projectileLifetime = 1.2f,
                                   .shotColor = Color(1.0f, 0.95f, 0.5f)}},
        .heavyAttack = {.name = "MeteorFall",
                        .hitStyle = HitStyle::Impact,
                        .volume = {.sphere = true, .radius = 1.2f, .center = {0.0f, 0.75f, 0.0f}},
                        .powerScale = 1.6f,
                        .attackDuration = 0.9f,
                        .movementDuration = 0.4f,
                        .minMoveDistance = 4.0f,
                        .maxMoveDistance = 7.0f,
                        .movementEase = Ease::OutQuad,
                        .hapticLevel = HapticLevel::Heavy,
                        .effectColor = Color(1.0f, 0.6f, 0.2f),
                        .ring = {.hasRing = true, .chargeWait = 0.45f, .releaseWait = 0.15f, .startRadius = 1.2f,
                                 .endRadius = 4.5f}},
        .unlockType = SkinUnlockType::UnlockByLevelComplete,
        .targetUnlockLevel = 58,
    });

    return tables;
}

// Building the models ----------------------------------------------------------------------------

/// One shared material per colour: models of the same colour draw with the same material, and
/// every material lives for the rest of the run, as long as any renderer may point at it.
engine::Material* SolidMaterial(Color color) {
    // Holds pointers to the materials and not the materials themselves, so growing the vector does
    // not move them and the addresses already given to renderers stay valid.
    static std::vector<std::unique_ptr<engine::Material>> s_materials;
    // A plain search is enough for the few dozen colours of the tables. Since the material is
    // found by its current colour, recolouring a returned one would change all the parts that
    // share it and make the next request for the old colour create another.
    for (const auto& material : s_materials)
        if (material->MainColor() == color) return material.get();
    auto material = std::make_unique<engine::Material>("Toon", "Skin");
    material->SetMainColor(color);
    s_materials.push_back(std::move(material));
    // The local pointer is empty after the move, so the address has to come from the vector.
    return s_materials.back().get();
}

// Adds one coloured primitive as a child of the model's root. Position and angles are local to
// that root, so the model can be placed, turned or scaled as a whole.
GameObject* Part(GameObject& parent, const char* name, const engine::Mesh* mesh, Color color, Vector3 position,
                 Vector3 eulerDegrees = {}) {
    GameObject* part = GameObject::Create(name, parent.transform);
    part->transform->SetLocalPosition(position);
    part->transform->SetLocalEulerAngles(eulerDegrees);
    part->AddComponent<engine::MeshRenderer>(mesh, SolidMaterial(color));
    return part;
}

// A top stands on its tip at y = 0 and reaches about 0.8 up. Its first renderer is the body, the
// one the hero tints.
void BuildTop(GameObject& root, const TopTable& top) {
    // In each case the part named Body has to be made first, because the hero finds the renderer
    // to tint by order. There is no default case: a shape added to the enum without a case here
    // would give a top with no renderer at all.
    switch (top.shape) {
    case TopShape::Cone:
        // Cones point up as made, so half a turn about x puts the apex down as the tip of the top.
        // The other cases turn their tips the same way.
        Part(root, "Body", MeshLibrary::Cone(0.55f, 0.6f, 10), top.body, {0.0f, 0.4f, 0.0f}, {180.0f, 0.0f, 0.0f});
        Part(root, "Cap", MeshLibrary::Cylinder(0.2f, 0.15f, 8), top.accent, {0.0f, 0.78f, 0.0f});
        break;
    case TopShape::Disc:
        Part(root, "Body", MeshLibrary::Cylinder(0.65f, 0.18f, 14), top.body, {0.0f, 0.35f, 0.0f});
        Part(root, "Tip", MeshLibrary::Cone(0.2f, 0.3f, 8), top.accent, {0.0f, 0.15f, 0.0f}, {180.0f, 0.0f, 0.0f});
        break;
    case TopShape::Drill:
        Part(root, "Body", MeshLibrary::Cone(0.4f, 0.9f, 6), top.body, {0.0f, 0.45f, 0.0f}, {180.0f, 0.0f, 0.0f});
        Part(root, "Collar", MeshLibrary::Torus(0.4f, 0.08f, 12, 6), top.accent, {0.0f, 0.85f, 0.0f});
        break;
    case TopShape::Orb:
        Part(root, "Body", MeshLibrary::Sphere(0.45f, 10, 6), top.body, {0.0f, 0.45f, 0.0f});
        // A torus lies flat as made, so it runs round the orb's equator. Its ring radius is a
        // little larger than the ball's, 0.47 against 0.45, so the band stands out from the
        // surface.
        Part(root, "Band", MeshLibrary::Torus(0.47f, 0.07f, 14, 6), top.accent, {0.0f, 0.45f, 0.0f});
        break;
    case TopShape::Ring:
        Part(root, "Body", MeshLibrary::Torus(0.5f, 0.15f, 16, 6), top.body, {0.0f, 0.4f, 0.0f});
        // The hub does not touch the ring: it ends at 0.22 from the axis, while the tube begins at
        // 0.5 - 0.15 = 0.35.
        Part(root, "Hub", MeshLibrary::Sphere(0.22f, 8, 5), top.accent, {0.0f, 0.4f, 0.0f});
        Part(root, "Tip", MeshLibrary::Cone(0.12f, 0.25f, 6), top.accent, {0.0f, 0.12f, 0.0f}, {180.0f, 0.0f, 0.0f});
        break;
    case TopShape::Bell:
        Part(root, "Body", MeshLibrary::Cylinder(0.45f, 0.4f, 12), top.body, {0.0f, 0.5f, 0.0f});
        Part(root, "Bottom", MeshLibrary::Sphere(0.45f, 12, 6), top.body, {0.0f, 0.3f, 0.0f});
        Part(root, "Knob", MeshLibrary::Sphere(0.15f, 8, 4), top.accent, {0.0f, 0.8f, 0.0f});
        break;
    case TopShape::Star:
        // Two equal bars crossed at right angles at one height give the star its four arms.
        Part(root, "Body", MeshLibrary::Box({1.0f, 0.2f, 0.3f}), top.body, {0.0f, 0.45f, 0.0f});
        Part(root, "Cross", MeshLibrary::Box({0.3f, 0.2f, 1.0f}), top.body, {0.0f, 0.45f, 0.0f});
        Part(root, "Gem", MeshLibrary::Sphere(0.2f, 8, 4), top.accent, {0.0f, 0.6f, 0.0f});
        Part(root, "Tip", MeshLibrary::Cone(0.15f, 0.35f, 6), top.accent, {0.0f, 0.17f, 0.0f}, {180.0f, 0.0f, 0.0f});
        break;
    case TopShape::Crystal:
        // A cone point down and another point up above it, with the same radius and the same five
        // sides, read together as one cut gem.
        Part(root, "Body", MeshLibrary::Cone(0.45f, 0.5f, 5), top.body, {0.0f, 0.25f, 0.0f}, {180.0f, 0.0f, 0.0f});
        Part(root, "Upper", MeshLibrary::Cone(0.45f, 0.4f, 5), top.accent, {0.0f, 0.7f, 0.0f});
        break;
    case TopShape::Crown:
        Part(root, "Body", MeshLibrary::Cylinder(0.5f, 0.25f, 8), top.body, {0.0f, 0.45f, 0.0f});
        for (int i = 0; i < 5; ++i) {
            // Five spikes share the circle evenly, 360 / 5 = 72 degrees apart. The turn about y
            // keeps the height of 0.7 and moves the spike round a circle of 0.38: spike 0 stands
            // at z = 0.38, and spike 1 at x = 0.36, z = 0.12.
            const Vector3 spike = engine::Quaternion::Euler(0.0f, 72.0f * static_cast<float>(i), 0.0f) *
                                  Vector3(0.0f, 0.7f, 0.38f);
            Part(root, "Spike", MeshLibrary::Cone(0.1f, 0.25f, 5), top.accent, spike);
        }
        Part(root, "Tip", MeshLibrary::Cone(0.2f, 0.35f, 8), top.body, {0.0f, 0.17f, 0.0f}, {180.0f, 0.0f, 0.0f});
        break;
    }
}

// A rider stands at the skin's offset above the top: a body, a head and what it wears or holds.
void BuildRider(GameObject& root, const RiderTable& rider) {
    // Body and head are common to all riders and are built before the switch, so a shape without a
    // case would still give a complete, bare rider. The rider's origin is at its feet, which is
    // why heroOffset can be read as the height it stands at.
    Part(root, "Body", MeshLibrary::Capsule(0.28f, 0.8f, 10, 3), rider.body, {0.0f, 0.4f, 0.0f});
    Part(root, "Head", MeshLibrary::Sphere(0.24f, 10, 6), rider.head, {0.0f, 1.0f, 0.0f});
    switch (rider.shape) {
    case RiderShape::Helmet:
        // Larger than the head (0.27 against 0.24), but raised by 0.08 and set back by 0.03, so it
        // covers the crown and the back while the lower face still shows in front.
        Part(root, "Helmet", MeshLibrary::Sphere(0.27f, 10, 6), rider.accent, {0.0f, 1.08f, -0.03f});
        Part(root, "Plume", MeshLibrary::Box({0.06f, 0.2f, 0.35f}), rider.body, {0.0f, 1.35f, -0.05f});
        break;
    case RiderShape::Headband:
        Part(root, "Band", MeshLibrary::Torus(0.25f, 0.04f, 12, 4), rider.accent, {0.0f, 1.05f, 0.0f});
        // Trails behind the head: it runs from z = -0.175, inside the band, back to -0.525, so no
        // gap shows between the two.
        Part(root, "Tail", MeshLibrary::Box({0.06f, 0.05f, 0.35f}), rider.accent, {0.0f, 1.05f, -0.35f});
        break;
    case RiderShape::Horns:
        // The opposite signs of the two tilts lean the horns outwards; with equal signs both would
        // lean to the same side.
        Part(root, "LeftHorn", MeshLibrary::Cone(0.07f, 0.3f, 6), rider.accent, {-0.2f, 1.25f, 0.0f}, {0.0f, 0.0f, 30.0f});
        Part(root, "RightHorn", MeshLibrary::Cone(0.07f, 0.3f, 6), rider.accent, {0.2f, 1.25f, 0.0f}, {0.0f, 0.0f, -30.0f});
        break;
    case RiderShape::PointyHat:
        Part(root, "Brim", MeshLibrary::Cylinder(0.4f, 0.04f, 12), rider.accent, {0.0f, 1.18f, 0.0f});
        Part(root, "Hat", MeshLibrary::Cone(0.25f, 0.55f, 10), rider.accent, {0.0f, 1.45f, 0.0f});
        break;
    case RiderShape::Bow:
        // A quarter turn about z stands the flat torus upright in the plane of the hero's forward
        // direction, held at the right side.
        Part(root, "Bow", MeshLibrary::Torus(0.35f, 0.03f, 12, 4), rider.accent, {0.3f, 0.6f, 0.2f}, {0.0f, 0.0f, 90.0f});
        Part(root, "Cap", MeshLibrary::Cone(0.22f, 0.3f, 8), rider.body, {0.0f, 1.3f, 0.0f});
        break;
    case RiderShape::Cannon:
        // A cylinder stands along y as made, so a quarter turn about x lays it along z, pointing
        // ahead. Its muzzle ends up at z = 0.25 + 0.35 = 0.6.
        Part(root, "Barrel", MeshLibrary::Cylinder(0.15f, 0.7f, 10), rider.accent, {0.3f, 0.65f, 0.25f},
             {90.0f, 0.0f, 0.0f});
        Part(root, "Goggles", MeshLibrary::Box({0.4f, 0.08f, 0.1f}), rider.accent, {0.0f, 1.05f, 0.2f});
        break;
    case RiderShape::Halo:
        Part(root, "Halo", MeshLibrary::Torus(0.25f, 0.04f, 14, 4), rider.accent, {0.0f, 1.45f, 0.0f});
        break;
    case RiderShape::Shield:
        Part(root, "Shield", MeshLibrary::Box({0.5f, 0.6f, 0.08f}), rider.accent, {-0.35f, 0.55f, 0.2f},
             {0.0f, -30.0f, 0.0f});
        // Set further back than the helmet, 0.04 against 0.03, and also a little lower, so more of
        // the face stays open.
        Part(root, "Hood", MeshLibrary::Sphere(0.27f, 10, 6), rider.body, {0.0f, 1.06f, -0.04f});
        break;
    case RiderShape::Crown:
        Part(root, "Crown", MeshLibrary::Cylinder(0.2f, 0.15f, 6), rider.accent, {0.0f, 1.27f, 0.0f});
        break;
    }
}

engine::Template TopTemplate(const SkinTable& skin) {
    // The lambda runs long after the caller's tables are gone, so it must hold a copy. Taking out
    // just the top first keeps the rest of the skin, with its attack tables, out of each template.
    const TopTable top = skin.top;
    return {std::string("Top") + std::to_string(skin.skinId), [top](GameObject& root) { BuildTop(root, top); }};
}

engine::Template RiderTemplate(const SkinTable& skin) {
    const RiderTable rider = skin.rider;
    return {std::string("Rider") + std::to_string(skin.skinId), [rider](GameObject& root) {
                BuildRider(root, rider);
                root.AddComponent<engine::Animator>();
                // Collects what other code needs from the finished model, so that it does not have
                // to search for parts by name.
                auto* info = root.AddComponent<ModelInfo>();
                if (rider.shoots) {
                    GameObject* shootPoint = GameObject::Create("ShootPoint", root.transform);
                    // In the middle of the body and not on the weapon, which is held 0.3 to the
                    // side, so shots leave along the hero's own line. The z of 0.6 is level with
                    // the cannon's muzzle and just ahead of the bow.
                    shootPoint->transform->SetLocalPosition({0.0f, 0.6f, 0.6f});
                    info->shootPoint = shootPoint->transform;
                }
                // Has to come after BuildRider, because the list takes in just the renderers that
                // exist by now.
                root.GetComponentsInChildren(info->renderers, true);
            }};
}

// A single puff at the centre of the hit volume. With no steady rate, all the particles come from
// one burst: 24 for a sphere, which throws them in all directions, and 12 for the half sphere of a
// box.
engine::ParticleSystem* BlowEffect(GameObject& root, const AttackTable& table) {
    GameObject* object = GameObject::Create("BlowFx", root.transform);
    object->transform->SetLocalPosition(table.volume.center);
    auto* effect = object->AddComponent<engine::ParticleSystem>();
    effect->main.loop = false;
    effect->main.duration = table.attackDuration;
    // At speed 4 a particle travels about 4 x 0.3 = 1.2 units before it goes out, which keeps the
    // puff close to the blow.
    effect->main.startLifetime = 0.3f;
    effect->main.startSpeed = 4.0f;
    effect->main.startColor = table.effectColor;
    // In world space the particles stay where the blow began while the hero dashes on; in local
    // space they would be dragged along with it.
    effect->main.simulationSpace = engine::ParticleSimulationSpace::World;
    effect->emission.rateOverTime = 0.0f;
    effect->emission.burstCount = table.volume.sphere ? 24 : 12;
    effect->shape.shape = table.volume.sphere ? engine::ParticleShape::Sphere : engine::ParticleShape::Hemisphere;
    return effect;
}

// The growing ring: a child that, shown at every blow, widens the attack's own sphere.
void AddFireRing(GameObject& root, Attack& attack, engine::SphereCollider& volume, const AttackTable& table) {
    GameObject* ringObject = GameObject::Create("FireRing", root.transform);
    auto* ring = ringObject->AddComponent<BigFireRing>();
    // The ring changes the very collider that the Attack hits with, not a copy, so the reach of
    // the blow grows with it. Both sit under the same root, which keeps the reference valid.
    ring->sphereCollider = &volume;
    ring->chargeWait = table.ring.chargeWait;
    ring->releaseWait = table.ring.releaseWait;
    ring->startRadius = table.ring.startRadius;
    ring->endRadius = table.ring.endRadius;

    GameObject* flames = GameObject::Create("Flames", ringObject->transform);
    flames->transform->SetLocalPosition({0.0f, 0.1f, 0.0f});
    flames->AddComponent<engine::MeshRenderer>(MeshLibrary::Torus(BigFireRing::RING_FX_DEFAULT_RADIUS, 0.2f, 24, 6),
                                               SolidMaterial(table.effectColor));
    auto* sparks = flames->AddComponent<engine::ParticleSystem>();
    sparks->main.playOnAwake = true;
    sparks->main.startColor = table.effectColor;
    sparks->shape.radius = BigFireRing::RING_FX_DEFAULT_RADIUS;
    sparks->shape.shape = engine::ParticleShape::Hemisphere;
    ring->fxObj = flames;
    ring->sizeParticleSystems = {sparks};
    // The torus is made at the default radius, and this scale brings it to endRadius. It scales
    // evenly, so the tube grows thicker along with the ring.
    flames->transform->SetLocalScale(Vector3::One() * (table.ring.endRadius / BigFireRing::RING_FX_DEFAULT_RADIUS));

    // Sits on the attack's root and not on the ring it shows, so that it keeps running while the
    // ring is hidden.
    auto* show = root.AddComponent<ShowOnHitPulse>();
    show->attack = &attack;
    show->target = ringObject;
}

// Builds a hit volume and the Attack that uses it. The table is captured by value, and its name
// points to a string literal, so both outlive the catalogue's temporary tables.
engine::Template AttackTemplate(const AttackTable& table) {
    return {table.name, [table](GameObject& root) {
                engine::Collider* volume;
                // Stays null for a box, which is how the ring step below knows that there is no
                // sphere to widen.
                engine::SphereCollider* sphere = nullptr;
                if (table.volume.sphere) {
                    sphere = root.AddComponent<engine::SphereCollider>(table.volume.radius, table.volume.center);
                    volume = sphere;
                } else {
                    volume = root.AddComponent<engine::BoxCollider>(table.volume.size, table.volume.center);
                }
                // As a trigger the volume reports what it overlaps without pushing it; a solid one
                // would shove enemies and the hero about.
                volume->isTrigger = true;

                auto* attack = root.AddComponent<Attack>();
                attack->attackSource = AttackSource::Player;
                attack->hitStyle = table.hitStyle;
                attack->damage = table.damage;
                attack->minDamageScale = table.minDamageScale;
                attack->maxDamageScale = table.maxDamageScale;
                attack->minPower = table.minPower;
                attack->maxPower = table.maxPower;
                attack->powerScale = table.powerScale;
                attack->attackDuration = table.attackDuration;
                attack->movementDuration = table.movementDuration;
                attack->minMoveDistance = table.minMoveDistance;
                attack->maxMoveDistance = table.maxMoveDistance;
                attack->movementDelay = table.movementDelay;
                attack->movementEase = table.movementEase;
                attack->animationSpeed = table.animationSpeed;
                attack->attackTimings = table.attackTimings;
                attack->attackPauseTimings = table.attackPauseTimings;
                attack->canBeStoppedByEnemies = table.canBeStoppedByEnemies;
                attack->hapticLevel = table.hapticLevel;

                const RangedTable& ranged = table.ranged;
                attack->hasRangedAttack = ranged.hasRangedAttack;
                // Skipping the block for a melee attack also avoids making a shot template it
                // would not use.
                if (ranged.hasRangedAttack) {
                    attack->projectileTimings = ranged.projectileTimings;
                    attack->projectileSpreadAngles = ranged.projectileSpreadAngles;
                    attack->projectileTemplate = HeroProjectileTemplate(ranged.shotColor, ranged.projectileHasExplosion);
                    attack->projectileDamage = ranged.projectileDamage;
                    attack->projectileMinSpeed = ranged.projectileMinSpeed;
                    attack->projectileMaxSpeed = ranged.projectileMaxSpeed;
                    attack->projectileLifetime = ranged.projectileLifetime;
                    attack->projectileHasExplosion = ranged.projectileHasExplosion;
                    attack->explosionFX = ranged.explosionFX;
                    attack->explosionStrength = ranged.explosionStrength;
                    attack->explosionSize = ranged.explosionSize;
                }

                attack->particleSystems = {BlowEffect(root, table)};
                // Has to follow the creation of the Attack, which the ring's helper refers to. The
                // test for a sphere guards the dereference: a box table with hasRing set gets its
                // plain blow and no ring.
                if (table.ring.hasRing && sphere) AddFireRing(root, *attack, *sphere, table);

                // Comes last so that the children made above, the burst and the ring with its
                // flames, get the layer too; an object added after this line would keep its own.
                root.SetLayerRecursively(Layers::PLAYER_ATTACK);
            }};
}

} // namespace

// Builds a new list on each call, in the order of the tables. The templates inside are independent
// of the tables, which are destroyed when the loop ends.
std::vector<SkinData> SkinCatalogue() {
    std::vector<SkinData> skins;
    for (const SkinTable& table : Tables()) {
        SkinData skin;
        skin.skinId = table.skinId;
        skin.skinName = table.skinName;
        skin.preview = table.preview;
        skin.gyroTemplate = TopTemplate(table);
        skin.heroTemplate = RiderTemplate(table);
        skin.heroOffset = table.heroOffset;
        skin.lightAttack = AttackTemplate(table.lightAttack);
        skin.heavyAttack = AttackTemplate(table.heavyAttack);
        skin.unlockType = table.unlockType;
        skin.targetUnlockLevel = table.targetUnlockLevel;
        skins.push_back(std::move(skin));
    }
    return skins;
}

} // namespace content
