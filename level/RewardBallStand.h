#pragma once
// The stand of the reward game at the far edge of the last cell: it holds the ball, a glow
// under it, a fence that keeps the hero at the stand, and a spherical trigger (the arena) that
// the ball leaving ends the game. EnterScene places stand and ball; the ball's fall, the glow's
// pulse and the arena's activation come with the reward-game play.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

class MovementBlocker;
class RewardBall;

namespace engine {
class SphereCollider;
class SpriteRenderer;
} // namespace engine

class RewardBallStand : public engine::Component {
public:
    RewardBall* rewardBall = nullptr;
    float ballInitY = 0.9f; ///< world units, the ball's resting height above the stand
    engine::SpriteRenderer* ballGlow = nullptr;
    MovementBlocker* pusherBlocker = nullptr; ///< fences the hero at the stand

    /// Puts the stand at position (world), dims the glow, and lifts the ball to its start height
    /// GameOptions::REWARD_BALL_INIT_Y above the stand.
    void EnterScene(engine::Vector3 position);

    /// The arena: a trigger sphere on the stand, off until the ball is placed.
    engine::SphereCollider* Arena();

protected:
    void Awake() override;

private:
    engine::SphereCollider* _sphereCollider = nullptr;
    engine::Sequence _glowSeq;
};
