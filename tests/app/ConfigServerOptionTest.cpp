/*
 * Checks how a run gets its configuration server address and which addresses it refuses. The table
 * hands argument lists straight to CommandLine::Parse and looks at the parsed option or the error
 * text, without starting a process. The second test runs the binary to see the exit status and how
 * the option and the SPINBRAWL_CONFIG_SERVER variable work together.
 */
#include "app/CommandLine.h"
#include "tests/app/BinaryRunner.h"
#include "tests/support/ConfigServerProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testutil::RunResult;

namespace {

// `accepted` decides which of the last two members is read: `address` for a line that is taken,
// `says` for one that is refused.
struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    bool accepted;
    std::optional<std::string> address; ///< the option's value, when the line is accepted
    const char* says = "";              ///< a piece of the error otherwise
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class ConfigServerOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ConfigServerOption, TakesAPlainHttpAddressForAPlayingRun) {
    const OptionCase& c = GetParam();
    const CommandLine::Result parsed = CommandLine::Parse(c.arguments);
    if (c.accepted) {
        EXPECT_EQ(parsed.error, "");
        // Both sides are compared as optionals, so the Default row passes only if the option stays
        // unset; an empty address would fail it.
        EXPECT_EQ(parsed.options.configServer, c.address);
    } else {
        // An empty `says` would match any error, even none, so a refused row has to give a text.
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConfigServerOption,
    ::testing::Values(
        OptionCase{"Default", {"--headless"}, true, std::nullopt},
        OptionCase{"Given", {"--headless", "--config-server", "http://127.0.0.1:8080"}, true, "http://127.0.0.1:8080"},
        OptionCase{"GivenInline", {"--bot", "--headless", "--config-server=http://localhost/base"}, true,
                   "http://localhost/base"},
        OptionCase{"NotHttp", {"--config-server", "ftp://host"}, false, std::nullopt, "configuration server 'ftp://host'"},
        OptionCase{"WithAQuery", {"--config-server", "http://host/?app=x"}, false, std::nullopt, "configuration server"},
        OptionCase{"NotForACommand", {"progress", "--config-server", "http://host"}, false, std::nullopt,
                   "does not apply"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(ConfigServerSetting, ABadAddressStopsTheRunWithOneLineAndExitTwo) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    testutil::TempDirectory data;
    // The base of all three runs: a tenth of a second of play in a temporary data directory, away
    // from the player's own progress.
    const std::vector<std::string> play{"--headless", "--seconds", "0.1", "--data-dir", data.Path().string()};

    std::vector<std::string> badOption = play;
    // The port is what makes this address bad: 99999 lies above 65535, the highest TCP port.
    badOption.insert(badOption.end(), {"--config-server", "http://host:99999"});
    const RunResult fromOption = testutil::Run(binary, badOption);
    EXPECT_EQ(fromOption.exitCode, 2);
    ASSERT_EQ(RunResult::Lines(fromOption.err).size(), 1u) << fromOption.err;
    EXPECT_NE(fromOption.err.find("usage: spinbrawl"), std::string::npos) << fromOption.err;

    const RunResult fromEnvironment = testutil::Run(binary, play, {"SPINBRAWL_CONFIG_SERVER=config.local"});
    EXPECT_EQ(fromEnvironment.exitCode, 2);
    ASSERT_EQ(RunResult::Lines(fromEnvironment.err).size(), 1u) << fromEnvironment.err;
    // The message must name the variable, so the user knows which of the two sources to correct.
    EXPECT_NE(fromEnvironment.err.find("SPINBRAWL_CONFIG_SERVER"), std::string::npos) << fromEnvironment.err;
    EXPECT_TRUE(fromEnvironment.out.empty());

    // The command line wins over a bad environment, and an absent server does not stop the run.
    testutil::RefusingPort nothingThere;
    std::vector<std::string> good = play;
    good.insert(good.end(), {"--config-server", nothingThere.Address()});
    const RunResult played = testutil::Run(binary, good, {"SPINBRAWL_CONFIG_SERVER=config.local"});
    EXPECT_EQ(played.exitCode, 0) << played.err;
}

} // namespace
