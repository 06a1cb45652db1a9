#pragma once
// The ball of the reward game, a child of the ball stand until it is placed. Its trigger
// collider is off until the arena is live. Being struck, flying through targets and leaving the
// arena come with the reward-game play.
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

class RewardBall : public engine::Component {
public:
    /// The ball's trigger collider, or null when its object has none.
    engine::Collider* BallCollider();

protected:
    /// Finds the trigger collider and switches it off: the falling ball touches nothing.
    void Awake() override;

private:
    engine::Collider* _collider = nullptr;
};
