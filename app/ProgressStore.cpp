#include "app/ProgressStore.h"

#include "app/CommandLine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"

#include <memory>
#include <ostream>

bool ProgressStore::Open(const CommandLineOptions& options, std::ostream& err, bool readOnly) {
    if (options.dataDirectory) engine::DataDirectory::SetOverride(*options.dataDirectory);
    std::string error;
    std::optional<std::filesystem::path> prefsPath = engine::DataDirectory::PrefsPath(&error);
    if (!prefsPath) {
        err << "spinbrawl: " << error << "\n";
        return false;
    }
    // A settings file that cannot be used is set aside and reported by the store; the record then
    // reads as the defaults, exactly as the game would start.
    using Access = engine::JsonFileSettingsStore::Access;
    engine::Prefs::Install(
        std::make_unique<engine::JsonFileSettingsStore>(*prefsPath, readOnly ? Access::ReadOnly : Access::ReadWrite));
    return true;
}

bool ProgressStore::SaveAndReport(std::ostream& err, std::optional<int> keepStoredLevel) {
    // The same record losing focus writes, but here its outcome decides the run's exit status.
    PlayerData& data = PlayerData::Instance();
    const int playing = data.levelNumber;
    if (keepStoredLevel) data.levelNumber = *keepStoredLevel;
    const bool saved = StorageUtility::SaveText(PlayerData::JSON_DATA_KEY, data.ToJson());
    data.levelNumber = playing;
    if (saved) return true;
    std::optional<std::filesystem::path> prefsPath = engine::DataDirectory::PrefsPath();
    err << "spinbrawl: progress not saved: could not write '" << (prefsPath ? prefsPath->string() : "the data directory")
        << "'\n";
    return false;
}
