#pragma once
// spinbrawl --headless --bot: the bot plays a range of levels through the pointer alone and
// reports each level as one line of JSON, then "bot: W/N levels won". Progress starts fresh at the
// first level unless --keep-progress, and is saved at the end as losing focus saves it.
#include <iosfwd>

struct CommandLineOptions;

namespace BotRun {

int Run(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

} // namespace BotRun
