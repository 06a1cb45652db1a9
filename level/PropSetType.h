#pragma once
// Where a prop set stands on the level's chain.
#include <cstdint>

enum class PropSetType : std::int32_t {
    BeforeEnemy = 0, ///< on the empty cell just before an enemy cell, the chain running straight up into it
    OnEnemy = 1,     ///< on an enemy cell, among the enemies
};
