#pragma once
// Writes an 8-bit RGBA picture as a compressed PNG file (screenshots) through libpng; a 540 x 960
// game picture takes a few hundred kilobytes.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    /// rgba holds width * height pixels of four bytes, top row first. The file appears whole or
    /// not at all (written beside it, then renamed; missing folders are made). False with a reason
    /// in error on failure.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
    /// The file's bytes, for callers that keep the picture elsewhere; empty with a reason in error
    /// when the picture's size does not match its pixels or the encoder fails.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                            std::string& error);
};

} // namespace engine
