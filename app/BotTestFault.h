#pragma once
// A test hook of the bot's report run, for the balance report's tests: the environment variable
// SPINBRAWL_BOT_TEST_FAULT=N:crash|hang|garbage makes a `--headless --bot` run, when it comes to
// report level N, abort, stop answering (sleep until killed), or write a line that is not JSON in
// place of the level's line. Unset, the bot runs as always; a value of another form is refused.
#include <optional>
#include <string>

namespace BotTestFault {

constexpr const char* VARIABLE = "SPINBRAWL_BOT_TEST_FAULT";

enum class Kind { Crash, Hang, Garbage };

struct Fault {
    int level = 0;
    Kind kind = Kind::Crash;
};

/// The fault the environment asks for; nothing when the variable is unset. A value that is not
/// N:crash, N:hang or N:garbage sets `error` and gives nothing.
std::optional<Fault> FromEnvironment(std::string& error);

/// Called as the bot is about to report `level`: crashes or hangs there when asked to, and
/// returns true when the level's line must be replaced by garbage.
bool Strike(const std::optional<Fault>& fault, int level);

} // namespace BotTestFault
