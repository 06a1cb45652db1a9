#pragma once
// How strong a hit effect is played.
#include <cstdint>

enum class FXStrength : std::int32_t {
    Low = 0,
    Medium = 1,
    High = 2,
    Max = 3,
};
