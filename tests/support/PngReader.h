#pragma once
// Reads back the game's screenshots: 8-bit RGBA PNG files whose pixel data is stored without
// compression (deflate "stored" blocks) and unfiltered rows, which is what the game writes. Any
// other PNG is refused with a reason rather than misread.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace testutil {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height pixels of four bytes, top row first

    struct Pixel {
        int r, g, b, a;
    };
    /// x from the left, y from the top.
    Pixel At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

class PngReader {
public:
    /// False with a reason in error when the file is missing, cut short or not of the game's kind.
    static bool Read(const std::string& path, Picture& picture, std::string& error) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(error, "cannot open '" + path + "'");
        const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (file.size() < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, file.begin())) return Fail(error, "not a PNG file");

        std::vector<std::uint8_t> zlib;
        bool header = false;
        bool ended = false;
        for (std::size_t at = 8; at < file.size() && !ended;) {
            if (file.size() - at < 12) return Fail(error, "a chunk is cut short");
            const std::uint32_t length = U32(file, at);
            const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
            if (length > file.size() - at - 12) return Fail(error, "chunk " + type + " runs past the end");
            const std::size_t data = at + 8;
            if (type == "IHDR") {
                if (length != 13) return Fail(error, "IHDR has the wrong size");
                picture.width = static_cast<int>(U32(file, data));
                picture.height = static_cast<int>(U32(file, data + 4));
                if (file[data + 8] != 8 || file[data + 9] != 6 || file[data + 12] != 0)
                    return Fail(error, "not 8-bit RGBA without interlace");
                if (picture.width < 1 || picture.height < 1 || picture.width > 16384 || picture.height > 16384)
                    return Fail(error, "implausible size");
                header = true;
            } else if (type == "IDAT") {
                zlib.insert(zlib.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                            file.begin() + static_cast<std::ptrdiff_t>(data + length));
            } else if (type == "IEND") {
                ended = true;
            }
            at = data + length + 4; // the checksum is not checked: a bad one shows in the pixels
        }
        if (!header || !ended) return Fail(error, "IHDR or IEND is missing");

        std::vector<std::uint8_t> raw;
        if (!Inflate(zlib, raw, error)) return false;
        const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
        if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(picture.height))
            return Fail(error, "the pixel data does not match the size");
        picture.rgba.clear();
        picture.rgba.reserve(rowBytes * static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * (rowBytes + 1);
            if (raw[row] != 0) return Fail(error, "a row uses a filter");
            picture.rgba.insert(picture.rgba.end(), raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                                raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + rowBytes));
        }
        return true;
    }

private:
    static bool Fail(std::string& error, std::string reason) {
        error = std::move(reason);
        return false;
    }
    static std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
               std::uint32_t{bytes[at + 3]};
    }
    /// A zlib stream of stored blocks only.
    static bool Inflate(const std::vector<std::uint8_t>& zlib, std::vector<std::uint8_t>& out, std::string& error) {
        if (zlib.size() < 6 || (zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0)
            return Fail(error, "not a zlib stream");
        std::size_t at = 2;
        for (bool last = false; !last;) {
            if (zlib.size() - at < 5) return Fail(error, "a deflate block is cut short");
            const std::uint8_t head = zlib[at];
            last = (head & 1) != 0;
            if ((head >> 1 & 3) != 0) return Fail(error, "compressed deflate blocks are not read here");
            const std::size_t size = zlib[at + 1] | (zlib[at + 2] << 8);
            const std::size_t check = zlib[at + 3] | (zlib[at + 4] << 8);
            if ((size ^ 0xFFFF) != check) return Fail(error, "a stored block's length check fails");
            at += 5;
            if (zlib.size() - at < size) return Fail(error, "a stored block runs past the end");
            out.insert(out.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at), zlib.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
        return true;
    }
};

} // namespace testutil
