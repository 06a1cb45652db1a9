#pragma once
// Sound effects of the game and its interface.
#include <cstdint>

enum class SoundEffectType : std::int32_t {
    BattleCry = 0,
    Button = 1,
    Coin = 2,
    EnemyDefeat = 3,
    LevelComplete = 4,
    PerfectDing = 5,
    Pop = 6,
    Slash = 7,
    Drop = 8,
    ReflectDing = 9,
    HeavyHit = 10,
    PlayerDown = 11,
};
