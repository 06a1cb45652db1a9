// The progress record survives the game being killed (SIGKILL) at any moment of a save: prefs.json
// is always the old complete record or the new one, and the temporary file a killed save leaves
// behind is tidied away by a later start once it is old enough.
//
// A forked child starts the way the game does (opens the data directory's store, loads the record)
// and then saves ever-newer records back to back through the run's own final save, so nearly every
// moment of its life is inside a save. The parent kills it after a random delay and checks the file.
#include "app/CommandLine.h"
#include "app/ProgressStore.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"
#include "tests/engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testutil::TempDirectory;

namespace {

constexpr int KILLS = 200;
/// Long enough to cover the child's start and a few saves on a disk that flushes slowly, short
/// enough that most kills land while the child is saving.
constexpr int MAX_DELAY_MICROSECONDS = 30000;
/// The store's cleanup removes temporaries older than a minute; leftovers are dated back past that.
constexpr auto AGED_BY = std::chrono::minutes(2);
constexpr auto CLEANUP_AGE = std::chrono::minutes(1);
constexpr std::string_view TEMPORARY_PREFIX = "prefs.json.tmp-";

/// What the child tells the parent, in memory both share. A record's coins are its number.
struct Progress {
    std::atomic<int> opened{0};   ///< the child has opened the store (and so tidied stale temporaries)
    std::atomic<int> begun{0};    ///< the number of the record whose save started last
    std::atomic<int> finished{0}; ///< the number of the record whose save returned last
};
static_assert(std::atomic<int>::is_always_lock_free, "the counters are shared between processes");

/// Never returns: saves records numbered on from the stored one until it is killed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& data, Progress& progress) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    CommandLineOptions options;
    options.dataDirectory = data.string();
    std::ostringstream err;
    if (!ProgressStore::Open(options, err)) ::_exit(3);
    progress.opened = 1;
    PlayerData::Load(PlayerData::JSON_DATA_KEY);
    PlayerData& record = PlayerData::Instance();
    for (;;) {
        const int next = record.coins + 1;
        record.coins = next;
        progress.begun = next;
        if (!ProgressStore::SaveAndReport(err)) ::_exit(4);
        progress.finished = next;
    }
}

/// The stored record's number, or nothing (and `problem` says why) when prefs.json is not a
/// complete record that passes its check.
std::optional<int> StoredNumber(const std::filesystem::path& prefs, std::string& problem) {
    if (!std::filesystem::exists(prefs)) {
        problem = "prefs.json is missing";
        return std::nullopt;
    }
    engine::Prefs::Install(
        std::make_unique<engine::JsonFileSettingsStore>(prefs, engine::JsonFileSettingsStore::Access::ReadOnly));
    std::optional<std::string> text = StorageUtility::LoadText(PlayerData::JSON_DATA_KEY);
    engine::Prefs::Install(nullptr);
    std::optional<PlayerData> record = text ? PlayerData::FromJson(*text, &problem) : std::nullopt;
    if (!record) {
        problem = "prefs.json holds no usable record (" + problem + "): " + TempDirectory::ReadFile(prefs);
        return std::nullopt;
    }
    return record->coins;
}

/// The system call the process is in, as /proc shows it, for the tally of where kills landed.
std::string CurrentSystemCall(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string first;
    if (!(in >> first)) return "unknown";
    if (first == "running") return first;
    const long number = std::strtol(first.c_str(), nullptr, 10);
    switch (number) {
    case SYS_write: return "write";
    case SYS_fsync: return "fsync";
#ifdef SYS_rename
    case SYS_rename: return "rename";
#endif
    case SYS_renameat: return "rename";
#ifdef SYS_renameat2
    case SYS_renameat2: return "rename";
#endif
    default: return "other";
    }
}

class SaveKill : public ::testing::Test {
protected:
    void SetUp() override {
        void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        _progress = new (shared) Progress();
    }
    void TearDown() override {
        if (_progress) ::munmap(_progress, sizeof(Progress));
        engine::Prefs::Install(nullptr);
        engine::DataDirectory::ClearOverride();
        PlayerData::CreateDefaultData();
    }

