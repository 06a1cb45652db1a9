// The game run with --ads bridge, as a player's shell runs it: it plays on the ad wrapper in a
// Java VM, and without Java, or without the wrapper's classes, it says so in one line and plays
// on without ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/BinaryRunner.h"
#include "tests/support/JavaSanitizerOptions.h"

namespace {

using testutil::RunResult;

// Runs the game's binary as a separate process for three headless seconds and judges it from
// outside, by exit code, error output and the summary it prints. This function builds the
// environment of each run: a data directory of its own, no real audio, info logging, and last the
// entries with which a case takes Java or the wrapper away. Log lines are counted rather than just
// searched for, so a message printed twice fails as well.
std::vector<std::string> BridgeRunEnvironment(const testutil::TempDirectory& data, std::vector<std::string> more) {
    std::vector<std::string> environment = JavaSanitizerEnvironment();
    environment.push_back("SPINBRAWL_DATA_DIR=" + data.Path().string());
    environment.push_back("SPINBRAWL_AUDIO=null");
    environment.push_back("SPINBRAWL_LOG=info");
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

// Counts lines, not occurrences: a line that holds the part twice adds 1.
int LinesHolding(const std::string& text, const std::string& part) {
    int count = 0;
    for (const std::string& line : RunResult::Lines(text)) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// The good path: the VM starts once, the provider is initialised once, and the fallback message is
// absent.
TEST(AdsBridgeOption, AHeadlessRunPlaysOnTheWrapperInAJavaVm) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    testutil::TempDirectory data;
    RunResult run = testutil::Run(binary, {"--headless", "--ads", "bridge", "--seconds", "3"}, BridgeRunEnvironment(data, {}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LinesHolding(run.err, "[Java] Java VM "), 1) << run.err;
    EXPECT_EQ(LinesHolding(run.err, "[VeltoAds] Init ads with provider TouTiao, autoload: True"), 1) << run.err;
    EXPECT_EQ(LinesHolding(run.err, "No native bridge"), 0) << run.err;
    // The summary shows that the game itself ran; the runs without Java must print the same text.
    EXPECT_NE(run.out.find("headless: level 1,"), std::string::npos) << run.out;
}

struct MissingCase {
    const char* name;
    // A whole NAME=value entry that points to a path which does not exist.
    std::string variable; ///< what the run's environment lacks
    std::string says;     ///< the one line's reason
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class AdsBridgeMissing : public ::testing::TestWithParam<MissingCase> {};

// Losing the ads must not cost the game anything: the exit code stays 0 and level 1 is still
// played.
TEST_P(AdsBridgeMissing, SaysWhyInOneLineAndPlaysWithoutAProvider) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    testutil::TempDirectory data;
    RunResult run = testutil::Run(binary, {"--headless", "--ads", "bridge", "--seconds", "3"},
                                  BridgeRunEnvironment(data, {GetParam().variable}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The reason follows the prefix directly, so a right message with the wrong reason fails too.
    EXPECT_EQ(LinesHolding(run.err, "[VeltoAds] No native bridge for provider TouTiao: " + GetParam().says), 1) << run.err;
    EXPECT_EQ(LinesHolding(run.err, "; ads run without a provider."), 1) << run.err;
    EXPECT_EQ(LinesHolding(run.err, "Init ads with provider"), 0) << run.err;
    EXPECT_NE(run.out.find("headless: level 1,"), std::string::npos) << run.out;
}

// The cases fail at different stages: the first finds no VM library to load, the second has a VM
// but not the wrapper's class. The second reason stops before the class path, leaving its text
// open.
INSTANTIATE_TEST_SUITE_P(
    Bridge, AdsBridgeMissing,
    ::testing::Values(MissingCase{"NoJavaVm", "JAVA_HOME=/nonexistent-jdk", "JAVA_HOME is /nonexistent-jdk, which has no lib/server/libjvm.so"},
                      MissingCase{"NoWrapperClass", "SPINBRAWL_JAVA_CLASS_PATH=/nonexistent/ads.jar",
                                  "com.velto.mob.ads.toutiao.SdkWrapper is not on the Java class path "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
