#pragma once
// How an explosion sounds: a ballistic blast booms (and, set off by a prop, slows time), an
// energy blast crackles, a silent one makes no sound.
#include <cstdint>

enum class ExplosionType : std::int32_t {
    Ballistic = 0,
    Energy = 1,
    Silent = 2,
};
