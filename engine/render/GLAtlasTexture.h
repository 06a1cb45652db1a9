#pragma once
// The glyph atlas as an OpenGL texture: made whole on first use, then only the rows the atlas
// rasterised since the last upload go up again. Both the world-space texts and the UI draw
// their glyphs from one of these.
namespace engine {

class FontAtlas;

/// Creates (texture == 0) or brings up to date the single-channel texture of the atlas, and
/// leaves it bound to GL_TEXTURE_2D of the active unit. texture is the GL name, owned by the
/// caller.
void UploadAtlasTexture(FontAtlas& atlas, unsigned& texture);

} // namespace engine
