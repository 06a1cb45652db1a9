/*
 * Starts the game binary with special command lines and checks exit status, standard output and
 * standard error. One parameterized test runs a table of rows, each as its own process: status 2
 * means the line was refused as wrong usage, status 1 that an acceptable line failed later for
 * want of a display. A separate test covers --version and --help, which succeed and write to
 * standard output alone. Both tests skip themselves when no binary path is available.
 */
#include "engine/platform/AppInfo.h"
#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

using testutil::RunResult;

namespace {

// One table row. Members are filled in order, so a row may stop after exitCode and leave `says`
// empty. The name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
struct Invocation {
    const char* name;
    // Holds only what follows the program name; an empty list is a plain start of the game.
    std::vector<std::string> arguments;
    // Also selects the extra check in the test body: 2 demands the usage text, 1 demands the hint
    // at --headless.
    int exitCode;
    const char* says = ""; ///< a text the error line must hold
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Invocation& c, std::ostream* os) { *os << c.name; }

// Runs without a usable display, so a case that gets as far as opening the window fails there
// instead of playing.
class CommandLineErrors : public ::testing::TestWithParam<Invocation> {
protected:
    // Changes the environment of the test process itself, once before the first row. The final 1
    // replaces a value the shell may already have set.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    // Later suites in this process start without the variable, whatever it held before.
    static void TearDownTestSuite() { unsetenv("SDL_VIDEODRIVER"); }
};

} // namespace

