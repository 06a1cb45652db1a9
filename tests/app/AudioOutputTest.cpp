#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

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

// A headless run mixed into a WAV file leaves nothing in the temporary folders (the sound library
// once needed a settings file there to find the file; nothing of the kind may come back).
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
    // The sound went into the asked file.
    ASSERT_TRUE(std::filesystem::exists(wave)) << run.err;
    EXPECT_GT(std::filesystem::file_size(wave), 44u);
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
    std::set<std::string> left;
    for (const std::string& name : AudioSettingsIn("/tmp"))
        if (before.count(name) == 0) left.insert(name);
    EXPECT_TRUE(left.empty()) << *left.begin();
}

// Frames of sound in a 16-bit stereo WAV as its header gives them; -1 when it is not one.
std::int64_t WaveFrames(const std::string& bytes, int& peak) {
    const auto le32 = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || le32(4) != bytes.size() - 8) return -1;
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + le32(at + 4)) {
        if (bytes.compare(at, 4, "data") != 0) continue;
        const std::size_t size = le32(at + 4);
        if (at + 8 + size > bytes.size()) return -1;
        peak = 0;
        for (std::size_t i = at + 8; i + 1 < at + 8 + size; i += 2) {
            const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return static_cast<std::int64_t>(size / 4);
    }
    return -1;
}

// A headless run goes far faster than the clock, and its WAV file still holds every frame it ran:
// 735 samples for each sixtieth of a second, the game's sound in it.
TEST(AudioOutput, AHeadlessWaveRunHoldsEveryFrameItRan) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    TempDirectory scratch;
    const std::filesystem::path wave = scratch.Path() / "run.wav";

    RunResult run = testutil::Run(binary, {"--headless", "--level", "1", "--seconds", "4", "--data-dir", (scratch.Path() / "data").string()},
                                  {"SPINBRAWL_AUDIO=wave:" + wave.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(run.out, frames, std::regex(" in ([0-9]+) frames"))) << run.out;
    int peak = 0;
    EXPECT_EQ(WaveFrames(TempDirectory::ReadFile(wave), peak), std::stoll(frames[1]) * 735);
    EXPECT_GT(peak, 1000) << "the run's sound is missing";
    // Only the finished file is left, under its name.
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"data", "run.wav"}));
}

} // namespace
