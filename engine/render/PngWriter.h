#pragma once
// Writes an 8-bit RGBA picture as a PNG file (screenshots). The pixel data is stored without
// compression, so the writer needs no codec library; a 540 x 960 picture is about 2 MB.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    /// rgba holds width * height pixels of four bytes, top row first. The file appears whole or
    /// not at all (written beside it, then renamed). False with a reason in error on failure.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
    /// The file's bytes, for callers that keep the picture elsewhere.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace engine
