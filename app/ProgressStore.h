#pragma once
// Opens the stored settings of the data directory the command line names, as the game does at
// start-up: every command that reads or writes progress goes through here.
#include <iosfwd>

struct CommandLineOptions;

namespace ProgressStore {

/// Installs the settings file of the resolved data directory as the game's stored settings.
/// False (and one line on err) when no data directory can be resolved.
bool Open(const CommandLineOptions& options, std::ostream& err);

} // namespace ProgressStore
