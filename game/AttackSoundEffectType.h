#pragma once
// Sounds of attacks and explosions.
#include <cstdint>

enum class AttackSoundEffectType : std::int32_t {
    Whoosh = 0,
    Impact = 1,
    Spark = 2,
    SmallExplosion = 3,
    MediumExplosion = 4,
    BigExplosion = 5,
    EnergyExplosion = 6,
    Thunder = 7,
};
