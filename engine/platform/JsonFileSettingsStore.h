#pragma once
// Settings persisted as one JSON object in a file (prefs.json in the data directory), mapping each
// key to its string or integer value. The file is read once when the store is made and replaced
// atomically by Save().
//
// A file the game cannot use is never lost: one that cannot be read or is not a JSON object is
// moved aside (see CorruptCopy) and the store starts empty; one with members of other types keeps
// the usable members and a copy of the original is set aside before anything is saved over it.
// Each case logs one line. A missing file is simply empty settings. Temporary files that a killed
// save left beside the file are removed when the store is made.
//
// A read-only store (for commands that only show what is stored) reports the same problems but
// changes nothing on the disk, and refuses to save.
#include "engine/platform/MemorySettingsStore.h"

#include <filesystem>

namespace engine {

class JsonFileSettingsStore final : public MemorySettingsStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit JsonFileSettingsStore(std::filesystem::path path, Access access = Access::ReadWrite);

    /// Creates the directory (and parents) if needed. False, with one error logged, when the file
    /// could not be written; the previous file is then left intact.
    bool Save() override;

    const std::filesystem::path& Path() const { return _path; }
    bool IsReadOnly() const { return _access == Access::ReadOnly; }

private:
    /// How the original file still has to be preserved before it may be replaced.
    enum class Pending { Nothing, MoveAside, CopyAside };

    void Load();
    /// Carries out a preservation that failed at load time. False while the original is still at risk.
    bool PreserveOriginal();

    std::filesystem::path _path;
    Access _access;
    Pending _pending = Pending::Nothing;
    std::string _originalBytes; ///< kept only while a copy aside is pending
};

} // namespace engine
