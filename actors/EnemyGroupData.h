#pragma once
// What the enemy manager chose for one group: its kind, size and formation.
#include "game/EnemyType.h"
#include "game/FormationType.h"

struct EnemyGroupData {
    EnemyType enemyType = EnemyType::BasicMelee;
    int enemyCount = 5;
    FormationType formationType = FormationType::Circle;
    /// Always true once chosen; whether the group's enemies are elite is decided by the formation
    /// when they are created (rectangles and triangles are elite, circles are not).
    bool isElite = true;
};
