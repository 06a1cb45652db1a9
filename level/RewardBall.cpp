#include "level/RewardBall.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"

void RewardBall::Awake() {
    if (engine::Collider* collider = BallCollider()) collider->SetEnabled(false);
}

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
    case Layers::PLAYER_ATTACK:
    case Layers::PLAYER_PROJECTILE:
        // The strike takes over from the bob. Not built yet: the game manager's handlers of the
        // strike (PlayerAttackHitsRewardBall, ProjectileHitsRewardBall) push the ball from here.
        engine::Tween::KillTarget(transform);
        return;
    case Layers::REWARD_TARGET:
        if (RewardTarget* target = source->GetComponentInParent<RewardTarget>()) target->Break();
        return;
    default: return;
    }
}

void RewardBall::OnTriggerExit(engine::Collider& other) {
    // Only the arena's own sphere ends the game, however many targets the ball broke.
    RewardBallStand* stand = other.gameObject->GetComponent<RewardBallStand>();
    if (!_active || !stand) return;
    _active = false;
    if (stand->rewardBall == this) stand->rewardBall = nullptr;
    if (engine::Collider* collider = BallCollider()) collider->SetEnabled(false);
    engine::Destroy(gameObject);
    // Not built yet: the game manager hears of the end here (RewardGameEnded) once it has it.
}
