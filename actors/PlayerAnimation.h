#pragma once
// The hero animator's parameters. The rider's visuals read "State" to pick the pose and the two
// speeds to pace the attack poses.
#include "engine/animation/Animator.h"

struct PlayerAnimation {
    static inline const int STATE_ID = engine::Animator::StringToHash("State");                ///< integer
    static inline const int LIGHT_ATTACK_SPEED_ID = engine::Animator::StringToHash("LightSpeed"); ///< float
    static inline const int HEAVY_ATTACK_SPEED_ID = engine::Animator::StringToHash("HeavySpeed"); ///< float

    // Values of "State".
    static constexpr int NORMAL_STATE = 0;
    static constexpr int LIGHT_ATTACK_STATE = 1;
    static constexpr int HEAVY_ATTACK_STATE = 2;
};
