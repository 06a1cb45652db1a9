#include "app/ProgressCommand.h"

#include "app/ProgressStore.h"
#include "storage/PlayerData.h"

#include <ostream>

int ProgressCommand::Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    // Opened as the game opens it, but only to be read: looking at progress must not set files
    // aside or tidy the directory, or every look would leave another copy behind.
    if (!ProgressStore::Open(options, err, /*readOnly=*/true)) return 1;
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
