/*
 * Runs the JSON settings store against real files in a temporary directory. A test puts bytes on
 * disk, constructs a store on that path, which loads them at once, and then compares three things:
 * the values in memory, the names and bytes in the directory, and the captured log entries. Since
 * loading already reports damage, a log capture has to exist before the store whose messages it
 * counts. Two parameterized suites cover saves that fail and files that cannot be used as they
 * are; the other tests cover round trips, copies set aside, read-only access, leftover temporary
 * files and symbolic links.
 */
#include "engine/log/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "tests/engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <regex>
#include <sys/resource.h>
#include <unistd.h>

using engine::JsonFileSettingsStore;
using engine::LogLevel;
using testutil::TempDirectory;

namespace {

// The time in the name stops at the second, so the optional "-number" part is what keeps two
// copies made within one second apart.
const std::regex CORRUPT_NAME(R"(prefs\.json\.\d{8}T\d{6}Z(-\d+)?\.corrupt)");

// Filters on the ending alone and keeps the order of Names(), so two results can be compared
// directly. Callers that care about the full name match it against CORRUPT_NAME.
std::vector<std::string> CorruptCopies(const TempDirectory& directory) {
    std::vector<std::string> copies;
    for (const std::string& name : directory.Names())
        if (name.ends_with(".corrupt")) copies.push_back(name);
    return copies;
}

} // namespace

