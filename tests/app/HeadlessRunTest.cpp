#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using testutil::RunResult;
using testutil::TempDirectory;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    }
    RunResult Spinbrawl(std::vector<std::string> arguments) { return testutil::Run(_binary, arguments); }

    std::string _binary;
    TempDirectory _data;
};

TEST_F(HeadlessRun, PlaysTheAskedLevelForTheAskedGameTimeAndLeavesTheStoredLevelAsItWas) {
    // Level 3 browsed from a fresh record (stored level 1): the record is saved, its level not replaced.
    RunResult run = Spinbrawl({"--headless", "--level", "3", "--seconds", "1.5", "--data-dir", _data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("headless: level 3"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
    RunResult progress = Spinbrawl({"progress", "--json", "--data-dir", _data.Path().string()});
    ASSERT_EQ(progress.exitCode, 0) << progress.err;
    EXPECT_NE(progress.out.find("\"levelNumber\":1,"), std::string::npos) << progress.out;
}

TEST_F(HeadlessRun, ATypoIsOneLineOfUsageAndNothingRuns) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--headless", "--seconds", "soon"}, {"--headless", "--level", "0"}, {"--headless", "--size", "big"}}) {
        RunResult run = Spinbrawl(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.back();
        EXPECT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// A data directory under a plain file can be neither read nor written, even by root.
TEST_F(HeadlessRun, AFinalSaveThatFailsIsAFailedRunThatSaysWhere) {
    const std::filesystem::path blocker = _data.Path() / "a-file";
    std::ofstream(blocker) << "not a folder\n";
    const std::string data = (blocker / "data").string();
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--headless", "--seconds", "0.5", "--data-dir", data},
             {"--headless", "--bot", "--levels", "1-1", "--max-seconds", "1", "--data-dir", data}}) {
        RunResult run = Spinbrawl(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments[1] << ": " << run.err;
        const std::vector<std::string> lines = RunResult::Lines(run.err);
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "spinbrawl: progress not saved: could not write '" + data + "/prefs.json'"),
                  1)
            << run.err;
    }
}

// The terminal going away (SIGHUP) ends a run the way Ctrl-C does: progress is saved, exit 0. The
// signal is sent once the settings file exists, which the game writes only after the watch is set.
TEST_F(HeadlessRun, HangingUpSavesProgressLikeAnInterrupt) {
    const std::string data = _data.Path().string();
    const std::string script = "\"$0\" --headless --level 3 --data-dir \"$1\" & pid=$!; "
                               "while [ ! -e \"$1/prefs.json\" ]; do sleep 0.05; done; "
                               "kill -HUP $pid; wait $pid; echo \"exit $?\"";
    RunResult run = testutil::Run("/bin/sh", {"-c", script, _binary, data});
    EXPECT_NE(run.out.find("exit 0"), std::string::npos) << run.out << run.err;

    // The progress record is there: only the run's last save writes it (browsing level 3 keeps
    // the stored level 1).
    const std::string settings = TempDirectory::ReadFile(_data.Path() / "prefs.json");
    EXPECT_NE(settings.find("F_PLAYER"), std::string::npos) << settings;
}

} // namespace

TEST_F(HeadlessRun, TheServicesCommentaryShowsOnlyWhenAskedAndABadLevelNameIsRefused) {
    const std::vector<std::string> run = {"--headless", "--seconds", "1.5", "--data-dir", _data.Path().string()};
    RunResult quiet = testutil::Run(_binary, run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;

    RunResult told = testutil::Run(_binary, run, {"SPINBRAWL_LOG=info"});
    ASSERT_EQ(told.exitCode, 0) << told.err;
    EXPECT_NE(told.err.find("[VeltoAds] Init ads with provider Dummy-"), std::string::npos) << told.err;

    RunResult typo = testutil::Run(_binary, run, {"SPINBRAWL_LOG=loud"});
    EXPECT_EQ(typo.exitCode, 2);
    ASSERT_EQ(RunResult::Lines(typo.err).size(), 1u) << typo.err;
    EXPECT_NE(typo.err.find("SPINBRAWL_LOG is 'loud'"), std::string::npos) << typo.err;
}
