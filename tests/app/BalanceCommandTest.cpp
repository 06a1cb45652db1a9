/*
 * Runs the built program's balance command as a child process and checks its exit code, its output
 * and the report folder it leaves behind. The fixture gives each test its own scratch folder, so
 * nothing carries over from one test to the next. All tests but the one of the bot's own fault
 * hook go through Balance(), which completes the command line and settles the environment; the
 * tests that need the numbers then read balance.csv back through CsvRows() and pick fields by
 * index. Those indices follow the column order in CSV_HEADER, so a new or moved column has to be
 * followed through here.
 */
#include "app/BotTestFault.h"
#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testutil::RunResult;
using testutil::TempDirectory;

namespace {

/// The CSV's rows split into fields (no field of these runs holds a comma but a reason, last
/// but two; the tests look at the fields before it).
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : RunResult::Lines(csv)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Each comma closes one field and the push after the loop takes the rest, so n commas give
        // n + 1 fields and empty ones are kept: "2,won,,30" gives "2", "won", "" and "30".
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            fields.push_back(line.substr(start, comma - start));
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

class BalanceCommand : public ::testing::Test {
protected:
    // A skip in SetUp() also keeps the test's body from running, so without the binary the tests
    // count as skipped, not failed.
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    }
    // The subcommand goes in front and the report folder at the end: {"--levels", "1-2"} becomes
    // balance --levels 1-2 --out followed by Out(). The arguments are taken by value because they
    // are changed here.
    RunResult Balance(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
        arguments.insert(arguments.begin(), "balance");
        arguments.push_back("--out");
        arguments.push_back(Out().string());
        // A fault left in the developer's shell would change every case.
        std::vector<std::string> variables = environment;
        // A bare name makes Run() drop the variable from the child's environment. This happens
        // only when the caller gives no environment; a caller that passes one has to deal with the
        // fault variable itself.
        if (variables.empty()) variables.push_back(BotTestFault::VARIABLE);
        return testutil::Run(_binary, arguments, variables);
    }
    // Nothing in the fixture creates this folder, so the command has to. That also leaves the path
    // free for a test to put a plain file there.
    std::filesystem::path Out() const { return _scratch.Path() / "report"; }

    std::string _binary;
    TempDirectory _scratch;
};

} // namespace

