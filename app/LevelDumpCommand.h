#pragma once
// `spinbrawl level N`: builds level N headless exactly as a level (re)start does and prints its
// layout as one JSON object: cells, zones, enemy groups, living enemies, scene coins and the
// reward targets the level would end with. One level number always prints the same bytes.
#include "app/CommandLine.h"

#include <iosfwd>

class LevelDumpCommand {
public:
    /// Prints the dump of options.level (one line with options.json, else indented). Returns the
    /// exit status: 0, or 2 when the check point cell asked for holds no check point.
    static int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);
};
