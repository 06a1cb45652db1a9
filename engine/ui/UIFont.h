#pragma once
// The one glyph atlas of the UI, made on first use: texts measure and draw through it, and the
// window uploads its pixels as they grow.
#include <memory>

namespace engine {

class FontAtlas;

class UIFont {
public:
    static constexpr int PIXEL_HEIGHT = 48; ///< atlas size of a glyph; texts scale it to their size

    static FontAtlas& Atlas();
    static void Reset();

private:
    static inline std::unique_ptr<FontAtlas> s_atlas;
};

} // namespace engine