    /// Runs the child for `delay` (and, with untilOpened, until it has opened the store) and kills
    /// it. The system call it was in at that moment.
    std::string KillAfter(std::chrono::microseconds delay, bool untilOpened = false) {
        _progress->opened = 0;
        const pid_t pid = ::fork();
        if (pid == 0) SaveUntilKilled(_data.Path(), *_progress);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return "unknown";
        std::this_thread::sleep_for(delay);
        // Bounded only so that a child stuck for good fails the test instead of hanging it.
        for (int wait = 0; untilOpened && !_progress->opened && wait < 60000; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::string systemCall = CurrentSystemCall(pid);
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own, status " << status;
        return systemCall;
    }

    /// The temporaries beside prefs.json, and whether any is older than the cleanup's age.
    std::vector<std::filesystem::path> Temporaries(bool& anyStale, std::string& others) const {
        std::vector<std::filesystem::path> found;
        anyStale = false;
        const auto now = std::filesystem::file_time_type::clock::now();
        for (const auto& entry : std::filesystem::directory_iterator(_data.Path())) {
            const std::string name = entry.path().filename().string();
            if (name == engine::DataDirectory::PREFS_FILE_NAME) continue;
            if (!name.starts_with(TEMPORARY_PREFIX)) {
                others += " " + name;
                continue;
            }
            found.push_back(entry.path());
            if (now - std::filesystem::last_write_time(entry.path()) >= CLEANUP_AGE) anyStale = true;
        }
        return found;
    }

    TempDirectory _data;
    Progress* _progress = nullptr;
};

TEST_F(SaveKill, EveryKillLeavesTheOldOrTheNewRecordAndAStartTidiesStaleTemporaries) {
    // The record the first child starts from, saved as a run saves.
    CommandLineOptions options;
    options.dataDirectory = _data.Path().string();
    std::ostringstream err;
    ASSERT_TRUE(ProgressStore::Open(options, err)) << err.str();
    PlayerData::CreateDefaultData();
    ASSERT_TRUE(ProgressStore::SaveAndReport(err)) << err.str();
    engine::Prefs::Install(nullptr);

    const std::filesystem::path prefs = _data.Path() / engine::DataDirectory::PREFS_FILE_NAME;
    std::mt19937 delays(20261226); // fixed, so a failure can be run again as it happened
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    int insideSave = 0;
    int temporariesLeft = 0;
    int staleChecks = 0;
    std::map<std::string, int> systemCalls;
    bool agedWaiting = false;
    for (int kill = 0; kill < KILLS; ++kill) {
        systemCalls[KillAfter(std::chrono::microseconds(delay(delays)))]++;
        const int begun = _progress->begun;
        const int finished = _progress->finished;
        if (begun != finished) ++insideSave;

        std::string problem;
        std::optional<int> stored = StoredNumber(prefs, problem);
        ASSERT_TRUE(stored) << "kill " << kill << ": " << problem;
        ASSERT_TRUE(*stored == finished || *stored == begun)
            << "kill " << kill << ": prefs.json holds record " << *stored << ", not the old (" << finished
            << ") or the new (" << begun << ")";
        // The next child numbers on from what is stored.
        _progress->begun = *stored;
        _progress->finished = *stored;

        // A start that got as far as opening the store has removed every temporary dated back.
        bool anyStale = false;
        std::string others;
        std::vector<std::filesystem::path> temporaries = Temporaries(anyStale, others);
        ASSERT_TRUE(others.empty()) << "kill " << kill << " left beside prefs.json:" << others;
        if (agedWaiting && _progress->opened) {
            ++staleChecks;
            ASSERT_FALSE(anyStale) << "kill " << kill << ": a start left a temporary older than the cleanup's age";
            agedWaiting = false;
        }
        if (!temporaries.empty()) ++temporariesLeft;
        for (const std::filesystem::path& temporary : temporaries) {
            std::filesystem::last_write_time(temporary, std::filesystem::file_time_type::clock::now() - AGED_BY);
            agedWaiting = true;
        }
    }

    // One more start that gets past opening the store: nothing stale may stay.
    KillAfter(std::chrono::microseconds(0), true);
    ASSERT_TRUE(_progress->opened);
    bool anyStale = false;
    std::string others;
    Temporaries(anyStale, others);
    EXPECT_FALSE(anyStale);

    // Kills that never land in a save prove nothing; the figures go into the test's output.
    EXPECT_GT(insideSave, 0);
    EXPECT_GT(temporariesLeft, 0);
    EXPECT_GT(staleChecks, 0);
    std::cout << "kills " << KILLS << ", inside a save " << insideSave << ", temporary left behind "
              << temporariesLeft << ", stale cleanups checked " << staleChecks << ", last record "
              << _progress->finished.load() << "; at the kill:";
    for (const auto& [systemCall, count] : systemCalls) std::cout << " " << systemCall << " " << count;
    std::cout << "\n";
}

} // namespace
