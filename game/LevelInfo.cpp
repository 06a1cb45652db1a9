#include "game/LevelInfo.h"

#include "game/GameOptions.h"
#include "storage/PlayerData.h"

LevelInfo::LevelInfo(int lv) : level(lv), tier(TierOf(lv)) {}

void LevelInfo::ChangeLevel(int lv) {
    level = lv;
    tier = TierOf(lv);
}

void LevelInfo::IncreaseLevel() {
    if (level < PlayerData::MAX_LEVEL_NUMBER) ChangeLevel(level + 1);
}

// C++ division truncates toward zero, so level 0 is tier 0 as well.
int LevelInfo::TierOf(int lv) { return (lv - 1) / GameOptions::LEVELS_PER_TIER; }
