#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using testutil::RunResult;
using testutil::TempDirectory;

std::set<std::string> AudioSettingsIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("spinbrawl-audio-", 0) == 0) names.insert(name);
    }
    return names;
}

// A headless run mixed into a WAV file tells the sound library where through a settings file: it
// must be made in the user's temporary folder under a fresh name, and gone once the run is over.
TEST(AudioOutput, AWaveRunLeavesNoSettingsFileBehind) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    TempDirectory scratch;
    const std::filesystem::path temporary = scratch.Path() / "tmp";
    std::filesystem::create_directories(temporary);
    const std::filesystem::path wave = scratch.Path() / "out.wav";
    const std::set<std::string> before = AudioSettingsIn("/tmp");

    RunResult run = testutil::Run(binary, {"--headless", "--level", "1", "--seconds", "1", "--data-dir", (scratch.Path() / "data").string()},
                                  {"SPINBRAWL_AUDIO=wave:" + wave.string(), "TMPDIR=" + temporary.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The library read the settings: the sound went into the asked file.
    ASSERT_TRUE(std::filesystem::exists(wave)) << run.err;
    EXPECT_GT(std::filesystem::file_size(wave), 44u);
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
    std::set<std::string> left;
    for (const std::string& name : AudioSettingsIn("/tmp"))
        if (before.count(name) == 0) left.insert(name);
    EXPECT_TRUE(left.empty()) << *left.begin();
}

} // namespace
