#pragma once
// Who an attack or projectile belongs to.
#include <cstdint>

enum class AttackSource : std::int32_t {
    Player = 0,
    Enemy = 1,
};
