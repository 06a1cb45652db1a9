#pragma once
// Strength of a haptic pulse.
#include <cstdint>

enum class HapticLevel : std::int32_t {
    Tiny = 0,
    Light = 1,
    Medium = 2,
    Heavy = 3,
};
