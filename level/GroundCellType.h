#pragma once
// What the region builder put on a ground cell.
#include <cstdint>

enum class GroundCellType : std::int32_t {
    Empty = 0,      ///< nothing placed; a prop set may still use it
    HasEnemies = 1, ///< one or more enemy groups stand on it
    HasCoins = 2,   ///< coin groups lie on it
    /// Start point, check point and the cells beside it, the cell before the boss, the boss cell,
    /// or a prop set: never populated.
    Reserved = 3,
};
