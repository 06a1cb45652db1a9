#pragma once
// A picture drawn in code: a plain rectangle, a rounded panel (its corners keep their radius
// however the panel is sized, like a sliced sprite), or a disc or ring. The colour tints the image.
#include "engine/math/Color.h"

namespace engine {

enum class UIShape { Rect, Rounded, Disc, Ring };

struct UISprite {
    UIShape shape = UIShape::Rect;
    float cornerRadius = 0.0f; ///< canvas units, Rounded only
    float ringWidth = 0.0f;    ///< canvas units, Ring only
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    bool operator==(const UISprite&) const = default;
};

} // namespace engine
