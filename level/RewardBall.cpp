#include "level/RewardBall.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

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
