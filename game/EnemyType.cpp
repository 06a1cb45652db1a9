/*
 * Turns an enemy kind into its name for printing. TotalCount gets a name too although it is no
 * real kind, and a value matching no case falls past the switch to the last return.
 */
#include "game/EnemyType.h"

const char* ToString(EnemyType value) {
    switch (value) {
    case EnemyType::BasicMelee: return "BasicMelee";
    case EnemyType::BasicRanged: return "BasicRanged";
    case EnemyType::Big: return "Big";
    case EnemyType::Rapid: return "Rapid";
    case EnemyType::FastMelee: return "FastMelee";
    case EnemyType::SpecialRanged: return "SpecialRanged";
    case EnemyType::SpecialMelee: return "SpecialMelee";
    case EnemyType::Giant: return "Giant";
    case EnemyType::Titan: return "Titan";
    case EnemyType::TotalCount: return "TotalCount";
    }
    return "Unknown";
}
