#pragma once
// The stand of the reward game at the far edge of the last cell: it holds the ball, a glow
// under it, a fence that keeps the hero at the stand, and a spherical trigger (the arena) that
// the ball leaving ends the game. The ball falls onto the stand in
// GameOptions::REWARD_BALL_DOWN_DURATION seconds of game time; then the glow pulses, the arena
// goes live and the ball can be struck.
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
    void OnBallIsPlaced();
    /// The end of the game: the glow stops, the fence goes and the stand is destroyed.
    void ExitScene();
    /// Deactivates the fence and takes it off the hero's blockers, since a deactivated volume
    /// reports no exit.
    void DisablePusherBlocker();

    /// The arena: a trigger sphere on the stand, off until the ball is placed.
    engine::SphereCollider* Arena();

protected:
    void Awake() override;

private:
    engine::SphereCollider* _sphereCollider = nullptr;
    engine::Sequence _glowSeq;
};
