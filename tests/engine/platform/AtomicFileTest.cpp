/*
 * Writes a file through AtomicFile under several umasks and checks its content, its permission
 * bits and that nothing else is left in the directory. Each case runs in its own temporary
 * directory, optionally with an older file already in place.
 */
#include "engine/platform/AtomicFile.h"
#include "tests/engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

using engine::AtomicFile;
using testutil::TempDirectory;

namespace {

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits that st_mode also carries, so the result compares directly
    // with an octal permission value.
    return info.st_mode & 07777;
}

} // namespace

// A screenshot is the player's to share: it gets the permissions any new file of theirs gets. A
// stored record stays private. A file that is there already keeps what its owner gave it.
TEST(AtomicFile, TheWrittenFileHasThePermissionsItsKindAndItsPredecessorCallFor) {
    struct Case {
        const char* name;
        std::optional<mode_t> existing;
        AtomicFile::Readers readers;
        mode_t umask;
        mode_t expected;
    };
    // A new picture's expected mode is 0666 with the umask's bits cleared: 022 gives 0644, 002
    // gives 0664, 077 gives 0600. For an existing file neither the umask nor the readers argument
    // changes the mode.
    const Case cases[] = {
        {"new private record", std::nullopt, AtomicFile::Readers::Owner, 022, 0600},
        {"new picture, usual umask", std::nullopt, AtomicFile::Readers::Anyone, 022, 0644},
        {"new picture, strict umask", std::nullopt, AtomicFile::Readers::Anyone, 077, 0600},
        {"new picture, group umask", std::nullopt, AtomicFile::Readers::Anyone, 002, 0664},
        {"record the player opened up", 0644, AtomicFile::Readers::Owner, 022, 0644},
        {"picture the player closed", 0600, AtomicFile::Readers::Anyone, 022, 0600},
    };
    // The umask belongs to the whole process, so the old value is kept and put back after the
    // loop.
    const mode_t saved = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        const auto path = directory.Path() / "file";
        if (c.existing) {
            TempDirectory::WriteFile(path, "old");
            // Set explicitly, since the mode a file gets at creation would depend on the umask.
            std::filesystem::permissions(path, static_cast<std::filesystem::perms>(*c.existing));
        }
        ::umask(c.umask);
        std::string error;
        EXPECT_TRUE(AtomicFile::Write(path, "new", error, c.readers)) << error;
        ::umask(022);
        EXPECT_EQ(TempDirectory::ReadFile(path), "new");
        EXPECT_EQ(ModeOf(path), c.expected);
        // A temporary file left behind by the write would show up here as a second name.
        EXPECT_EQ(directory.Names(), std::vector<std::string>{"file"});
    }
    ::umask(saved);
}
