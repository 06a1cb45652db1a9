/*
 * Checks that analytics calls end up as whole JSON lines in a report file, and that the launch
 * count survives in the settings file. The fixture points the data directory and the settings at a
 * temporary folder; StartServices then initialises VeltoAnalytics as a launch would, and ReadLines
 * parses the report back for comparison. Later tests drive AnalyticsJsonLines directly to reach
 * its size limit and its write failures. Analytics, settings and the directory override are
 * process-wide, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "services/Internal/Analytics/AnalyticsJsonLines.h"
#include "services/VeltoAnalytics.h"
#include "tests/engine/platform/TempDirectory.h"

using Velto::Mob::VeltoAnalytics;
using Velto::Mob::Internal::Analytics::AnalyticsConfig;
using Velto::Mob::Internal::Analytics::AnalyticsJsonLines;
using Velto::Mob::Internal::Analytics::AnalyticsVendor;

namespace {

// A line that does not parse fails the test and is left out of the result, so the vector can be
// shorter than the file. An empty file gives an empty vector.
std::vector<engine::Json> ReadLines(const std::filesystem::path& path) {
    std::vector<engine::Json> lines;
    std::istringstream text(testutil::TempDirectory::ReadFile(path));
    for (std::string line; std::getline(text, line);) {
        std::string error;
        auto parsed = engine::ParseJson(line, &error);
        EXPECT_TRUE(parsed.has_value()) << "not a JSON line: " << line << " (" << error << ")";
        if (parsed) lines.push_back(*parsed);
    }
    return lines;
}

/// A fresh install: an empty data directory with the settings file in it, nothing initialised.
class AnalyticsTest : public ::testing::Test {
protected:
    // `data` is a member, so its folder exists before this body runs. The override and the store
    // come first so that the reset already finds the temporary settings in place.
    AnalyticsTest() {
        engine::DataDirectory::SetOverride(data.Path());
        InstallStore();
        VeltoAnalytics::Reset();
    }
    ~AnalyticsTest() override {
        // This body runs before `data` is destroyed, so analytics, settings and override are all
        // released while the folder is still there.
        VeltoAnalytics::Reset();
        engine::Prefs::Install(nullptr);
        engine::DataDirectory::ClearOverride();
    }

    /// The settings as a new run of the app finds them on the disk.
    void InstallStore() {
        engine::Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(data.Path() / engine::DataDirectory::PREFS_FILE_NAME));
    }
    /// What the services' start-up does for analytics: once initialised, nothing more.
    static void StartServices(AnalyticsVendor vendor) {
        // Init receives the address of a local, so that pointer is good only until this function
        // returns.
        const AnalyticsConfig config{vendor, "app-id", "desktop", "Spin Brawl"};
        // Stops a second start in the same run from counting another launch. With the None vendor
        // IsInited stays false, so this guard does not hold back a repeated call.
        if (VeltoAnalytics::IsInited()) return;
        VeltoAnalytics::Init(&config);
        VeltoAnalytics::OnAppStarted();
    }
    std::filesystem::path Reports() const { return data.Path() / AnalyticsJsonLines::FILE_NAME; }

    testutil::TempDirectory data;
};

// `reported` stands for three results at once: analytics is initialised, it is enabled, and the
// report file exists.
struct VendorCase {
    const char* name;
    AnalyticsVendor vendor;
    bool reported;
};
void PrintTo(const VendorCase& c, std::ostream* out) { *out << c.name; }

class AnalyticsVendorTest : public AnalyticsTest, public ::testing::WithParamInterface<VendorCase> {};

// Four calls must give exactly four lines, which also shows that starting the app writes no line
// of its own. With None not even an empty file may appear, yet the launch count still reaches 1.
TEST_P(AnalyticsVendorTest, AnyVendorReportsToTheFileNoneDropsEverythingAndTheLaunchCountRisesEither) {
    StartServices(GetParam().vendor);
    VeltoAnalytics::OnGameStarted("1");
    VeltoAnalytics::OnGameFinished("1");
    VeltoAnalytics::OnGameFailed("2", "");
    VeltoAnalytics::TrackCustomEvent("ad_attack_done", "");

    EXPECT_EQ(VeltoAnalytics::IsInited(), GetParam().reported);
    EXPECT_EQ(VeltoAnalytics::IsEnabled(), GetParam().reported);
    EXPECT_EQ(std::filesystem::exists(Reports()), GetParam().reported);
    if (GetParam().reported) {
        EXPECT_EQ(ReadLines(Reports()).size(), 4u);
    }
    EXPECT_EQ(VeltoAnalytics::GetAppLaunchCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Vendors, AnalyticsVendorTest,
                         ::testing::Values(VendorCase{"None", AnalyticsVendor::None, false},
                                           VendorCase{"TalkingData", AnalyticsVendor::TalkingData, true},
                                           VendorCase{"Umeng", AnalyticsVendor::Umeng, true},
                                           VendorCase{"DataRangers", AnalyticsVendor::DataRangers, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, AMissingConfigurationThrowsAndInitialisesNothing) {
    // A try block is used because the message is compared as well as the throw. FAIL returns from
    // the test, so the checks after the block run only once the exception was caught.
    try {
        VeltoAnalytics::Init(nullptr);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "AnyalyticsConfig is null!");
    }
    EXPECT_FALSE(VeltoAnalytics::IsInited());
    EXPECT_FALSE(VeltoAnalytics::IsEnabled());
}

TEST_F(AnalyticsTest, TheLaunchCountIsOneFromTheFirstStartAndIsOnTheDiskAtOnce) {
    EXPECT_EQ(VeltoAnalytics::GetAppLaunchCount(), 0);
    StartServices(AnalyticsVendor::TalkingData);
    EXPECT_EQ(VeltoAnalytics::GetAppLaunchCount(), 1);
    StartServices(AnalyticsVendor::TalkingData); // a second start-up in the same run
    EXPECT_EQ(VeltoAnalytics::GetAppLaunchCount(), 1);

    // The next run reads the file, without anything having saved the settings on the way out.
    InstallStore();
    // Clears the initialised state as a new process would. Without it StartServices would return
    // early and the count would stay at 1 instead of rising to 2.
    VeltoAnalytics::Reset();
    EXPECT_EQ(VeltoAnalytics::GetAppLaunchCount(), 1);
    StartServices(AnalyticsVendor::None);
    EXPECT_EQ(VeltoAnalytics::GetAppLaunchCount(), 2);
}

TEST_F(AnalyticsTest, EachReportIsOneReadableLineWithItsTimeKindAndFields) {
    StartServices(AnalyticsVendor::TalkingData);
    VeltoAnalytics::OnGameStarted("12");
    VeltoAnalytics::OnGameFailed("12", "");
    VeltoAnalytics::TrackCustomEvent("Revive", "lv_12");
    VeltoAnalytics::OnGameFinished("12");
    VeltoAnalytics::TrackCustomEvent("APP_VER_1.0.0", "");
    VeltoAnalytics::TrackCustomEvent("ad_defense_fail", "");

    // The two empty strings are treated differently: an empty cause is kept as "", while an empty
    // parameter leaves out "parameters" altogether. A parameter that is present is nested under
    // the event's own name, as in Revive with lv_12.
    const std::vector<engine::Json> expected = {
        {{"kind", "start"}, {"level", "12"}},
        {{"kind", "fail"}, {"level", "12"}, {"cause", ""}},
        {{"kind", "custom"}, {"event", "Revive"}, {"parameters", {{"Revive", "lv_12"}}}},
        {{"kind", "finish"}, {"level", "12"}},
        {{"kind", "custom"}, {"event", "APP_VER_1.0.0"}},
        {{"kind", "custom"}, {"event", "ad_defense_fail"}},
    };
    std::vector<engine::Json> lines = ReadLines(Reports());
    ASSERT_EQ(lines.size(), expected.size());
    // regex_match must cover the whole string, so the time needs exactly three decimals and the
    // closing Z, with nothing before or after.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        ASSERT_TRUE(lines[i].contains("time"));
        EXPECT_TRUE(std::regex_match(lines[i]["time"].get<std::string>(), utc));
        // This relies on engine::Json keeping keys in the order they were read; sorted by name,
        // "cause", "event" and "kind" would all come before "time".
        EXPECT_EQ(lines[i].begin().key(), "time") << "the time leads each line";
        // The time differs on every run, so it is removed once checked and the remaining fields
        // can be compared as a whole.
        lines[i].erase("time");
        EXPECT_EQ(lines[i], expected[i]);
    }
}

TEST_F(AnalyticsTest, PastItsLimitTheFileMovesAsideAndNoLineIsCutOrLost) {
    // Twenty events of about 85 bytes make some 1700 bytes, over four times this limit, so the
    // file has to move aside more than once.
    constexpr std::uintmax_t LIMIT = 400;
    AnalyticsJsonLines file(Reports(), LIMIT);
    constexpr int EVENTS = 20; // about 85 bytes each: several rotations
    for (int i = 0; i < EVENTS; ++i) file.CustomEvent("Revive", "lv_" + std::to_string(i));

    std::filesystem::path older = Reports();
    // += appends to the file name itself, giving a sibling of the report; the / operator would
    // name an entry inside it.
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    // Both files must respect the limit, so the move has to come before the write that would cross
    // it, not after.
    EXPECT_LE(std::filesystem::file_size(Reports()), LIMIT);
    EXPECT_LE(std::filesystem::file_size(older), LIMIT);
    // The older file is read first so that the joined list runs in the order the events were
    // written.
    std::vector<engine::Json> lines = ReadLines(older);
    const std::vector<engine::Json> current = ReadLines(Reports());
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_FALSE(lines.empty());
    // The two files hold the latest events, in order, ending with the last.
    const int first = EVENTS - static_cast<int>(lines.size());
    // If 7 lines remain, `first` is 20 - 7 = 13 and they must read lv_13 to lv_19. A line lost in
    // between would shift the numbers and fail here.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["parameters"]["Revive"], "lv_" + std::to_string(first + static_cast<int>(i)));
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsLoggedOnceAndPlayGoesOn) {
    // A regular file takes the place of the parent folder, so no directory can be created beneath
    // that path.
    testutil::TempDirectory::WriteFile(data.Path() / "not-a-folder", "x");
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    // The two cases fail at different steps: the first path cannot be opened, while /dev/full on
    // Linux opens normally and then refuses each write for lack of space.
    const Case cases[] = {
        {"a folder that cannot be made", data.Path() / "not-a-folder" / AnalyticsJsonLines::FILE_NAME},
        {"a full disk", "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture log(engine::LogLevel::Warning);
        // Each case has its own writer and must give its own warning, so the first case's warning
        // may not silence the second. Three writes to one writer still give a single entry.
        AnalyticsJsonLines file(c.path);
        file.StartLevel("1");
        file.CustomEvent("Revive", "lv_1");
        file.FinishLevel("1");
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("[VeltoMob] analytics: cannot write " + c.path.string()), std::string::npos)
            << log.Entries()[0].message;
    }
}

TEST_F(AnalyticsTest, ADiskThatFillsMidLineLeavesOnlyWholeLines) {
    AnalyticsJsonLines file(Reports());
    file.StartLevel("1");
    // Reading the size straight after one call also requires the line to be on disk already, not
    // waiting in a buffer.
    const std::uintmax_t before = std::filesystem::file_size(Reports());

    // The disk takes ten more bytes: the next line is cut inside its text.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignoring it
    // turns the event into an ordinary write error, so this must come before the limit is lowered.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit changes; the hard limit keeps its value, which lets the process raise
    // the soft one again afterwards.
    full.rlim_cur = static_cast<rlim_t>(before + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    {
        engine::ScopedLogCapture log(engine::LogLevel::Warning);
        file.CustomEvent("Revive", "lv_1");
        // EXPECT and not ASSERT, because a return here would skip the restoring below and leave
        // the limit on every file this process writes.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(std::filesystem::file_size(Reports()), before) << "the cut line was taken back";
    // The same writer must recover once there is room: the start and finish lines remain, and the
    // custom event between them is lost as a whole.
    file.FinishLevel("1");
    const std::vector<engine::Json> lines = ReadLines(Reports());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[1]["kind"], "finish");
}

} // namespace
