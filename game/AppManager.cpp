/*
 * Runs the controller's Init before RestartLevel, which needs the hero and the manager bindings
 * that Init sets up, and only then checks the version.
 */
#include "game/AppManager.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Prefs.h"
#include "game/GameManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"

void AppManager::Start() {
    GameManager* game = GameManager::instance;
    if (!game) {
        engine::Log::Error("AppManager found no game controller to start");
        return;
    }
    game->Init();
    game->RestartLevel(PlayerData::Instance().levelNumber);
    TrackAppVersion();
}

void AppManager::TrackAppVersion() {
    const std::string version(engine::AppInfo::Version());
    if (engine::Prefs::GetString(VERSION_KEY) == version) return;
    VeltoMob::TrackCustomEvent("APP_VER_" + version, "");
    // Storing the version makes the comparison above return early on later starts, so the event
    // goes out once per change of version.
    engine::Prefs::SetString(VERSION_KEY, version);
    engine::Prefs::Save();
}

void AppManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) PlayerData::Instance().Save(PlayerData::JSON_DATA_KEY);
}
