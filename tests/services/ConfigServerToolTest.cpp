/*
 * Runs the configuration server's binary as a child process and judges it from outside, by its
 * exit code and its two output streams.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/BinaryRunner.h"

namespace {

TEST(ConfigServerTool, AWrongCommandLineIsTheUsageLineAndExitTwo) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--ads-enabled", "2"}, {"--fail", "200"}, {"--fail", "500", "--junk"}, {"--status", "one"},
             {"--delay"}, {"--delay", "-1"}, {"--lifetime", "0"}, {"--port", "70000"}, {"--version", ""}, {"--bogus"}}) {
        const testutil::RunResult run = testutil::Run(SPINBRAWL_CONFIG_SERVER_BIN, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0];
        EXPECT_NE(run.err.find("usage: spinbrawl-config-server"), std::string::npos) << run.err;
        // A refused command line must leave standard output empty, because ConfigServerProcess
        // takes the first line there as the port number.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(ConfigServerTool, PrintsItsPortFirstAndStopsByItselfAfterItsLifetime) {
    const testutil::RunResult run = testutil::Run(SPINBRAWL_CONFIG_SERVER_BIN, {"--lifetime", "0.2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = testutil::RunResult::Lines(run.out);
    // The assertion ends the test when nothing was printed; otherwise lines[0] below would read
    // past the end of an empty vector.
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const int port = std::stoi(lines[0]);
    EXPECT_GT(port, 0);
    EXPECT_LE(port, 65535);
}

} // namespace
