// The game in a window as a player starts it: with no display it says so and stops, --seconds
// ends window play, and only the player's own play writes the stored level.
#include "tests/app/BinaryRunner.h"
#include "tests/app/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"

using testutil::RunResult;
using testutil::TempDirectory;

namespace {

/// Real seconds after which a run that should have ended is stopped.
constexpr int LIMIT_SECONDS = 120;
constexpr int STORED_LEVEL = 23;
constexpr int STORED_COINS = 4096;

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    }
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        PlayerData::CreateDefaultData();
    }

    std::string DataDir() const { return (_data.Path() / "data").string(); }

    /// Stores progress on level STORED_LEVEL the way the game saves it.
    void StoreProgress() {
        std::filesystem::create_directories(DataDir());
        PlayerData record;
        record.levelNumber = STORED_LEVEL;
        record.coins = STORED_COINS;
        engine::Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(std::filesystem::path(DataDir()) / "prefs.json"));
        record.Save(PlayerData::JSON_DATA_KEY);
        engine::Prefs::Install(nullptr);
    }

    /// The stored progress as the progress command prints it.
    std::optional<engine::Json> Stored() const {
        const RunResult shown = testutil::Run(_binary, {"progress", "--data-dir", DataDir(), "--json"});
        return engine::ParseJson(shown.out);
    }

    RunResult RunInWindow(const std::vector<std::string>& gameArguments) {
        if (!testutil::OnPath("xvfb-run")) return {};
        return testutil::RunGameOnVirtualDisplay(_binary, gameArguments,
                                                 {"SPINBRAWL_DATA_DIR=" + DataDir(), "SPINBRAWL_AUDIO=null"}, LIMIT_SECONDS);
    }

    std::string _binary;
    TempDirectory _data;
};

TEST_F(WindowRun, WithoutADisplayPrintsOneLineAndFails) {
    // As a player's shell without a desktop runs it: nothing names a display or a video driver.
    const RunResult run = testutil::Run("timeout", {"-k", "10", std::to_string(LIMIT_SECONDS), _binary},
                                        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SPINBRAWL_DATA_DIR=" + DataDir()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ASSERT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("spinbrawl: cannot open the game window: ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(WindowRun, SecondsEndsWindowPlayAndSaves) {
    if (!testutil::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to draw on";
    const RunResult run = RunInWindow({"--seconds", "0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<engine::Json> stored = Stored();
    ASSERT_TRUE(stored) << "window play saves its progress at the end";
    EXPECT_EQ((*stored)["levelNumber"], 1);
}

// With the speakers as a player has them: on a machine without a sound card the sound libraries
// would print a dozen lines of their own; the player reads only the game's line that it plays silent.
TEST_F(WindowRun, EveryLineOnStandardErrorIsTheGames) {
    if (!testutil::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to draw on";
    const RunResult run =
        testutil::RunGameOnVirtualDisplay(_binary, {"--seconds", "0.5"}, {"SPINBRAWL_DATA_DIR=" + DataDir()}, LIMIT_SECONDS);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& line : RunResult::Lines(run.err)) EXPECT_EQ(line.rfind("spinbrawl: ", 0), 0u) << line;
}

struct BrowseCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

class WindowRunKeepsTheStoredLevel : public WindowRun, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(WindowRunKeepsTheStoredLevel, AfterPlayingAnotherLevel) {
    if (!testutil::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to draw on";
    StoreProgress();
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments)
        if (argument == "PICTURE") argument = (_data.Path() / "picture.png").string();
    const RunResult run = RunInWindow(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<engine::Json> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["levelNumber"], STORED_LEVEL);
    EXPECT_GE((*stored)["coins"].get<int>(), STORED_COINS);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WindowRunKeepsTheStoredLevel,
    ::testing::Values(BrowseCase{"LevelBrowser", {"--level", "5", "--seconds", "0.5"}},
                      BrowseCase{"Screenshot", {"--level", "5", "--screenshot", "PICTURE"}}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

} // namespace
