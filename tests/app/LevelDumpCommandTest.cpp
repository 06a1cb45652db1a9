/*
 * Runs the binary's `level` command and checks the JSON it prints for a level, from the order of
 * the members to how cells, groups, prop sets and check points refer to each other. The fixture
 * starts the process and parses its output; the tests then compare parts of one dump, or two dumps
 * with each other. The last test feeds in bad numbers and expects a usage error in one line.
 */
#include "engine/platform/Json.h"
#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

using testutil::RunResult;

namespace {

class LevelDumpCommand : public ::testing::Test {
protected:
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    }

    // Puts the command word in front, so callers pass only what follows `level`.
    RunResult Dump(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "level");
        return testutil::Run(_binary, arguments);
    }

    // Uses EXPECT because ASSERT works only in functions that return void. After a failure the
    // caller gets an empty object in place of a dump.
    engine::Json Parsed(const RunResult& run) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string error;
        std::optional<engine::Json> json = engine::ParseJson(run.out, &error);
        EXPECT_TRUE(json.has_value()) << error;
        return json.value_or(engine::Json::object());
    }

    std::string _binary;
};

TEST_F(LevelDumpCommand, PrintsTheLevelAsOneJsonObjectWithItsMembersInOrder) {
    RunResult run = Dump({"12", "--json"});
    ASSERT_EQ(RunResult::Lines(run.out).size(), 1u);
    const engine::Json dump = Parsed(run);
    std::vector<std::string> members;
    for (const auto& [name, value] : dump.items()) members.push_back(name);
    // Compares the order as well as the names, which relies on engine::Json keeping members as
    // they were read. A type that sorts its keys would put cellSize first.
    EXPECT_EQ(members, (std::vector<std::string>{"level", "tier", "checkPointCellIndex", "useCheckPoints", "cellSize",
                                                 "cells", "startPoint", "checkPoints", "groups", "enemies", "coins",
                                                 "propSets", "rewardTargets", "totalEnemyCount",
                                                 "defeatedEnemyCount"}));
    EXPECT_EQ(dump["level"], 12);
    EXPECT_EQ(dump["tier"], 2);
    EXPECT_EQ(dump["cellSize"], 14.0);
    EXPECT_EQ(dump["startPoint"], true);
    const engine::Json& cells = dump["cells"];
    // Has to stop the test when it fails, since cells 0 and 1 and the last one are read next.
    ASSERT_GE(cells.size(), 14u);
    EXPECT_TRUE(cells[0]["enterPath"].is_null());
    EXPECT_EQ(cells[1]["enterPath"], "Down");
    EXPECT_EQ(cells.back()["type"], "Reserved");
    // Level 12 ends with (12 mod 5) + 1 = 3 reward targets.
    EXPECT_EQ(dump["rewardTargets"].size(), 3u);
    EXPECT_EQ(dump["totalEnemyCount"], dump["enemies"].size());
    EXPECT_EQ(dump["groups"].back()["boss"], true);
    // The boss group comes last and stands on the last cell; indexes start at 0, so that is size -
    // 1.
    EXPECT_EQ(dump["groups"].back()["cellIndex"], cells.size() - 1);
}

// Level 1 covers the empty list, level 17 a filled one.
TEST_F(LevelDumpCommand, ListsThePropSetsOnTheCellsTheyReserve) {
    EXPECT_TRUE(Parsed(Dump({"1", "--json"}))["propSets"].empty()) << "level 1 has none";
    const engine::Json dump = Parsed(Dump({"17", "--json"}));
    const engine::Json& cells = dump["cells"];
    const engine::Json& sets = dump["propSets"];
    ASSERT_FALSE(sets.empty());
    // Level 17 is where the remote barrels unlock: they come first.
    EXPECT_EQ(sets[0]["name"], "PropSet RemoteBarrels");
    // Each set's cellIndex is used as a position in `cells`, so this also checks that the two
    // lists agree. A set that responds remotely has its button one cell earlier, for example on 7
    // when the set is on 8; the others must give null.
    for (const engine::Json& set : sets) {
        const int cell = set["cellIndex"];
        EXPECT_EQ(cells[cell]["type"], "Reserved") << "cell " << cell;
        EXPECT_LE(set["adjustedLevel"].get<int>(), 17);
        if (set["remoteResponding"].get<bool>())
            EXPECT_EQ(set["buttonCellIndex"], cell - 1);
        else
            EXPECT_TRUE(set["buttonCellIndex"].is_null());
    }
}

