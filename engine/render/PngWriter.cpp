/*
 * Encodes RGBA pixels to PNG in memory, then hands the finished bytes to AtomicFile. Write relies
 * on Encode, where an empty result means failure and error holds the reason, so no file is touched
 * unless encoding succeeded.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstring>
#include <string_view>

#include "engine/platform/AtomicFile.h"

namespace engine {

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                            std::string& error) {
    // Widening before multiplying keeps the expected byte count from overflowing int; a 2 x 3
    // picture needs exactly 24 bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the picture's size does not match its pixels";
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Counted in components, one byte each in this format; a positive stride tells libpng that the
    // top row comes first.
    const png_int_32 stride = width * 4;
    // The first call only measures, the second fills the buffer it measured.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr) == 0) {
        error = std::string("cannot encode the picture: ") + image.message;
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), stride, nullptr) == 0) {
        error = std::string("cannot encode the picture: ") + image.message;
        png_image_free(&image);
        return {};
    }
    // The second call sets size to the bytes it wrote, so the buffer ends where the PNG does.
    bytes.resize(size);
    return bytes;
}

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(width, height, rgba, error);
    if (bytes.empty()) return false;
    return AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                             AtomicFile::Readers::Anyone);
}

} // namespace engine
