#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/TempDirectory.h"

namespace {

// Bit by bit, independently of the writer's table.
std::uint32_t SlowCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

struct Decoded {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Reads back a file of the writer's kind (uncompressed blocks), checking every chunk's checksum.
Decoded Decode(const std::vector<std::uint8_t>& file) {
    Decoded out;
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::vector<std::uint8_t> zlib;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = U32(file, at);
        const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
        EXPECT_EQ(SlowCrc(file.data() + at + 4, length + 4), U32(file, at + 8 + length)) << type;
        if (type == "IHDR") {
            out.width = U32(file, at + 8);
            out.height = U32(file, at + 12);
            EXPECT_EQ(file[at + 16], 8);
            EXPECT_EQ(file[at + 17], 6);
        }
        if (type == "IDAT") zlib.insert(zlib.end(), file.begin() + static_cast<long>(at) + 8, file.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        last = zlib[at] & 1;
        const std::size_t size = zlib[at + 1] | (zlib[at + 2] << 8);
        EXPECT_EQ(size ^ 0xFFFFu, std::size_t(zlib[at + 3] | (zlib[at + 4] << 8)));
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(at) + 5, zlib.begin() + static_cast<long>(at + 5 + size));
        at += 5 + size;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    EXPECT_EQ(((b << 16) | a), U32(zlib, at));
    const std::size_t row = out.width * 4 + 1;
    for (std::size_t y = 0; y < out.height; ++y) {
        EXPECT_EQ(raw[y * row], 0) << "filter of row " << y;
        out.rgba.insert(out.rgba.end(), raw.begin() + static_cast<long>(y * row + 1), raw.begin() + static_cast<long>((y + 1) * row));
    }
    return out;
}

} // namespace

// Small, and large enough (300 x 200 RGBA is 240 kB) that the data spans several blocks.
TEST(PngWriter, PicturesReadBackPixelForPixel) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{300, 200}}) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
        const Decoded decoded = Decode(engine::PngWriter::Encode(width, height, rgba));
        EXPECT_EQ(decoded.width, std::uint32_t(width));
        EXPECT_EQ(decoded.height, std::uint32_t(height));
        EXPECT_EQ(decoded.rgba, rgba) << width << "x" << height;
    }
}

TEST(PngWriter, RefusesBadPicturesAndUnwritablePlacesLeavingNothing) {
    testutil::TempDirectory scratch;
    std::string error;
    const std::string path = (scratch.Path() / "shot.png").string();
    EXPECT_FALSE(engine::PngWriter::Write(path, 2, 2, std::vector<std::uint8_t>(15), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    const std::string missing = (scratch.Path() / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(engine::PngWriter::Write(missing, 1, 1, std::vector<std::uint8_t>(4), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_TRUE(engine::PngWriter::Write(path, 1, 1, {1, 2, 3, 4}, error)) << error;
    EXPECT_EQ(std::filesystem::directory_iterator(scratch.Path())->path().filename(), "shot.png");
}
