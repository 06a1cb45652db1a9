#pragma once
// Where a coin came from: dropped by an enemy, placed in the level, or released by a chest.
#include <cstdint>

enum class CoinType : std::int32_t {
    EnemyCoin = 0,
    SceneCoin = 1,
    ChestCoin = 2,
};
