#pragma once
// The ball of the reward game, a child of the ball stand until it is placed. Its trigger
// collider is off until the arena is live. Struck, it flies through the targets and breaks each
// it enters; leaving the stand's arena ends the game.
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

class RewardBall : public engine::Component, public engine::PhysicsEvents {
public:
    /// Placed on its stand: the ball leaves the stand's hierarchy where it is, bobs without end
    /// and can be struck.
    void Activate();
    bool IsActive() const { return _active; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The ball's trigger collider, or null when its object has none.
    engine::Collider* BallCollider();

protected:
    /// Finds the trigger collider and switches it off: the falling ball touches nothing.
    void Awake() override;

private:
    engine::Collider* _collider = nullptr;
    engine::Rigidbody* _body = nullptr; ///< what the hit rules push
    bool _active = false;
};