TEST(JsonFileSettingsStore, RoundTripThroughAFreshStoreWithNothingLeftBehind) {
    TempDirectory directory;
    // The data directory and its parents do not exist before the first save.
    const auto path = directory.Path() / "share" / "spinbrawl" / "prefs.json";
    // Opened before the first store, so a message from the load of a missing file would be caught
    // as well as one from the save.
    engine::ScopedLogCapture log;
    {
        // The inner scope destroys this store before the second one is made, so what the second
        // one returns can only come from the file.
        JsonFileSettingsStore store(path);
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetString("F_PLAYER", R"({"data":"e30=","check":"x"})");
        store.SetString("empty", "");
        // Multi-byte text, quotes and a newline have to survive JSON escaping on the way out and
        // back.
        store.SetString("text", "金币 \"quoted\"\n");
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        ASSERT_TRUE(store.Save());
    }
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;

    JsonFileSettingsStore fresh(path);
    EXPECT_EQ(fresh.GetString("F_PLAYER"), R"({"data":"e30=","check":"x"})");
    EXPECT_EQ(fresh.GetString("empty"), "");
    EXPECT_EQ(fresh.GetString("text"), "金币 \"quoted\"\n");
    EXPECT_EQ(fresh.GetInt("min"), INT32_MIN);
    EXPECT_EQ(fresh.GetInt("max"), INT32_MAX);
    // A string asked for as an int gives an empty optional; it is neither converted nor read as 0.
    EXPECT_FALSE(fresh.GetInt("text"));
    EXPECT_EQ(fresh.AllValues().size(), 5u);

    // The file is a plain JSON object of the values, and the temporary file is gone.
    std::optional<engine::Json> document = engine::ParseJson(TempDirectory::ReadFile(path));
    ASSERT_TRUE(document && document->is_object());
    // Checks the stored JSON type, because a number written as text could still pass the getters
    // above if the store converted it back.
    EXPECT_TRUE((*document)["max"].is_number_integer());
    EXPECT_TRUE((*document)["empty"].is_string());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        names.push_back(entry.path().filename().string());
    // The exact list matters: a temporary file left beside prefs.json would add a second name.
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

namespace {

// One way to make a save fail. Both steps are plain function pointers, so their lambdas cannot
// capture, and what one has to hand to the other goes through s_savedFileLimit.
struct WriteFailure {
    const char* name;
    /// Makes the next write in `directory` fail; returns false when this machine cannot.
    bool (*arrange)(const std::filesystem::path& directory);
    // Has to follow a successful arrange at once: the permissions would hinder the directory's
    // later use, and the file size limit applies to the whole process.
    void (*undo)(const std::filesystem::path& directory);
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

// Written by the DiskFull case's arrange and read back by its undo.
rlimit s_savedFileLimit;

class FailedWrite : public ::testing::TestWithParam<WriteFailure> {};

} // namespace

// Saves a small file, then tries to replace it with a large one while writing is made to fail. The
// old bytes, the directory listing and the values in memory must all come through unchanged.
TEST_P(FailedWrite, ReturnsFalseLogsOnceAndKeepsTheOldFile) {
    TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    {
        JsonFileSettingsStore first(path);
        first.SetString("F_PLAYER", "old");
        ASSERT_TRUE(first.Save());
    }
    const std::string before = TempDirectory::ReadFile(path);

    JsonFileSettingsStore store(path);
    // 64 KiB is far beyond the 1024 byte limit of the DiskFull case, so this save cannot fit,
    // while the file saved before it is already on disk.
    store.SetString("F_PLAYER", std::string(64 * 1024, 'n'));
    if (!GetParam().arrange(directory.Path())) GTEST_SKIP() << "this machine cannot make that write fail";
    // Starts after the arranging, so the single entry expected below belongs to Save().
    engine::ScopedLogCapture log;
    // The result is kept and checked only after undo; an assertion placed here could leave the
    // test with the failure still arranged.
    bool saved = store.Save();
    GetParam().undo(directory.Path());

    EXPECT_FALSE(saved);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(path.string())) << log.Entries()[0].message;
    // Equal bytes show that the failed save did not truncate or partly overwrite the file in
    // place.
    EXPECT_EQ(TempDirectory::ReadFile(path), before);
    EXPECT_EQ(directory.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(store.GetString("F_PLAYER")->size(), 64u * 1024u) << "the values stay in memory";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedWrite,
    ::testing::Values(
        WriteFailure{"ReadOnlyDirectory",
                     [](const std::filesystem::path& d) {
                         // Permission bits do not stop the superuser.
                         if (::geteuid() == 0) return false;
                         // Read and execute without write still lets the store list the directory
                         // and open files, but not create, rename or remove an entry.
                         std::filesystem::permissions(d, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                         return true;
                     },
                     [](const std::filesystem::path& d) { std::filesystem::permissions(d, std::filesystem::perms::owner_all); }},
        // Stands in for a full disk: writes past the limit fail with EFBIG.
        WriteFailure{"DiskFull",
                     [](const std::filesystem::path&) {
                         // The default action of SIGXFSZ ends the process. With the signal
                         // ignored, the write returns an error that the store can handle.
                         std::signal(SIGXFSZ, SIG_IGN);
                         ::getrlimit(RLIMIT_FSIZE, &s_savedFileLimit);
                         rlimit small = s_savedFileLimit;
                         // Lowers only the soft limit. The hard limit stays as it was, so undo may
                         // raise the soft one again without privileges.
                         small.rlim_cur = 1024;
                         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
                     },
                     [](const std::filesystem::path&) {
                         ::setrlimit(RLIMIT_FSIZE, &s_savedFileLimit);
                         // Comes after the limit is restored, so no write can meet the small limit
                         // while the signal is deadly again.
                         std::signal(SIGXFSZ, SIG_DFL);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// File content the store cannot take over completely, and whether part of it is still usable.
struct UnusableFile {
    const char* name;
    std::string bytes;
    bool keepsUsableMembers; ///< a copy is set aside and the file stays; otherwise it is moved aside
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }

class UnusableSettingsFile : public ::testing::TestWithParam<UnusableFile> {};

} // namespace

// Loads damaged bytes, checks the copy and the report, then saves and reloads to show that the
// store works on afterwards without a second copy or report.
TEST_P(UnusableSettingsFile, IsSetAsideReportedOnceAndNeverLost) {
    const UnusableFile& c = GetParam();
    TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    TempDirectory::WriteFile(path, c.bytes);

    engine::ScopedLogCapture log;
    JsonFileSettingsStore store(path);
    // Stops the test when there is no entry, because the next line indexes the list.
    ASSERT_EQ(log.Entries().size(), 1u);
    const engine::ScopedLogCapture::Entry& report = log.Entries()[0];

    std::vector<std::string> copies = CorruptCopies(directory);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::regex_match(copies[0], CORRUPT_NAME)) << copies[0];
    // The copy must hold the original bytes, not a re-serialized form of what could be parsed.
    EXPECT_EQ(TempDirectory::ReadFile(directory.Path() / copies[0]), c.bytes);
    EXPECT_NE(report.message.find(path.string()), std::string::npos) << report.message;
    EXPECT_NE(report.message.find(copies[0]), std::string::npos) << "says where the copy went: " << report.message;

    if (c.keepsUsableMembers) {
        EXPECT_EQ(report.level, LogLevel::Warning);
        EXPECT_EQ(store.GetString("good"), "yes");
        EXPECT_EQ(store.GetInt("level"), 5);
        // None of these is a string or a 32-bit integer: 1.5 has a fraction, true is a boolean,
        // 2147483648 is one more than INT32_MAX, and [] is an array. The report has to name each
        // one dropped.
        for (const char* skipped : {"fraction", "flag", "big", "list"}) {
            EXPECT_FALSE(store.HasKey(skipped)) << skipped;
            EXPECT_NE(report.message.find(skipped), std::string::npos) << report.message;
        }
        EXPECT_EQ(TempDirectory::ReadFile(path), c.bytes) << "untouched until the next save";
    } else {
        // With nothing usable the original is moved, not copied, so the path is free and the store
        // starts empty.
        EXPECT_EQ(report.level, LogLevel::Error);
        EXPECT_TRUE(store.AllValues().empty());
        EXPECT_FALSE(std::filesystem::exists(path));
    }

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    // This second store loads while the capture is still open, so the count below also shows that
    // the saved file reads without complaint.
    EXPECT_EQ(JsonFileSettingsStore(path).GetInt("fresh"), 1);
    // The load had already set the original aside, so the save must not add another copy.
    EXPECT_EQ(CorruptCopies(directory), copies);
    EXPECT_EQ(log.Entries().size(), 1u) << "reported once";
}

// The first five cases yield no values at all, including a file of zero bytes and one with 100000
// nested arrays. Only MemberOfBadType parses to an object, from which "good" and "level" are kept.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnusableSettingsFile,
    ::testing::Values(
        UnusableFile{"NotJson", "this is not json", false}, UnusableFile{"JsonArray", R"(["F_PLAYER", 1])", false},
        UnusableFile{"Truncated", R"({"F_PLAYER": "{\"data\":\"e30=\",)", false}, UnusableFile{"Empty", "", false},
        UnusableFile{"NestedTooDeep", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}", false},
        UnusableFile{"MemberOfBadType",
                     R"({"good": "yes", "fraction": 1.5, "flag": true, "level": 5, "big": 2147483648, "list": []})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonFileSettingsStore, UnreadableFileIsMovedAsideAndCopiesNeverOverwriteEachOther) {
    TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    engine::ScopedLogCapture log;

    // A directory where the file should be cannot be read as settings.
    std::filesystem::create_directory(path);
    // Construction alone moves the directory aside, which frees the path for the files written
    // below.
    JsonFileSettingsStore unreadable(path);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("cannot be read"), std::string::npos) << log.Entries()[0].message;
    EXPECT_FALSE(std::filesystem::exists(path));

    // Several bad files within the same second each keep their own copy.
    for (int i = 0; i < 3; ++i) {
        TempDirectory::WriteFile(path, "garbage " + std::to_string(i));
        JsonFileSettingsStore store(path);
    }
    std::vector<std::string> copies = CorruptCopies(directory);
    // Four copies: the directory and the three garbage files.
    ASSERT_EQ(copies.size(), 4u);
    std::vector<std::string> contents;
    for (const std::string& copy : copies) {
        EXPECT_TRUE(std::regex_match(copy, CORRUPT_NAME)) << copy;
        // The copy that is a directory has no bytes to read, so it counts above but is left out of
        // the contents.
        if (std::filesystem::is_regular_file(directory.Path() / copy))
            contents.push_back(TempDirectory::ReadFile(directory.Path() / copy));
    }
    // Sorted because the order of the copies' names need not be the order in which they were made.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
    EXPECT_EQ(log.Entries().size(), 4u);
}

// While the directory is read-only, the store can read the bad file but cannot move it away.
// Saving then would destroy the only copy, so Save() must refuse until setting aside works.
TEST(JsonFileSettingsStore, UnusableFileThatCannotBeSetAsideIsNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
    TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    TempDirectory::WriteFile(path, "the only copy");
    std::filesystem::permissions(directory.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    engine::ScopedLogCapture log;
    JsonFileSettingsStore store(path);
    store.SetInt("fresh", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(TempDirectory::ReadFile(path), "the only copy");

    // Once the directory can be written again, the next save sets the original aside first.
    std::filesystem::permissions(directory.Path(), std::filesystem::perms::owner_all);
    // The same store object is used again: it still has the value set earlier and still knows that
    // the original must be moved first.
    ASSERT_TRUE(store.Save());
    std::vector<std::string> copies = CorruptCopies(directory);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TempDirectory::ReadFile(directory.Path() / copies[0]), "the only copy");
    EXPECT_EQ(JsonFileSettingsStore(path).GetInt("fresh"), 1);
    EXPECT_EQ(log.Entries().size(), 2u) << "one report at load, one for the refused save";
}

// A file that stays damaged is read at every start: it is kept once per distinct content.
TEST(JsonFileSettingsStore, DamagedFileReadAtEveryStartIsKeptOncePerContent) {
    TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    engine::ScopedLogCapture log;
    for (const char* bytes : {R"({"good": "yes", "fraction": 1.5})", R"({"good": "yes", "fraction": 2.5})"}) {
        // The second pass overwrites the first damaged file, which is still in place because its
        // "good" member was usable.
        TempDirectory::WriteFile(path, bytes);
        for (int start = 0; start < 3; ++start) JsonFileSettingsStore store(path);
    }
    std::vector<std::string> copies = CorruptCopies(directory);
    // A copy per start would give six here; a start that finds its content already kept must reuse
    // that copy.
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents;
    for (const std::string& copy : copies) contents.push_back(TempDirectory::ReadFile(directory.Path() / copy));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{R"({"good": "yes", "fraction": 1.5})", R"({"good": "yes", "fraction": 2.5})"}));
    ASSERT_EQ(log.Entries().size(), 6u) << "every start still says where the copy is";
    // A start that makes no new copy must still name an existing one.
    for (const auto& entry : log.Entries())
        EXPECT_TRUE(entry.message.find(copies[0]) != std::string::npos || entry.message.find(copies[1]) != std::string::npos)
            << entry.message;
}

// A store opened only to look reports what is wrong and leaves the directory exactly as it was.
TEST(JsonFileSettingsStore, ReadOnlyStoreChangesNothingOnTheDisk) {
    for (const char* bytes : {"this is not json", R"({"good": "yes", "fraction": 1.5})"}) {
        SCOPED_TRACE(bytes);
        TempDirectory directory;
        const auto path = directory.Path() / "prefs.json";
        TempDirectory::WriteFile(path, bytes);
        // Looks like the leftover of a killed save and is made an hour old, so that a store with
        // write access would delete it at start.
        const auto stale = directory.Path() / "prefs.json.tmp-Ab12Cd";
        TempDirectory::WriteFile(stale, "half");
        std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        // Taken after both files are written and before the store opens, so a later difference can
        // only come from the store.
        const std::vector<std::string> before = directory.Names();

        engine::ScopedLogCapture log;
        JsonFileSettingsStore store(path, JsonFileSettingsStore::Access::ReadOnly);
        EXPECT_EQ(log.Entries().size(), 1u);
        store.SetInt("fresh", 1);
        // Setting a value still works in memory, but the save is refused and logs the second
        // entry.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(directory.Names(), before);
        EXPECT_EQ(TempDirectory::ReadFile(path), bytes);
    }
}

// A save killed before its rename leaves its temporary file; the next start removes it, but not a
// temporary file that a save elsewhere may still be writing, nor files that only look alike.
TEST(JsonFileSettingsStore, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
    TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    TempDirectory::WriteFile(path, R"({"level": 5})");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Only the first two should go: they have the settings file's prefix and a six-character
    // ending. "notes.txt" is a different kind of ending, and "other" is a different prefix. All
    // four are equally old, so the name decides.
    for (const char* name : {"prefs.json.tmp-Ab12Cd", "prefs.json.tmp-zz99ZZ", "prefs.json.tmp-notes.txt", "other.tmp-Ab12Cd"}) {
        TempDirectory::WriteFile(directory.Path() / name, "half a save");
        std::filesystem::last_write_time(directory.Path() / name, old);
    }
    // Its name has the same form as the removed ones; only its recent write time protects it.
    TempDirectory::WriteFile(directory.Path() / "prefs.json.tmp-Now123", "being written");

    engine::ScopedLogCapture log;
    JsonFileSettingsStore store(path);
    EXPECT_EQ(store.GetInt("level"), 5);
    EXPECT_EQ(directory.Names(), (std::vector<std::string>{"other.tmp-Ab12Cd", "prefs.json", "prefs.json.tmp-Now123",
                                                           "prefs.json.tmp-notes.txt"}));
    // Removing leftovers is routine and must not be logged.
    EXPECT_TRUE(log.Entries().empty());
}

// A settings file that is a link (to keep it on another disk, or in a synced folder) stays a link:
// the save replaces the file it leads to.
TEST(JsonFileSettingsStore, SaveThroughASymbolicLinkReplacesItsTarget) {
    TempDirectory directory;
    std::filesystem::create_directories(directory.Path() / "synced" / "deeper");
    std::filesystem::create_directories(directory.Path() / "data");
    const auto target = directory.Path() / "synced" / "deeper" / "prefs.json";
    const auto hop = directory.Path() / "synced" / "prefs.json";
    const auto path = directory.Path() / "data" / "prefs.json";
    TempDirectory::WriteFile(target, R"({"level": 5})");
    // Resolves to synced/deeper/prefs.json. Taken relative to the working directory or to the
    // first link's folder, it would lead nowhere.
    std::filesystem::create_symlink("deeper/prefs.json", hop); // relative to the link's folder
    std::filesystem::create_symlink(hop, path);

    JsonFileSettingsStore store(path);
    ASSERT_EQ(store.GetInt("level"), 5);
    store.SetInt("level", 6);
    ASSERT_TRUE(store.Save());

    // Renaming a new file onto the path itself would have replaced the link with a regular file
    // and left the target at 5.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_symlink(hop));
    EXPECT_EQ(JsonFileSettingsStore(target).GetInt("level"), 6);
    EXPECT_EQ(JsonFileSettingsStore(path).GetInt("level"), 6);
    std::vector<std::string> beside;
    // Looks in the target's folder, which should hold only the replaced file after the save.
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"prefs.json"}) << "no temporary file left";
}
