/*
 * Lets the built program's bot play real levels without a window and checks the report it prints:
 * one JSON object per level, then a summary line. Spinbrawl() adds the fixture's data folder to
 * each command, so the runs within one test share their saved progress while the tests stay apart
 * from each other. The lines are indexed by level, so each test asserts their number before it
 * parses them.
 */
#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

using testutil::RunResult;
using testutil::TempDirectory;

namespace {

class BotRun : public ::testing::Test {
protected:
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    }
    RunResult Spinbrawl(std::vector<std::string> arguments) {
        arguments.push_back("--data-dir");
        arguments.push_back(_data.Path().string());
        return testutil::Run(_binary, arguments);
    }
    /// The report without the real time it took, which is all that may differ between runs.
    static std::string WithoutRealTime(const std::string& report) {
        // The comma after the number is removed with it, so this works only while another member
        // follows realSeconds in the object. The character class also covers exponents such as
        // 1.5e-05.
        return std::regex_replace(report, std::regex("\"realSeconds\":[0-9.e+-]+,"), "");
    }

    std::string _binary;
    TempDirectory _data;
};

TEST_F(BotRun, PlaysTheFirstThreeLevelsToTheExitTheSameWayEveryTime) {
    // Three level lines and the summary, hence the four lines expected below.
    RunResult run = Spinbrawl({"--headless", "--bot", "--levels", "1-3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = RunResult::Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    int earned = 0;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json level = nlohmann::json::parse(lines[static_cast<std::size_t>(i)]);
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_EQ(level["result"], "won") << lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(level["enemiesDefeated"], level["totalEnemies"]);
        EXPECT_GT(level["totalEnemies"].get<int>(), 0);
        EXPECT_GT(level["gameSeconds"].get<double>(), 0.0);
        for (const char* member : {"realSeconds", "knockDowns", "revives", "coins"}) EXPECT_TRUE(level.contains(member));
        earned += level["coins"].get<int>();
    }
    EXPECT_EQ(lines[3], "bot: 3/3 levels won");
    EXPECT_GT(earned, 0);

    RunResult progress = Spinbrawl({"progress", "--json"});
    ASSERT_EQ(progress.exitCode, 0) << progress.err;
    const nlohmann::json saved = nlohmann::json::parse(progress.out);
    // After levels 1 to 3 the saved number is that of the next level to play.
    EXPECT_EQ(saved["levelNumber"], 4);
    EXPECT_GE(saved["coins"].get<int>(), 0);
    EXPECT_LE(saved["coins"].get<int>(), earned) << "what was not spent on upgrades is kept";

    // The data folder now holds progress that stands at level 4. The same report must come out all
    // the same, so a run over a given range may not depend on what an earlier one saved.
    RunResult again = Spinbrawl({"--headless", "--bot", "--levels", "1-3"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(WithoutRealTime(again.out), WithoutRealTime(run.out));
}

TEST_F(BotRun, ALevelThatTakesTooLongIsATimeoutAndTheReportCanGoToAFile) {
    const std::string report = (_data.Path() / "report.jsonl").string();
    // Three seconds are too few to finish the level. Running out of time is a result like any
    // other, so the exit code is still 0.
    RunResult run = Spinbrawl({"--headless", "--bot", "--levels", "2-2", "--max-seconds", "3", "--report", report});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("bot: 0/1 levels won"), std::string::npos) << run.out;
    RunResult read = testutil::Run("/bin/cat", {report});
    const std::vector<std::string> lines = RunResult::Lines(read.out);
    // The file gets the level's line and the summary, and the summary is printed on standard
    // output as well.
    ASSERT_EQ(lines.size(), 2u) << read.out;
    EXPECT_EQ(nlohmann::json::parse(lines[0])["result"], "timeout");
    EXPECT_EQ(lines[1], "bot: 0/1 levels won");
}

TEST_F(BotRun, AReportThatCannotBeWrittenFailsBeforePlaying) {
    // The folders above the file do not exist, so it cannot be opened. No range is given because
    // no level should be reached, which the empty standard output confirms.
    RunResult run = Spinbrawl({"--headless", "--bot", "--report", (_data.Path() / "no" / "such" / "r").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// The first forty levels as a player meets them, in the build the suite runs (with its memory and
// undefined-behaviour checks): every level ends won or failed, none runs into the time limit, and
// what a level that did not end won left behind is said on standard error.
TEST_F(BotRun, PlaysTheFirstFortyLevelsToAnEnd) {
    RunResult run = Spinbrawl({"--headless", "--bot", "--levels", "1-40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = RunResult::Lines(run.out);
    ASSERT_EQ(lines.size(), 41u) << run.out;
    int won = 0;
    for (int i = 0; i < 40; ++i) {
        const nlohmann::json level = nlohmann::json::parse(lines[static_cast<std::size_t>(i)]);
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_NE(level["result"], "timeout") << lines[static_cast<std::size_t>(i)];
        EXPECT_LE(level["enemiesDefeated"].get<int>(), level["totalEnemies"].get<int>());
        // The space after the number matters: without it the search for level 1 would also be
        // satisfied by a line about level 12.
        if (level["result"] == "won") ++won;
        else EXPECT_NE(run.err.find("bot: level " + std::to_string(i + 1) + " "), std::string::npos) << run.err;
    }
    // The summary has to agree with the wins counted from the level lines, whatever their number;
    // how many levels the bot wins is left open.
    EXPECT_EQ(lines[40], "bot: " + std::to_string(won) + "/40 levels won");
}

} // namespace
