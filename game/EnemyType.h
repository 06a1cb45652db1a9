#pragma once
// Kinds of enemy; TotalCount is the number of real kinds, for tables indexed by kind.
#include <cstdint>

enum class EnemyType : std::int32_t {
    BasicMelee = 0,
    BasicRanged = 1,
    Big = 2,
    Rapid = 3,
    FastMelee = 4,
    SpecialRanged = 5,
    SpecialMelee = 6,
    Giant = 7,
    Titan = 8,
    TotalCount = 9,
};

/// The enumerator's own name ("BasicMelee"), as level dumps print it; "Unknown" for a value
/// outside the enumeration.
const char* ToString(EnemyType value);
