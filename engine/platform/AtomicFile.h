#pragma once
// Whole-file replacement that never leaves a half-written file behind: stored data is either the
// old content or the new, even if the process dies or the disk fills up mid-write.
#include <cstdint>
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

    /// A replacement written in pieces, for a file too long to hold whole (a sound recording): the
    /// pieces go to the temporary file that Write uses, and it takes the target's name only when
    /// committed, with the same guarantees. One dropped uncommitted removes its temporary.
    class Pending {
    public:
        Pending() = default;
        ~Pending() { Abandon(); }
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

        /// Starts a replacement of `path` (a symbolic link is followed, missing directories are
        /// made, an existing file's permissions are kept). On failure returns false with one line
        /// in `error`; nothing is left behind.
        bool Begin(const std::filesystem::path& path, std::string& error, Readers readers = Readers::Owner);
        bool IsOpen() const { return _fd >= 0; }
        /// Adds bytes at the end, or writes them over what is at `offset`. False when the write
        /// failed, with errno telling why; the replacement can then only be abandoned.
        bool Append(std::string_view bytes);
        bool WriteAt(std::uint64_t offset, std::string_view bytes);
        /// Flushes the bytes to the disk and renames them over the target. On failure returns
        /// false with `error` set, removes the temporary file and leaves the target as it was.
        bool Commit(std::string& error);
        /// Drops the replacement: the temporary file goes, the target stays as it was.
        void Abandon();
        /// The temporary file's name, for messages about a failed write.
        const std::string& TemporaryName() const { return _temporary; }

    private:
        bool Fail(const std::string& what, const std::filesystem::path& subject, std::string& error);

        int _fd = -1;
        std::filesystem::path _path;
        std::filesystem::path _directory;
        std::string _temporary;
    };
};

} // namespace engine
