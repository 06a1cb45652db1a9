/*
 * Works out the data directory afresh on each call: the first usable source wins, and nothing is
 * created on disk. The override is the only state kept between calls.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path s_override;

// An empty variable counts as unset, as the XDG rules say for XDG_DATA_HOME.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// A relative path is taken from the current directory at the time of the call: "saves" in /home/p
// gives /home/p/saves. When that fails, the path comes back as it was.
std::filesystem::path MadeAbsolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

} // namespace

void DataDirectory::SetOverride(const std::filesystem::path& directory) { s_override = directory; }

void DataDirectory::ClearOverride() { s_override.clear(); }

std::optional<std::filesystem::path> DataDirectory::Path(std::string* error) {
    if (!s_override.empty()) return MadeAbsolute(s_override);
    if (auto directory = Environment(ENVIRONMENT_VARIABLE)) return MadeAbsolute(*directory);
    // A relative value is passed over and HOME is tried next; /data gives /data/spinbrawl.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg).lexically_normal() / FOLDER_NAME;
    if (auto home = Environment("HOME"); home && std::filesystem::path(*home).is_absolute())
        return std::filesystem::path(*home).lexically_normal() / ".local" / "share" / FOLDER_NAME;
    if (error)
        *error = std::string("cannot find a data directory: HOME is not set to an absolute path; use --data-dir DIR or set ") +
                 ENVIRONMENT_VARIABLE;
    return std::nullopt;
}

// Path has already filled in the error when it finds nothing.
std::optional<std::filesystem::path> DataDirectory::PrefsPath(std::string* error) {
    if (auto directory = Path(error)) return *directory / PREFS_FILE_NAME;
    return std::nullopt;
}

} // namespace engine
