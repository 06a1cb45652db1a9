#pragma once
// The four sides of a ground cell, named after the grid direction they face. The values index a
// cell's wall array, and Reversed relies on opposite sides differing only in the lowest bit.
#include <cstdint>

enum class GroundCellPath : std::int32_t {
    Up = 0,    ///< grid (0, 1), world forward (+z)
    Down = 1,  ///< grid (0, -1), world back (-z)
    Left = 2,  ///< grid (-1, 0), world -x
    Right = 3, ///< grid (1, 0), world +x
};
