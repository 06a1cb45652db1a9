#pragma once
// Whole-file replacement that never leaves a half-written file behind: stored data is either the
// old content or the new, even if the process dies or the disk fills up mid-write.
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

class AtomicFile {
public:
    /// Who may read a file the write creates. A file that exists keeps the permissions it has.
    enum class Readers {
        Owner,  ///< stored records: the player's own (mode 0600)
        Anyone, ///< pictures and recordings: as any new file of the user's (0666 less the umask)
    };

    /// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
    /// `path`. Missing parent directories are created. On failure returns false, sets `error` to
    /// one line naming what failed, removes the temporary file and leaves `path` as it was.
    /// When `path` is a symbolic link, the file it leads to is the one replaced and the link stays.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                      Readers readers = Readers::Owner);
    /// The permissions a new file for those readers gets (mkstemp's files start private), read
    /// without touching the process's umask. Also for files written beside this class.
    static mode_t NewFileMode(Readers readers);
    /// Removes the temporary files a write of `path` left behind when the process was killed during
    /// it. Only those older than a minute go, so a write in progress elsewhere is never disturbed.
    static void RemoveStaleTemporaries(const std::filesystem::path& path);
};

} // namespace engine
