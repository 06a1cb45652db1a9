#pragma once
// How a placed prop set is turned about the vertical axis to suit its cell.
#include <cstdint>

enum class PropSetRotationType : std::int32_t {
    SameAsEnter = 0,     ///< faces the direction of travel through the cell
    RandomRotate90 = 1,  ///< any quarter turn, drawn at placement
    LeftOrRightOnly = 2, ///< turned towards the cell's open side when it has one to the right
};
