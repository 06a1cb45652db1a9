#pragma once
// What an enemy's thinking loop is doing.
#include <cstdint>

enum class EnemyAIState : std::int32_t {
    Disabled = 0,     ///< dormant, dead or blown up
    Thinking = 1,     ///< turning to face the hero before acting
    SearchAndKill = 2 ///< chasing, holding position, attacking or recovering
};
