#pragma once
// Where the game keeps the player's progress and settings. Resolved, in order, from: the override
// (the command line's --data-dir), $SPINBRAWL_DATA_DIR, $XDG_DATA_HOME/spinbrawl (only when that
// is an absolute path, as the XDG base directory rules require), $HOME/.local/share/spinbrawl.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDirectory {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "SPINBRAWL_DATA_DIR";
    static constexpr const char* FOLDER_NAME = "spinbrawl";
    static constexpr const char* PREFS_FILE_NAME = "prefs.json";

    /// An empty path clears the override.
    static void SetOverride(const std::filesystem::path& directory);
    static void ClearOverride();

    /// The data directory (absolute; it need not exist yet), or nothing with `error` set to one line
    /// saying why none could be found and how to name one.
    static std::optional<std::filesystem::path> Path(std::string* error = nullptr);
    /// Path() / "prefs.json".
    static std::optional<std::filesystem::path> PrefsPath(std::string* error = nullptr);
};

} // namespace engine
