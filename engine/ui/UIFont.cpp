/*
 * Makes the glyph atlas on first use; Reset destroys it, which invalidates references handed out
 * earlier, and the next Atlas call makes another.
 */
#include "engine/ui/UIFont.h"

#include "engine/render/FontAtlas.h"

namespace engine {

FontAtlas& UIFont::Atlas() {
    if (!s_atlas) s_atlas = std::make_unique<FontAtlas>(PIXEL_HEIGHT);
    return *s_atlas;
}

void UIFont::Reset() { s_atlas.reset(); }

} // namespace engine
