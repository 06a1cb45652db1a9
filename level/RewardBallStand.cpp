/*
 * Runs the stand through its three stages. EnterScene places it and drops the ball, the end of
 * that fall calls OnBallIsPlaced, which starts the glow and makes arena and ball live, and
 * ExitScene takes everything down. The ball is a child during the fall but not afterwards, so
 * ExitScene has to deal with it separately from the stand.
 */
#include "level/RewardBallStand.h"

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "actors/Player.h"
#include "game/GameOptions.h"
#include "level/MovementBlocker.h"
#include "level/RegionManager.h"
#include "level/RewardBall.h"

void RewardBallStand::Awake() {
    if (engine::SphereCollider* arena = Arena()) arena->SetEnabled(false);
}

// Found on first use and then kept; null when the object has no sphere collider, which callers
// check.
engine::SphereCollider* RewardBallStand::Arena() {
    if (!_sphereCollider) _sphereCollider = gameObject->GetComponent<engine::SphereCollider>();
    return _sphereCollider;
}

void RewardBallStand::EnterScene(engine::Vector3 position) {
    transform->SetPosition(position);
    if (ballGlow) ballGlow->color = engine::Color::White() * GameOptions::REWARD_BALL_GLOW_DIM_VALUE;
    // Without a ball there is no fall to complete, so OnBallIsPlaced is not reached from here and
    // the arena stays off.
    if (!rewardBall) {
        engine::Log::Error("The ball stand has no ball");
        return;
    }
    rewardBall->transform->SetLocalPosition({0.0f, GameOptions::REWARD_BALL_INIT_Y, 0.0f});
    engine::Tween::LocalMoveY(rewardBall->transform, GameOptions::REWARD_BALL_FINAL_Y, GameOptions::REWARD_BALL_DOWN_DURATION)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] { OnBallIsPlaced(); });
}

namespace {
// The tween passes its target back as an untyped pointer, so this pair may be used only with a
// SpriteRenderer.
engine::Color GlowColor(void* glow) { return static_cast<engine::SpriteRenderer*>(glow)->color; }
void SetGlowColor(void* glow, engine::Color color) { static_cast<engine::SpriteRenderer*>(glow)->color = color; }
} // namespace

void RewardBallStand::OnBallIsPlaced() {
    if (ballGlow) {
        const engine::Color dim = engine::Color::White() * GameOptions::REWARD_BALL_GLOW_DIM_VALUE;
        // One cycle brightens to white, holds, and dims again, lasting twice the glow duration
        // plus the wait. It ends on the colour EnterScene set, so the loop restarts without a
        // jump.
        _glowSeq = engine::Tween::NewSequence()
                       .Append(engine::Tween::To(ballGlow, GlowColor, SetGlowColor, engine::Color::White(),
                                                 GameOptions::REWARD_BALL_GLOW_DURATION)
                                   .SetEase(engine::Ease::OutQuad))
                       .AppendInterval(GameOptions::REWARD_BALL_GLOW_WAIT_TIME)
                       .Append(engine::Tween::To(ballGlow, GlowColor, SetGlowColor, dim,
                                                 GameOptions::REWARD_BALL_GLOW_DURATION)
                                   .SetEase(engine::Ease::InQuad))
                       .SetLoops(-1)
                       .SetLink(gameObject);
    }
    // The arena comes on before the ball's own collider, so the sphere is already live when the
    // ball can first be struck.
    if (engine::SphereCollider* arena = Arena()) arena->SetEnabled(true);
    if (rewardBall) rewardBall->Activate();
}

void RewardBallStand::ExitScene() {
    // The glow loops without end, so it is stopped here before its renderer goes with the stand.
    _glowSeq.Kill();
    _glowSeq = {};
    DisablePusherBlocker();
    // A ball still out (the game cut short by a restart) left the stand's hierarchy when placed.
    if (rewardBall && rewardBall->transform->Parent() != transform) engine::Destroy(rewardBall->gameObject);
    rewardBall = nullptr;
    engine::Destroy(gameObject);
}

// Does nothing without a fence; the hero's list is updated only when both the region manager and
// its player exist.
void RewardBallStand::DisablePusherBlocker() {
    if (!pusherBlocker) return;
    pusherBlocker->gameObject->SetActive(false);
    if (RegionManager* regions = RegionManager::instance; regions && regions->player)
        regions->player->RemoveBlocker(pusherBlocker);
}
