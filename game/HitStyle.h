#pragma once
// How a blow looks and sounds when it lands.
#include <cstdint>

enum class HitStyle : std::int32_t {
    Impact = 0,
    Slash = 1,
};
