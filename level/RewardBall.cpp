/*
 * Carries the ball from its idle state on the stand to the end of the game. Awake keeps the
 * trigger collider off, Activate frees the ball and switches the collider on, and trigger entries
 * are then sorted by the layer of what was touched. Leaving the arena sphere clears _active,
 * destroys the ball and reports to the game manager.
 */
#include "level/RewardBall.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "actors/Attack.h"
#include "actors/Projectile.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"

void RewardBall::Awake() {
    _body = gameObject->GetComponent<engine::Rigidbody>();
    if (engine::Collider* collider = BallCollider()) collider->SetEnabled(false);
}

// Looked up on first use and kept, so callers need not wait for Awake. With several trigger
// colliders on the object, the last one listed is taken.
engine::Collider* RewardBall::BallCollider() {
    if (!_collider) {
        std::vector<engine::Collider*> colliders;
        gameObject->GetComponents(colliders);
        for (engine::Collider* c : colliders)
            if (c->isTrigger) _collider = c;
    }
    return _collider;
}

void RewardBall::Activate() {
    // Leaving the hierarchy makes the bob's world height independent of the stand, and from here
    // on destroying the stand no longer takes the ball along.
    transform->SetParent(nullptr, true);
    engine::Tween::MoveY(transform, GameOptions::REWARD_BALL_SHAKE_Y, GameOptions::REWARD_BALL_SHAKE_DURATION)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    _active = true;
    if (engine::Collider* collider = BallCollider()) collider->SetEnabled(true);
}

void RewardBall::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* source = other.gameObject;
    switch (source->Layer()) {
    case Layers::PLAYER_ATTACK: {
        // The strike takes over from the bob; the game manager pushes the ball.
        engine::Tween::KillTarget(transform);
        Attack* attack = source->GetComponent<Attack>();
        GameManager* game = GameManager::instance;
        if (attack && game && _body) game->PlayerAttackHitsRewardBall(attack, _body);
        return;
    }
    case Layers::PLAYER_PROJECTILE: {
        engine::Tween::KillTarget(transform);
        // The collider may sit on a child of the projectile, hence the search through the parents;
        // an attack is expected on the touched object itself.
        Projectile* projectile = source->GetComponentInParent<Projectile>();
        GameManager* game = GameManager::instance;
        if (projectile && game && _body) game->ProjectileHitsRewardBall(projectile, _body);
        return;
    }
    case Layers::REWARD_TARGET:
        if (RewardTarget* target = source->GetComponentInParent<RewardTarget>()) target->Break();
        return;
    default: return;
    }
}

void RewardBall::OnTriggerExit(engine::Collider& other) {
    // Only the arena's own sphere ends the game, however many targets the ball broke.
    RewardBallStand* stand = other.gameObject->GetComponent<RewardBallStand>();
    // The flag lets the end be reported once, and exits from colliders without a stand component
    // are ignored.
    if (!_active || !stand) return;
    _active = false;
    // Clears the stand's pointer so that a later ExitScene does not reach for a ball already
    // destroyed.
    if (stand->rewardBall == this) stand->rewardBall = nullptr;
    if (engine::Collider* collider = BallCollider()) collider->SetEnabled(false);
    engine::Destroy(gameObject);
    if (GameManager* game = GameManager::instance) game->RewardGameEnded();
}
