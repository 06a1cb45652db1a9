#pragma once
// A place on a ground cell for one enemy group or one coin group; the region builder knows where
// each one lies.
#include <cstdint>

enum class SlotOnGroundCell : std::int32_t {
    Center = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};
