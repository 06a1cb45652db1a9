#pragma once
// `spinbrawl progress`: prints the stored progress record as the game would see it at start-up.
#include "app/CommandLine.h"

#include <iosfwd>

class ProgressCommand {
public:
    /// Installs the settings file of the data directory, read-only (nothing on the disk changes,
    /// damaged files are only reported), and prints PlayerData::Instance() to `out`:
    /// one JSON object with options.json, else one "name: value" line per field. Returns the exit
    /// status: 0, or 1 when no data directory can be found.
    static int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
};
