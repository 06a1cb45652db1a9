#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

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

TEST_F(HeadlessRun, PlaysTheAskedLevelForTheAskedGameTimeAndSavesAsLosingFocusDoes) {
    RunResult run = Spinbrawl({"--headless", "--level", "3", "--seconds", "1.5", "--data-dir", _data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("headless: level 3"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;

    RunResult progress = Spinbrawl({"progress", "--json", "--data-dir", _data.Path().string()});
    ASSERT_EQ(progress.exitCode, 0) << progress.err;
    EXPECT_NE(progress.out.find("\"levelNumber\":3"), std::string::npos) << progress.out;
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
