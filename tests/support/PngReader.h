#pragma once
// Reads back the game's screenshots through libpng, which checks every chunk's checksum and the
// compressed stream's own, so a damaged or cut file is refused rather than misread. Only 8-bit
// RGBA pictures, which is what the game writes, are accepted.
#include <png.h>

#include <cstdint>
#include <cstring>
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
    /// False with a reason in error when the file is missing, damaged, cut short or not of the
    /// game's kind.
    static bool Read(const std::string& path, Picture& picture, std::string& error) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(error, "cannot open '" + path + "'");
        const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Decode(file.data(), file.size(), picture, error);
    }

    static bool Decode(const void* bytes, std::size_t size, Picture& picture, std::string& error) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image, bytes, size) == 0)
            return Fail(error, std::string("not a PNG file: ") + image.message);
        const png_uint_32 kind = PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA;
        if ((image.format & (kind | PNG_FORMAT_FLAG_LINEAR | PNG_FORMAT_FLAG_COLORMAP)) != kind) {
            png_image_free(&image);
            return Fail(error, "not an 8-bit RGBA picture");
        }
        if (image.width < 1 || image.height < 1 || image.width > 16384 || image.height > 16384) {
            png_image_free(&image);
            return Fail(error, "implausible size");
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
            return Fail(error, std::string("the picture cannot be read: ") + image.message);
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
        picture.rgba = std::move(rgba);
        return true;
    }

private:
    static bool Fail(std::string& error, std::string reason) {
        error = std::move(reason);
        return false;
    }
};

} // namespace testutil
