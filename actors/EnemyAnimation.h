#pragma once
// The enemy animator's parameter ids, computed once from their names, and the values of "State".
#include "engine/animation/Animator.h"

struct EnemyAnimation {
    static inline const int IN_BATTLE_ID = engine::Animator::StringToHash("InBattle");       ///< bool
    static inline const int RESET_ID = engine::Animator::StringToHash("Reset");              ///< trigger
    static inline const int ATTACK_ID = engine::Animator::StringToHash("Attack");            ///< trigger
    static inline const int ATTACK_SPEED_ID = engine::Animator::StringToHash("AttackSpeed"); ///< float
    static inline const int SHOOT_ID = engine::Animator::StringToHash("Shoot");              ///< trigger
    static inline const int SHOOT_SPEED_ID = engine::Animator::StringToHash("ShootSpeed");   ///< float
    static inline const int STATE_ID = engine::Animator::StringToHash("State");              ///< integer
    static inline const int GET_HIT_ID = engine::Animator::StringToHash("GetHit");           ///< trigger
    static inline const int DIE_ID = engine::Animator::StringToHash("Die");                  ///< trigger

    // Values of "State".
    static constexpr int HIT_STATE_NONE = 0;
    static constexpr int HIT_STATE_GETHIT = 1;
    static constexpr int HIT_STATE_UNSTABLE = 2;
};
