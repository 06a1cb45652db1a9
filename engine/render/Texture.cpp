/*
 * Checks a new picture completely before touching any member, so a refused call leaves size,
 * pixels and revision as they were.
 */
#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/render/RenderRevision.h"

namespace engine {

namespace {
constexpr int MAX_SIDE = 4096;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Log::Error("Texture ", name, ": refused a picture of ", width, " x ", height, " pixels");
        return false;
    }
    // Exact match needed: 2 x 3 pixels take 24 bytes, no more and no fewer.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("Texture ", name, ": refused ", rgba.size(), " bytes for ", width, " x ", height, " pixels");
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    // Taken last, so only an accepted picture triggers a new upload.
    _revision = NextRenderRevision();
    return true;
}

} // namespace engine
