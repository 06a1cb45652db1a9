#pragma once
// Whole-file replacement that never leaves a half-written file behind: stored data is either the
// old content or the new, even if the process dies or the disk fills up mid-write.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    /// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
    /// `path`. Missing parent directories are created. On failure returns false, sets `error` to
    /// one line naming what failed, removes the temporary file and leaves `path` as it was.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

} // namespace engine
