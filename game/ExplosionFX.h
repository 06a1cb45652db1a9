#pragma once
// Kinds of explosion effect; TotalCount is the number of real kinds.
#include <cstdint>

enum class ExplosionFX : std::int32_t {
    Barrel = 0,
    LionRoar = 1,
    SmallFireball = 2,
    BigFireball = 3,
    Thunder = 4,
    TotalCount = 5,
};
