/*
 * Sends generated RGBA pictures through the PNG writer and reads them back with the test reader,
 * comparing every byte. The pictures come from plain arithmetic, so a failure repeats exactly.
 * Further tests bound the compressed size, check that refused writes report an error and leave no
 * file behind, and feed damaged files to the reader, since the round trips prove little if the
 * reader accepts anything.
 */
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/PngReader.h"

namespace {

// Four bytes per pixel, alpha included, so a lost or forced alpha value would show. The cast keeps
// the low 8 bits: at i = 40 the sum is 280 + 8 = 288, stored as 32. The i / 5 term keeps the bytes
// from simply repeating every 256.
std::vector<std::uint8_t> Noise(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    return rgba;
}

// Like a frame of the game: a sky gradient, flat ground cells and a few sharp edges.
std::vector<std::uint8_t> GameLikeFrame(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            // At a height of 960 the sky takes rows 0 to 320, so its red ends at 80 + 80 = 160 and
            // its green at 140 + 40 = 180, both within a byte.
            const bool ground = y > height / 3;
            // A checkerboard of 60 pixel cells: at x = 70, y = 330 the cell numbers are 1 and 5,
            // their sum is even, and the cell is light.
            const bool light = ((x / 60) + (y / 60)) % 2 == 0;
            p[0] = ground ? (light ? 200 : 120) : static_cast<std::uint8_t>(80 + y / 4);
            p[1] = ground ? (light ? 180 : 100) : static_cast<std::uint8_t>(140 + y / 8);
            p[2] = ground ? 60 : 230;
            p[3] = 255;
        }
    }
    return rgba;
}

} // namespace

// Through the file and back: one pixel, an odd size, and noise large enough to need many blocks.
TEST(PngWriter, PicturesReadBackPixelForPixel) {
    testutil::TempDirectory scratch;
    // The last size is 240,000 bytes of pixels. The sizes share one path, so each later write also
    // has to replace the file of the one before.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{300, 200}}) {
        const std::vector<std::uint8_t> rgba = Noise(width, height);
        const std::string path = (scratch.Path() / "shot.png").string();
        std::string error;
        ASSERT_TRUE(engine::PngWriter::Write(path, width, height, rgba, error)) << error;
        testutil::Picture picture;
        ASSERT_TRUE(testutil::PngReader::Read(path, picture, error)) << error;
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        EXPECT_EQ(picture.rgba, rgba) << width << "x" << height;
    }
}

// A portrait screenshot stored raw is about 2 MB; compressed it is a small part of that.
TEST(PngWriter, AScreenshotIsCompressed) {
    constexpr int WIDTH = 540;
    constexpr int HEIGHT = 960;
    const std::vector<std::uint8_t> rgba = GameLikeFrame(WIDTH, HEIGHT);
    std::string error;
    const std::vector<std::uint8_t> file = engine::PngWriter::Encode(WIDTH, HEIGHT, rgba, error);
    // Encode reports failure by an empty result, with the reason in error.
    ASSERT_FALSE(file.empty()) << error;
    // The raw picture is 540 * 960 * 4 = 2,073,600 bytes, so the file must stay below 207,360.
    EXPECT_LT(file.size(), rgba.size() / 10);
    testutil::Picture picture;
    ASSERT_TRUE(testutil::PngReader::Decode(file.data(), file.size(), picture, error)) << error;
    EXPECT_EQ(picture.rgba, rgba);
}

TEST(PngWriter, RefusesBadPicturesAndUnwritablePlacesLeavingNothing) {
    testutil::TempDirectory scratch;
    std::string error;
    const std::string path = (scratch.Path() / "shot.png").string();
    // One byte short of the 16 that 2x2 needs; a zero width whose byte count does match; and a
    // negative height. The second case shows that a matching size alone is not enough.
    for (auto [width, height, bytes] : {std::tuple{2, 2, 15}, std::tuple{0, 1, 0}, std::tuple{1, -1, 4}}) {
        // Emptied before each attempt, so a message left by an earlier case cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(engine::PngWriter::Write(path, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(bytes)), error));
        EXPECT_FALSE(error.empty()) << width << "x" << height;
    }
    // A file stands where the folder should be.
    testutil::TempDirectory::WriteFile(scratch.Path() / "taken", "x");
    const std::string blocked = (scratch.Path() / "taken" / "shot.png").string();
    error.clear();
    EXPECT_FALSE(engine::PngWriter::Write(blocked, 1, 1, std::vector<std::uint8_t>(4), error));
    // The message has to name the place that could not be written, not just say that writing
    // failed.
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_TRUE(engine::PngWriter::Write(path, 1, 1, {1, 2, 3, 4}, error)) << error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, hence the sort. The exact list then shows that
    // neither the refused writes nor the successful one left a helper file behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot.png", "taken"}));
}

// A damaged byte anywhere in the pixel data, or a file cut short, is refused rather than read as
// a different picture.
TEST(ScreenshotReading, RefusesADamagedOrCutFile) {
    testutil::TempDirectory scratch;
    const std::string path = (scratch.Path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write(path, 40, 30, Noise(40, 30), error)) << error;
    const std::string bytes = testutil::TempDirectory::ReadFile(path);
    // In a PNG chunk the four type letters come directly before the data, which is why the offset
    // below adds 4.
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);

    struct Case {
        const char* name;
        std::string file;
    };
    std::string flipped = bytes;
    // Changes a single bit about halfway between the start of the pixel data and the end of the
    // file, leaving the length as it was.
    flipped[data + 4 + (bytes.size() - data) / 2] ^= 0x10;
    // The closing IEND chunk takes 12 bytes, so dropping 30 also cuts into what comes before it. A
    // PNG signature is 8 bytes, so the last case has no chunk at all.
    const Case cases[] = {{"a flipped byte in the pixel data", flipped},
                          {"cut short", bytes.substr(0, bytes.size() - 30)},
                          {"only the signature", bytes.substr(0, 8)}};
    for (const Case& c : cases) {
        testutil::TempDirectory::WriteFile(path, c.file);
        testutil::Picture picture;
        error.clear();
        EXPECT_FALSE(testutil::PngReader::Read(path, picture, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
