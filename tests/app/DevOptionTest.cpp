// --dev and --fps on the command line: the two tools by name, with their level and a screenshot,
// and a clear refusal of a tool nobody has or of a run where the tool makes no sense.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct DevCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<DevTool> tool; ///< when the line is taken
    const char* says = "";       ///< a text the error must hold; empty when the line is taken
};

void PrintTo(const DevCase& c, std::ostream* os) { *os << c.name; }

class DevOptionTest : public ::testing::TestWithParam<DevCase> {};

TEST_P(DevOptionTest, TakesTheToolsAndRefusesWhatMakesNoSense) {
    const DevCase& c = GetParam();
    const CommandLine::Result result = CommandLine::Parse(c.arguments);
    if (*c.says == '\0') {
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.options.dev, c.tool);
    } else {
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DevOptionTest,
    ::testing::Values(
        DevCase{"World", {"--dev", "world"}, DevTool::World},
        DevCase{"ModelsAtALevel", {"--dev=models", "--level", "3"}, DevTool::Models},
        DevCase{"ModelsShot", {"--dev", "models", "--screenshot", "/tmp/m.png"}, DevTool::Models},
        DevCase{"FpsOverPlay", {"--fps"}, std::nullopt},
        DevCase{"UnknownTool", {"--dev", "levels"}, std::nullopt, "developer tool 'levels' is not world or models"},
        DevCase{"NoTool", {"--dev"}, std::nullopt, "needs a value TOOL"},
        DevCase{"WithTheBot", {"--dev", "world", "--bot"}, std::nullopt, "leave out --bot"},
        DevCase{"Headless", {"--headless", "--dev", "models"}, std::nullopt, "--dev needs the window"},
        DevCase{"AtKnockDown", {"--dev", "world", "--screenshot", "a.png", "--screenshot-at", "knockdown"},
                std::nullopt, "leave out --dev"},
        DevCase{"FpsHeadless", {"--headless", "--fps"}, std::nullopt, "--fps needs the window"},
        DevCase{"FpsWithTheBot", {"--bot", "--fps"}, std::nullopt, "leave out --bot"},
        DevCase{"DevOfAnotherCommand", {"progress", "--dev", "world"}, std::nullopt, "does not apply to 'progress'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevOptionHelp, NamesBothToolsAndTheirKeys) {
    const std::string help = CommandLine::Help();
    EXPECT_NE(help.find("--dev TOOL"), std::string::npos);
    EXPECT_NE(help.find("--fps"), std::string::npos);
    EXPECT_NE(help.find("world"), std::string::npos);
    EXPECT_NE(help.find("models"), std::string::npos);
}

} // namespace
