#include "game/GameOptions.h"

GameOptions::GameOptions()
    : accessoryLevelRequirementMultiplier(0.68f),
      useCheckPoints(true),
      enemiesAlwaysFallOffTheEdge(true),
      zoomOutAfterAttack(true) {}

// The formation gaps and the environment width are products that were folded to exact floats;
// keep them tied to their factors so that a change to one side cannot drift silently.
static_assert(GameOptions::ENEMY_FORM_CIRCLE_GAP == GameOptions::ENEMY_FORM_NORMAL_GAP * GameOptions::ENEMY_FORM_GAP_SCALE);
static_assert(GameOptions::ENEMY_FORM_RECT_MAX_GAP == GameOptions::ENEMY_FORM_NORMAL_GAP * GameOptions::ENEMY_FORM_GAP_SCALE);
static_assert(GameOptions::ENEMY_FORM_TRIANGLE_MAX_GAP == GameOptions::ENEMY_FORM_NORMAL_GAP * GameOptions::ENEMY_FORM_GAP_SCALE);
static_assert(GameOptions::ENVIRONMENT_MAX_WIDTH == GameOptions::ENVIRONMENT_MAX_DEPTH * 0.4f);
