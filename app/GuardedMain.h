#pragma once
// The outermost frame of spinbrawl: whatever escapes the game is still told as one line on
// standard error and a failed exit, never as an abort with the runtime's own message.
#include <functional>
#include <iosfwd>

namespace GuardedMain {

/// The exit status body returns; 1, with one "spinbrawl: ..." line on err, when it throws.
int Run(const std::function<int()>& body, std::ostream& err);

} // namespace GuardedMain
