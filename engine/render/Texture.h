#pragma once
// A picture made in code (ripples on water, glowing lava streaks), kept on the CPU as RGBA bytes,
// top row first. A drawing backend uploads it when it first sees it and again when Revision()
// changes; it repeats across a surface in both directions. Textures are shared like meshes:
// materials point at one, never own it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    /// A surface shows its texture along its local x and z, one repeat every this many local
    /// units at texture scale 1 (a material's scale and offset move it further).
    static constexpr float UNITS_PER_REPEAT = 8.0f;

    Texture() = default;
    explicit Texture(std::string name) : name(std::move(name)) {}

    std::string name;

    /// Replaces the picture: width x height pixels (each 1 to 4096), 4 bytes each. Bad sizes are
    /// refused with an error logged, keeping the old picture.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    /// Changes at every SetPixels and differs between any two textures of the run, so a backend's
    /// cache never mistakes a new texture for an old one that lived at the same address.
    std::uint32_t Revision() const { return _revision; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint32_t _revision = 0;
};

} // namespace engine
