#include "app/ProgressCommand.h"

#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"

#include <memory>
#include <ostream>

int ProgressCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    if (options.dataDirectory) engine::DataDirectory::SetOverride(*options.dataDirectory);
    std::string error;
    std::optional<std::filesystem::path> prefsPath = engine::DataDirectory::PrefsPath(&error);
    if (!prefsPath) {
        err << "spinbrawl: " << error << "\n";
        return 1;
    }
    // A settings file that cannot be used is set aside and reported by the store; the record then
    // reads as the defaults, exactly as the game would start.
    engine::Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(*prefsPath));
    const PlayerData& record = PlayerData::Instance();
    if (options.json) {
        out << record.ToJson() << "\n";
        return 0;
    }
    auto flag = [](bool on) { return on ? "true" : "false"; };
    out << "levelNumber: " << record.levelNumber << "\n"
        << "coins: " << record.coins << "\n"
        << "attackLevel: " << record.attackLevel << "\n"
        << "defenseLevel: " << record.defenseLevel << "\n"
        << "selectedSkinId: " << record.selectedSkinId << "\n"
        << "audioEnabled: " << flag(record.audioEnabled) << "\n"
        << "vibrationEnabled: " << flag(record.vibrationEnabled) << "\n"
        << "hasShownHints: " << flag(record.hasShownHints) << "\n";
    return 0;
}
