#include "content/LayerCollisions.h"

#include <initializer_list>

#include "content/EnemyTemplate.h"
#include "content/ExplosionTemplates.h"
#include "content/PropSetTemplates.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"

namespace content {

namespace {

constexpr int LAYER_COUNT = 32;

/// Lets layer touch only the listed layers.
void OnlyTouches(engine::PhysicsWorld& world, int layer, std::initializer_list<int> partners) {
    for (int other = 0; other < LAYER_COUNT; ++other) {
        bool touches = false;
        for (int partner : partners) touches = touches || partner == other;
        world.SetLayerCollision(layer, other, touches);
    }
}

void Apart(engine::PhysicsWorld& world, int a, int b) { world.SetLayerCollision(a, b, false); }

} // namespace

void ApplyLayerCollisions(engine::PhysicsWorld& world) {
    // The hero's attack volumes sit under the hero's body, so their contacts also reach the hero.
    Apart(world, Layers::PLAYER_ATTACK, Layers::OUTSIDE);     // a blow near a wall must not stop the dash
    Apart(world, Layers::PLAYER_ATTACK, Layers::COIN);        // nor collect coins out of reach
    Apart(world, Layers::PLAYER_ATTACK, Layers::CHECK_POINT); // nor count as the hero entering a zone
    Apart(world, Layers::PLAYER_ATTACK, Layers::GROUND);      // the volume overlaps the floor all the time

    // The enemies' sensors see only what they report.
    OnlyTouches(world, ENEMY_ATTACK_RANGE_LAYER, {Layers::PLAYER});               // attack when the hero is near
    OnlyTouches(world, ENEMY_OTHER_RANGE_LAYER, {Layers::ENEMY, Layers::OUTSIDE}); // keep apart from neighbours and fences
    OnlyTouches(world, ENEMY_ALERT_LAYER, {Layers::ENEMY});                        // alerts wake enemies

    // Shots. Both kinds touch the ground, dead bodies, chests, movable props and the reward
    // game's pieces: each of those ends a shot (or bounces it) and props and chests react.
    Apart(world, Layers::PLAYER_PROJECTILE, Layers::PLAYER);   // the hero's own shots leave from inside the hero
    Apart(world, Layers::PLAYER_PROJECTILE, Layers::PLAYER_PROJECTILE); // a fan of shots must not end on itself
    Apart(world, Layers::PLAYER_PROJECTILE, Layers::PLAYER_ATTACK); // the blow that fires a shot surrounds it
    Apart(world, Layers::ENEMY_PROJECTILE, Layers::ENEMY);     // enemy shots leave from inside the shooter and spare its friends
    Apart(world, Layers::ENEMY_PROJECTILE, Layers::ENEMY_PROJECTILE); // two enemy shots pass each other by
    Apart(world, Layers::ENEMY_PROJECTILE, Layers::PLAYER_ATTACK); // the hero reflects through its body's contact, not the volume
    for (int shot : {Layers::PLAYER_PROJECTILE, Layers::ENEMY_PROJECTILE}) {
        Apart(world, shot, Layers::OUTSIDE);      // fences fence walkers; shots fly over the edge and expire
        Apart(world, shot, Layers::COIN);         // coins are picked up, not shot down
        Apart(world, shot, Layers::CHECK_POINT);  // zones are for the hero's feet
        Apart(world, shot, Layers::ENEMY_ATTACK); // an enemy's lunge volume is not a body
    }
    // PLAYER_PROJECTILE x ENEMY: the hero's shots push enemies. ENEMY_PROJECTILE x PLAYER: enemy
    // shots hit or are reflected by the hero. PLAYER_PROJECTILE x ENEMY_PROJECTILE: the hero's
    // shots send enemy shots back.

    // Blasts touch what they push, throw, set off or reflect, and nothing else.
    OnlyTouches(world, EXPLOSION_LAYER,
                {Layers::ENEMY, Layers::MOVABLE_PROP, Layers::PLAYER_PROJECTILE, Layers::ENEMY_PROJECTILE});

    // Prop sets. MOVABLE_PROP touches every solid layer: props are knocked by blows, run into
    // enemies and chests, land on the ground and stop shots.
    OnlyTouches(world, REMOTE_BUTTON_LAYER, {Layers::PLAYER}); // the hero alone presses a button, not a crate or an enemy
    OnlyTouches(world, PIT_LAYER, {Layers::ENEMY, Layers::MOVABLE_PROP}); // a pit swallows those; the hero rides over it
    OnlyTouches(world, FORCE_FIELD_LAYER, {Layers::MOVABLE_PROP}); // a force field drives props, not the hero or enemies
}

} // namespace content
