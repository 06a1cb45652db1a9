#pragma once
// spinbrawl --headless: the game without a window, in the real main loop with the null drawing
// backend and an idle finger, advancing 1/60 s of real time per frame; progress is saved at the
// end as losing focus saves it.
#include <iosfwd>

struct CommandLineOptions;

namespace HeadlessRun {

/// Runs until --seconds of game time have passed (or until interrupted when not given).
int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

} // namespace HeadlessRun
