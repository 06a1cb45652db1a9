#pragma once
// Keeps a stored file that the game cannot use, under a name that says when it was set aside, so
// nothing is ever lost by starting over: `<file>.<UTC time like 20261223T061502Z>.corrupt`, with
// `-2`, `-3`, ... before `.corrupt` when that name is taken. An existing copy is never overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CorruptCopy {
public:
    /// Renames `path` aside. Returns the new name, or nothing with `error` set.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error);
    /// Writes `bytes` (the content read from `path`) to a new file aside and leaves `path` alone.
    /// When a copy aside of `path` already holds exactly these bytes, that copy is returned and
    /// nothing is written: a file that stays damaged is kept once, not once per start.
    static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path, std::string_view bytes,
                                                          std::string& error);
};

} // namespace engine
