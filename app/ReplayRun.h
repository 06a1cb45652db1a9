#pragma once
// spinbrawl --replay FILE: plays a recorded attempt again from its input alone (see ReplayFile)
// and checks that it ends in the recorded game state. The attempt starts from the recorded
// progress and settings in memory, with a data directory of its own that is removed at the end:
// the player's stored progress is never read or written.
//
// --headless plays it as fast as it goes; without it the window shows it at the recorded pace;
// --screenshot FILE saves the window's picture after --seconds S of game time (or at the end)
// and exits. A digest that matches is one line on standard output and exit 0; a mismatch, a
// refused file or a replay cut short is one line on standard error and exit 1.
#include <iosfwd>

struct CommandLineOptions;

namespace ReplayRun {

int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

} // namespace ReplayRun
