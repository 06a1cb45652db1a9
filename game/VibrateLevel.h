#pragma once
// Strength of a vibration pattern.
#include <cstdint>

enum class VibrateLevel : std::int32_t {
    Low = 0,
    Medium = 1,
    High = 2,
    Max = 3,
};
