#include "level/RewardTarget.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/GameOptions.h"

void RewardTarget::Show(float angle, float distance, float delay, float moveDuration) {
    _angle = angle;
    _distance = distance;
    _delay = delay;
    _moveDuration = moveDuration;
    if (target) {
        target->SetLocalPosition({target->LocalPosition().x, GameOptions::REWARD_TARGET_INIT_Y, distance});
        target->SetLocalScale({GameOptions::REWARD_TARGET_FINAL_SCALE, GameOptions::REWARD_TARGET_Y_SCALE,
                               GameOptions::REWARD_TARGET_FINAL_SCALE});
    }
    transform->SetEulerAngles({0.0f, angle, 0.0f});
}