// The demands shared by all rows come first: the status, silence on standard output and a single
// error line with the program's prefix. Those that depend on the row follow.
TEST_P(CommandLineErrors, SayWhatIsWrongInOneLine) {
    const std::string binary = testutil::SpinbrawlBinary();
    // GTEST_SKIP returns from the test body, so nothing below tries to start an empty path.
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    // As on a machine without a desktop, whatever display the developer's own shell has.
    RunResult run = testutil::Run(binary, GetParam().arguments, {"DISPLAY", "WAYLAND_DISPLAY"});
    // EXPECT rather than ASSERT: after a wrong status the checks below still run and show what the
    // program printed.
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // A script that reads standard output must not get half a result from a run that failed.
    EXPECT_EQ(run.out, "");
    // The whole error text is attached, because a bare count would not tell which extra line
    // appeared.
    ASSERT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(run.err.starts_with("spinbrawl: ")) << run.err;
    // The line count above already holds here, so the usage text has to share the one line with
    // the complaint.
    if (GetParam().exitCode == 2) {
        EXPECT_NE(run.err.find("usage: spinbrawl"), std::string::npos) << run.err;
    }
    // Without a display the player can still run the game with --headless, so the message has to
    // name that option.
    if (GetParam().exitCode == 1) {
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    }
    // An empty text is found at position 0 of any string, so a row without `says` asks for nothing
    // more here.
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineErrors,
    ::testing::Values(Invocation{"UnknownOption", {"--frobnicate"}, 2},
                      Invocation{"UnknownOptionOfACommand", {"progress", "--yaml"}, 2},
                      Invocation{"MissingDataDirectory", {"--data-dir"}, 2},
                      Invocation{"MissingDataDirectoryAfterTheCommand", {"progress", "--data-dir"}, 2},
                      Invocation{"OptionInPlaceOfTheValue", {"--data-dir", "--json", "progress"}, 2},
                      Invocation{"StrayArgument", {"progress", "extra"}, 2},
                      Invocation{"UnknownCommand", {"fly"}, 2},
                      Invocation{"CommandOptionBeforeTheCommand", {"--json", "progress"}, 2},
                      // A command word after an option of play would leave that option unused.
                      Invocation{"PlayFlagBeforeACommand", {"--bot", "progress"}, 2, "'--bot' does not apply to 'progress'"},
                      Invocation{"PlayOptionBeforeACommand", {"--size", "junk", "level", "3"}, 2,
                                 "'--size' does not apply to 'level'"},
                      Invocation{"FlagWithAValue", {"progress", "--json=yes"}, 2},
                      Invocation{"BackwardLevelRange", {"--headless", "--bot", "--levels", "3-1"}, 2},
                      Invocation{"LevelRangeWithoutADash", {"--headless", "--bot", "--levels", "3"}, 2},
                      Invocation{"LevelRangeFromZero", {"--headless", "--bot", "--levels", "0-2"}, 2},
                      // Levels end at the last one, so no level arithmetic can overflow.
                      Invocation{"LevelPastTheLast", {"level", "100001"}, 2, "from 1 to 100000"},
                      Invocation{"LevelBelowTheFirst", {"level", "-4"}, 2, "from 1 to 100000"},
                      Invocation{"PlayLevelAtTheLargestInt", {"--headless", "--level", "2147483647"}, 2, "from 1 to 100000"},
                      Invocation{"LevelRangeAtTheLargestInt",
                                 {"--headless", "--bot", "--levels", "2147483647-2147483647"}, 2, "<= 100000"},
                      Invocation{"LevelRangeEndingPastTheLast", {"--headless", "--bot", "--levels", "99999-100001"}, 2,
                                 "<= 100000"},
                      // Numbers past what an int or the game holds name the real range.
                      Invocation{"LevelPastEveryInt", {"level", "99999999999"}, 2, "from 1 to 100000"},
                      Invocation{"CheckPointPastEveryInt", {"level", "1", "--checkpoint", "99999999999"}, 2,
                                 "from 0 to 2147483647"},
                      Invocation{"SecondsPastTheLimit", {"--headless", "--seconds", "1e10"}, 2, "from 0 to 1000000000"},
                      Invocation{"MaxSecondsPastTheLimit", {"--headless", "--bot", "--max-seconds", "1e10"}, 2,
                                 "at most 1000000000"},
                      Invocation{"NoTimeAtAll", {"--headless", "--bot", "--max-seconds", "0"}, 2},
                      Invocation{"BotOptionWithoutTheBot", {"--headless", "--report", "r.jsonl"}, 2},
                      Invocation{"BotWithASingleLevel", {"--headless", "--bot", "--level", "3"}, 2},
                      // Options that would do nothing in this run are refused, not ignored.
                      Invocation{"ReportOfTheWindowBot", {"--bot", "--report", "r.jsonl"}, 2, "--report needs --headless"},
                      Invocation{"SizeWithoutTheWindow", {"--headless", "--size", "540x960"}, 2, "--size needs the window"},
                      Invocation{"SizeWithoutAnX", {"--size", "540"}, 2},
                      Invocation{"SizeTooSmall", {"--size", "10x960"}, 2},
                      Invocation{"ScreenshotWithoutTheWindow", {"--headless", "--screenshot", "a.png"}, 2},
                      Invocation{"ScreenshotAtAnUnknownMoment", {"--screenshot", "a.png", "--screenshot-at", "dawn"}, 2,
                                 "not seconds or knockdown"},
                      Invocation{"ScreenshotMomentWithoutAScreenshot", {"--screenshot-at", "knockdown"}, 2},
                      Invocation{"KnockDownPictureOfTheBot", {"--bot", "--screenshot", "a.png", "--screenshot-at", "knockdown"}, 2},
                      Invocation{"UnknownAdProvider", {"--headless", "--ads", "real"}, 2, "not none, simulated or bridge"},
                      Invocation{"AdProviderOfACommand", {"progress", "--ads", "none"}, 2, "does not apply"},
                      // A recording is one attempt that a replay can start again the same way.
                      Invocation{"RecordAndReplay", {"--record", "a", "--replay", "b"}, 2, "do not go together"},
                      Invocation{"RecordNobodyPlaying", {"--headless", "--record", "a"}, 2, "needs --bot"},
                      Invocation{"RecordTheWindowBot", {"--bot", "--record", "a"}, 2, "--record with --bot needs --headless"},
                      Invocation{"RecordManyBotLevels", {"--headless", "--bot", "--levels", "1-3", "--record", "a"}, 2,
                                 "--levels N-N"},
                      Invocation{"RecordAScreenshot", {"--screenshot", "a.png", "--record", "a"}, 2, "leave out --screenshot"},
                      Invocation{"RecordOnAnotherAdNetwork", {"--headless", "--bot", "--levels", "2-2", "--ads", "none", "--record", "a"},
                                 2, "simulated ads offline"},
                      Invocation{"ReplayByTheBot", {"--headless", "--bot", "--replay", "a"}, 2, "it takes only --headless"},
                      Invocation{"ReplayAtAnotherLevel", {"--headless", "--level", "3", "--replay", "a"}, 2,
                                 "it takes only --headless"},
                      Invocation{"ReplaySecondsWithoutAScreenshot", {"--headless", "--seconds", "3", "--replay", "a"}, 2,
                                 "needs --screenshot"},
                      // No display to open the window on: one line suggesting --headless.
                      Invocation{"BalanceBackwardRange", {"balance", "--levels", "5-2"}, 2, "is not A-B"},
                      Invocation{"BalanceNoJobs", {"balance", "--jobs", "0"}, 2, "jobs '0' is not a whole number"},
                      Invocation{"BalanceTimeLimitBelowZero", {"balance", "--time-limit=-1"}, 2, "time limit '-1'"},
                      Invocation{"BalanceOutWithoutADirectory", {"balance", "--out"}, 2, "needs a value DIR"},
                      Invocation{"BalanceOptionOfAnotherCommand", {"balance", "--json"}, 2, "does not apply to 'balance'"},
                      Invocation{"BalanceStrayArgument", {"balance", "3-5"}, 2, "unexpected argument '3-5'"},
                      Invocation{"BalanceOptionBeforeTheCommand", {"--out", "d", "balance"}, 2, "must follow its command"},
                      Invocation{"StartProgressWithoutTheBot", {"--headless", "--start-progress", "5:1:1"}, 2, "need --bot"},
                      Invocation{"StartProgressAtAttackZero", {"--headless", "--bot", "--start-progress", "5:0:1"}, 2,
                                 "is not C:A:D"},
                      Invocation{"StartProgressWithTwoParts", {"--headless", "--bot", "--start-progress", "5:1"}, 2,
                                 "is not C:A:D"},
                      Invocation{"StartProgressPastTheMostCoins",
                                 {"--headless", "--bot", "--start-progress", "1000000000:1:1"}, 2, "is not C:A:D"},
                      Invocation{"StartProgressOnKeptProgress",
                                 {"--headless", "--bot", "--keep-progress", "--start-progress", "5:1:1"}, 2,
                                 "leave out --keep-progress"},
                      Invocation{"NoDisplay", {}, 1},
                      Invocation{"NoDisplayForTheBot", {"--bot", "--level", "3", "--screenshot", "a.png"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the error table: these two requests are answered, not refused, so the text
// goes to standard output, standard error stays empty and the status is 0.
TEST(CommandLine, VersionAndHelpGoToStandardOutput) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";

    RunResult version = testutil::Run(binary, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The expected version is the one linked into this test, so the test and the binary have to be
    // built from the same version. The comparison is exact, including the single newline at the
    // end.
    EXPECT_EQ(version.out, "spinbrawl " + std::string(engine::AppInfo::Version()) + "\n");
    EXPECT_EQ(version.err, "");

    RunResult help = testutil::Run(binary, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    std::vector<std::string> lines = RunResult::Lines(help.out);
    // ASSERT, because lines[0] is read next and must exist.
    ASSERT_GT(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("usage: spinbrawl")) << lines[0];
    // Looks for each topic anywhere in the text, so the help can be reordered freely. The failure
    // message names the topic that is absent.
    for (const char* topic : {"--version", "--data-dir DIR", "progress", "--json", "1 to 100000", "--ads WHO"})
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
}