TEST_F(BalanceCommand, WritesARowPerLevelAndThePlotsAsAUserRunsIt) {
    // Without --jobs the command chooses how to split the levels over processes, so no check below
    // looks at the block column.
    const RunResult run = Balance({"--levels", "1-2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("balance: 2/2 levels won in ")) << run.out;
    for (const char* name : {"balance.csv", "win-rate-time.svg", "coins-upgrades.svg", "index.html"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Out() / name)) << name;

    const auto rows = CsvRows(TempDirectory::ReadFile(Out() / "balance.csv"));
    // The header and one row for each of the two levels. This is an ASSERT because the rows are
    // indexed from here on.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "level");
    for (std::size_t i = 1; i <= 2; ++i) {
        ASSERT_EQ(rows[i].size(), 13u);
        EXPECT_EQ(rows[i][0], std::to_string(i));
        EXPECT_EQ(rows[i][1], "won");
        EXPECT_EQ(rows[i][2], "") << "no reason for a level that was played";
        EXPECT_GT(std::stod(rows[i][3]), 0.0) << "game seconds";
        EXPECT_GT(std::stoi(rows[i][6]), 0) << "coins earned";
        EXPECT_EQ(rows[i][7], rows[i][8]) << "every enemy defeated";
        EXPECT_GT(std::stoi(rows[i][8]), 0);
        EXPECT_GE(std::stoi(rows[i][10]), 1) << "attack level at the start";
    }
    EXPECT_EQ(rows[1][9], "0") << "the first level starts from fresh progress";
    EXPECT_EQ(rows[1][10], "1");
    const std::string page = TempDirectory::ReadFile(Out() / "index.html");
    EXPECT_NE(page.find("won 2 of 2 levels"), std::string::npos);
}

TEST_F(BalanceCommand, OneProcessPlaysTheRangeOnOneProgress) {
    const RunResult run = Balance({"--levels", "1-2", "--jobs", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("in 1 process;"), std::string::npos) << run.out;
    const auto rows = CsvRows(TempDirectory::ReadFile(Out() / "balance.csv"));
    ASSERT_EQ(rows.size(), 3u);
    // What level 1 paid is held at level 2's start, or went into an upgrade.
    const int earned = std::stoi(rows[1][6]);
    const int held = std::stoi(rows[2][9]);
    // Both upgrade levels count from 1, so the 2 taken off leaves the number of upgrades bought:
    // attack 2 and defence 1 give 2 + 1 - 2 = 1.
    const int upgrades = std::stoi(rows[2][10]) + std::stoi(rows[2][11]) - 2;
    // If level 1 paid 120, holding 120 passes, and holding 70 passes only when an upgrade was
    // bought. What an upgrade costs is not checked, so a change of prices does not break this.
    EXPECT_TRUE(held == earned || (upgrades > 0 && held < earned)) << "held " << held << " of " << earned;
    EXPECT_EQ(rows[1][12], rows[2][12]) << "both in the same process";
}

namespace {

// One way for a child process to fail. The size of results sets how many rows the report must
// have, so it has to match the range given in arguments.
struct Fault {
    const char* name;
    // Written as N:kind, where N is the level that fails in the cases below.
    const char* fault; ///< the child's test hook
    std::vector<std::string> arguments;
    std::vector<std::string> results; ///< per level of the range
    const char* reason;               ///< what the failed levels' reason says
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

// BalanceCommand already derives from ::testing::Test, so only the parameter interface is mixed
// in; TestWithParam would bring in a second Test base.
class BalanceFaults : public BalanceCommand, public ::testing::WithParamInterface<Fault> {};

} // namespace

TEST_P(BalanceFaults, AFailedProcessCostsOnlyItsOwnLevels) {
    const Fault& c = GetParam();
    // The environment is not empty here, so Balance() passes the fault on and Run() puts it in
    // place of an inherited one.
    const RunResult run = Balance(c.arguments, {std::string(BotTestFault::VARIABLE) + "=" + c.fault});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("without a result"), std::string::npos) << run.out;
    const auto rows = CsvRows(TempDirectory::ReadFile(Out() / "balance.csv"));
    ASSERT_EQ(rows.size(), c.results.size() + 1) << "the report is written all the same";
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        // Only the first two fields of a failed level's row are read. They stand before the
        // reason, whose text may hold commas that would shift the fields after it.
        EXPECT_EQ(rows[i + 1][1], c.results[i]) << "level " << rows[i + 1][0];
        if (c.results[i] == "error") {
            const std::string line = "balance: level " + rows[i + 1][0] + " has no result: ";
            EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        }
    }
}

// The crash case needs two jobs: level 1 then runs in a process of its own and is still won when
// level 2's process dies. The hang case needs the short time limit, since its child is ended by
// being stopped.
INSTANTIATE_TEST_SUITE_P(
    Children, BalanceFaults,
    ::testing::Values(Fault{"Crash", "2:crash", {"--levels", "1-2", "--jobs", "2"}, {"won", "error"}, "died of signal"},
                      Fault{"Garbage", "1:garbage", {"--levels", "1-1"}, {"error"}, "not the level's result"},
                      Fault{"Hang", "1:hang", {"--levels", "1-1", "--time-limit", "1"}, {"error"}, "was stopped"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(BalanceCommand, AReportThatCannotBeWrittenFailsBeforePlaying) {
    // The report path now names a plain file, so no folder can be made there. The empty standard
    // output checked below shows that the command gave up before it reported any play.
    TempDirectory::WriteFile(Out(), "a file where the folder would go");
    const RunResult run = Balance({"--levels", "1-1"});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("spinbrawl: cannot write the balance report into"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(BalanceCommand, TheBotRefusesAFaultHookItDoesNotKnow) {
    // This calls Run() directly because Balance() would put its subcommand in front. The data
    // folder is given by hand for the same reason.
    const RunResult run = testutil::Run(_binary, {"--headless", "--bot", "--levels", "1-1", "--data-dir",
                                                  _scratch.Path().string()},
                                        {std::string(BotTestFault::VARIABLE) + "=1:explode"});
    EXPECT_EQ(run.exitCode, 1);
    // The whole message is compared, so a new kind of fault or a renamed variable has to be
    // changed here too.
    EXPECT_EQ(run.err, "spinbrawl: SPINBRAWL_BOT_TEST_FAULT is '1:explode'; use N:crash, N:hang or N:garbage\n");
}

namespace {

// Ends in a line break so that rows can be appended to it directly. The command compares the first
// line of an earlier report with its own header, so this text has to change together with the
// columns.
constexpr const char* CSV_HEADER = "level,result,reason,gameSeconds,knockDowns,revives,coinsEarned,enemiesDefeated,"
                                   "totalEnemies,startCoins,startAttackLevel,startDefenseLevel,block\n";

} // namespace

TEST_F(BalanceCommand, AnEarlierReportGivesEachBlockItsStartingProgress) {
    const std::filesystem::path earlier = _scratch.Path() / "earlier.csv";
    // Level 2 started with 500 coins, attack 3 and defence 2, the three values expected back
    // below. Level 3 has no result, and its quoted reason holds a comma; the file must still be
    // accepted, though the range 2-2 takes nothing from that row.
    TempDirectory::WriteFile(earlier, std::string(CSV_HEADER) +
                                          "2,won,,30.000,0,0,400,19,19,500,3,2,1\n"
                                          "3,error,\"its process died, badly\",0.000,0,0,0,0,0,0,0,0,2\n");
    const RunResult run = Balance({"--levels", "2-2", "--start-from", earlier.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = CsvRows(TempDirectory::ReadFile(Out() / "balance.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(rows[1][9], "500") << "coins held at the start";
    EXPECT_EQ(rows[1][10], "3") << "attack level";
    EXPECT_EQ(rows[1][11], "2") << "defence level";
    EXPECT_NE(TempDirectory::ReadFile(Out() / "index.html").find("recorded for it in the earlier report"),
              std::string::npos);
}

TEST_F(BalanceCommand, AnEarlierReportThatIsNotOneIsRefusedBeforePlaying) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"NotACsv", "{\"level\":1}\n", "line 1 is not the header of a balance.csv"},
        {"ShortRow", std::string(CSV_HEADER) + "2,won,,30\n", "line 2 is not a row of 13 fields"},
        {"OpenQuote", std::string(CSV_HEADER) + "2,won,\"open,30.000,0,0,400,19,19,500,3,2,1\n", "line 2 is not a row"},
        {"SpaceBeforeANumber", std::string(CSV_HEADER) + " 2,won,,30.000,0,0,400,19,19,5,3,2,1\n", "out of its range"},
        {"CoinsPastTheMost", std::string(CSV_HEADER) + "2,won,,30.000,0,0,400,19,19,1000000000,3,2,1\n",
         "line 2 has a level, coins or upgrade level out of its range"},
        {"NoAttack", std::string(CSV_HEADER) + "2,won,,30.000,0,0,400,19,19,5,0,2,1\n", "upgrade level below 1"},
        {"Empty", "", "is empty"},
    };
    const std::filesystem::path earlier = _scratch.Path() / "earlier.csv";
    for (const Case& c : cases) {
        TempDirectory::WriteFile(earlier, c.bytes);
        const RunResult run = Balance({"--levels", "2-2", "--start-from", earlier.string()});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        ASSERT_EQ(RunResult::Lines(run.err).size(), 1u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        // The cases share one report folder, so this check means something only because no case
        // before it may leave a report there either.
        EXPECT_FALSE(std::filesystem::exists(Out() / "balance.csv")) << c.name << ": nothing was played";
    }
}
