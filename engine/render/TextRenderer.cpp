#include "engine/render/TextRenderer.h"

#include "engine/math/Mathf.h"

namespace engine {

TextRenderer::TextRenderer() : Renderer(RendererKind::Text) {}

Bounds TextRenderer::LocalBounds() const {
    // Code points, not bytes: UTF-8 continuation bytes look like 10xxxxxx.
    int glyphs = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;
    const float size = Mathf::Abs(characterSize);
    const float side = Mathf::Max(size, size * static_cast<float>(glyphs));
    return Bounds(Vector3::Zero(), Vector3(side, side, side));
}

} // namespace engine
