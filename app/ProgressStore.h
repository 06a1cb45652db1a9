#pragma once
// Opens the stored settings of the data directory the command line names, as the game does at
// start-up: every command that reads or writes progress goes through here.
#include <iosfwd>
#include <optional>

struct CommandLineOptions;

namespace ProgressStore {

/// Installs the settings file of the resolved data directory as the game's stored settings.
/// False (and one line on err) when no data directory can be resolved. readOnly: only to be
/// looked at (the progress command), so nothing on the disk is set aside, tidied or written.
bool Open(const CommandLineOptions& options, std::ostream& err, bool readOnly = false);

/// The last save of a run: writes the progress as losing focus does. False, with one line on err
/// naming the file it tried to write, when that failed; the run then exits 1 so a script knows
/// the progress is not on disk.
/// keepStoredLevel: the run browsed another level with --level, so the stored level stays this
/// one while everything else earned (coins, upgrades, skins) is saved.
bool SaveAndReport(std::ostream& err, std::optional<int> keepStoredLevel = std::nullopt);

} // namespace ProgressStore