// Each dump comes from its own process, so a random seed or an order that changes from start to
// start would show up. The status and the non-empty check keep two equal failures from passing as
// equal dumps.
TEST_F(LevelDumpCommand, TwoDumpsOfOneLevelAreTheSameBytes) {
    for (const char* level : {"1", "50"}) {
        RunResult first = Dump({level, "--json"});
        RunResult second = Dump({level, "--json"});
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_FALSE(first.out.empty());
        EXPECT_EQ(first.out, second.out) << "level " << level;
    }
}

TEST_F(LevelDumpCommand, RestartsAtACheckPointOrBuildsWithoutAny) {
    // The first level from 13 on that is long enough for a check point.
    std::string level;
    engine::Json full;
    // Tries levels 13 to 39 and stops at the first whose dump lists a check point. `full` starts
    // out empty, which lets the first pass in.
    for (int n = 13; n < 40 && (full.empty() || full["checkPoints"].empty()); ++n) {
        level = std::to_string(n);
        full = Parsed(Dump({level, "--json"}));
    }
    // Reached without a check point only if no level in the range had one; ASSERT then ends the
    // test before element 0 is read.
    ASSERT_FALSE(full["checkPoints"].empty());
    const int cell = full["checkPoints"][0]["cellIndex"];

    // A restart builds the same level: cell count, enemy total and rewards match the full dump.
    // What differs is the state: cell 0 is inactive, the start point is gone and some enemies
    // already count as defeated.
    const engine::Json restarted = Parsed(Dump({level, "--checkpoint", std::to_string(cell), "--json"}));
    EXPECT_EQ(restarted["checkPointCellIndex"], cell);
    EXPECT_EQ(restarted["startPoint"], false);
    EXPECT_EQ(restarted["cells"].size(), full["cells"].size());
    EXPECT_EQ(restarted["cells"][0]["active"], false);
    EXPECT_EQ(restarted["totalEnemyCount"], full["totalEnemyCount"]);
    EXPECT_GT(restarted["defeatedEnemyCount"], 0);
    EXPECT_EQ(restarted["rewardTargets"], full["rewardTargets"]);

    const engine::Json bare = Parsed(Dump({level, "--no-checkpoints", "--json"}));
    EXPECT_EQ(bare["useCheckPoints"], false);
    EXPECT_TRUE(bare["checkPoints"].empty());
}

TEST_F(LevelDumpCommand, BadNumbersAreUsageErrorsInOneLine) {
    // The first entry gives no level at all. "12x" starts with a valid number, so reading only the
    // leading digits would wrongly accept it.
    const std::vector<std::vector<std::string>> cases{
        {},  {"0"}, {"-3"}, {"twelve"}, {"12x"}, {"12", "13"}, {"12", "--checkpoint", "-1"},
        {"12", "--checkpoint", "one"}, {"12", "--checkpoint"},
        // No check point stands before cell 9, and without check points only the start is one.
        {"12", "--checkpoint", "5"}, {"40", "--no-checkpoints", "--checkpoint", "9"}};
    for (const auto& arguments : cases) {
        RunResult run = Dump(arguments);
        std::string shown;
        // Joins the arguments into a label, since the loop would otherwise not tell which entry
        // failed.
        for (const std::string& a : arguments) shown += a + " ";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(RunResult::Lines(run.err).size(), 1u) << shown << run.err;
        EXPECT_TRUE(run.err.starts_with("spinbrawl: ")) << shown << run.err;
    }
}

} // namespace
