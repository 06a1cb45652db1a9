#pragma once
// Draws the game's desktop icon: a red spinning top with a gold rim, spinning on a green ground
// cell seen from above at an angle, on a clear background. The picture is made of a few flat
// shapes sampled 4 x 4 times per pixel, so every size comes out smooth from the same drawing.
#include <cstdint>
#include <vector>

namespace tools {

class IconPainter {
public:
    /// size x size pixels of four bytes (RGBA, straight alpha), top row first; size >= 1.
    static std::vector<std::uint8_t> Paint(int size);
};

} // namespace tools
