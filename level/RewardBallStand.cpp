#include "level/RewardBallStand.h"

#include "engine/math/Color.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"
#include "level/RewardBall.h"

void RewardBallStand::Awake() {
    if (engine::SphereCollider* arena = Arena()) arena->SetEnabled(false);
}

engine::SphereCollider* RewardBallStand::Arena() {
    if (!_sphereCollider) _sphereCollider = gameObject->GetComponent<engine::SphereCollider>();
    return _sphereCollider;
}

void RewardBallStand::EnterScene(engine::Vector3 position) {
    transform->SetPosition(position);
    if (ballGlow) ballGlow->color = engine::Color::White() * GameOptions::REWARD_BALL_GLOW_DIM_VALUE;
    if (rewardBall) rewardBall->transform->SetLocalPosition({0.0f, GameOptions::REWARD_BALL_INIT_Y, 0.0f});
}
