// A recording replaces its file the way every stored file is replaced: through a symbolic link to
// the file it leads to, keeping the permissions the file has, and clearing away what a killed
// recording left beside the name.
#include "engine/audio/WaveFileWriter.h"
#include "tests/engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sys/stat.h>

using engine::WaveFileWriter;
using testutil::TempDirectory;

namespace {

constexpr std::int16_t SAMPLES[] = {1, -1, 300, -300};
constexpr std::size_t WAVE_BYTES = 44 + sizeof SAMPLES;

bool Record(const std::filesystem::path& path, std::string& error) {
    WaveFileWriter writer;
    if (!writer.Open(path.string(), 48000, 2, error)) return false;
    writer.Append(SAMPLES, 2);
    return writer.Finish(error);
}

} // namespace

TEST(WaveFileWriter, ARecordingFollowsTheLinkKeepsThePermissionsAndClearsAKilledRunsLeftovers) {
    TempDirectory directory;
    const auto target = directory.Path() / "take.wav";
    const auto link = directory.Path() / "latest.wav";
    TempDirectory::WriteFile(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("take.wav", link);
    // Left by a recording killed long ago, and by one that may still be going on.
    const auto stale = directory.Path() / "take.wav.tmp-AAAAAA";
    const auto fresh = directory.Path() / "take.wav.tmp-BBBBBB";
    TempDirectory::WriteFile(stale, "half");
    TempDirectory::WriteFile(fresh, "half");
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));

    std::string error;
    ASSERT_TRUE(Record(link, error)) << error;

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string bytes = TempDirectory::ReadFile(target);
    ASSERT_EQ(bytes.size(), WAVE_BYTES);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(directory.Names(), (std::vector<std::string>{"latest.wav", "take.wav", "take.wav.tmp-BBBBBB"}));
}

TEST(WaveFileWriter, ARecordingNeverFinishedLeavesTheOldFileAndNothingBeside) {
    TempDirectory directory;
    const auto path = directory.Path() / "take.wav";
    TempDirectory::WriteFile(path, "old");
    {
        WaveFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path.string(), 48000, 2, error)) << error;
        writer.Append(SAMPLES, 2);
    }
    EXPECT_EQ(TempDirectory::ReadFile(path), "old");
    EXPECT_EQ(directory.Names(), std::vector<std::string>{"take.wav"});
}
