/*
 * Rebuilds a level through the game controller, then composes the line of level, attack and
 * defence for the panel. NextLevel, PrevLevel and RestartLevel all go through RebuildWorld.
 */
#include "devtools/WorldDev.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/UIText.h"
#include "game/GameManager.h"
#include "storage/PlayerData.h"

void WorldDev::Start() {
    if (!startsGame || !GameManager::instance) return;
    GameManager::instance->Init();
    RebuildWorld();
}

void WorldDev::RebuildWorld() {
    if (!GameManager::instance) {
        engine::Log::Error("The level browser has no game controller to rebuild level ", level, " with");
        return;
    }
    GameManager::instance->RestartLevel(level);
    // Read after the restart, so the line reflects any change the restart made to the data.
    const PlayerData& data = PlayerData::Instance();
    _infoText = "关卡: " + std::to_string(level) + ", 攻击: " + std::to_string(data.attackLevel) + ", 防御: " +
           std::to_string(data.defenseLevel);
    if (info) info->text = _infoText;
}

void WorldDev::NextLevel() {
    level += 1;
    engine::Log::Info("Next level: ", level);
    RebuildWorld();
}

void WorldDev::PrevLevel() {
    // Level 1 is the floor: stepping down from it rebuilds level 1 again.
    level = std::max(level - 1, 1);
    engine::Log::Info("Previous level: ", level);
    RebuildWorld();
}

void WorldDev::RestartLevel() { RebuildWorld(); }
