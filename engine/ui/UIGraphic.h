#pragma once
// Something the UI draws in its rect. raycastTarget says whether it catches the pointer (and
// so keeps a press from reaching the game); a button tints its target graphic by its state.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class RectTransform;
class UIDrawData;

class UIGraphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    /// Set by a button from its state; multiplies the colour.
    Color stateTint{1.0f, 1.0f, 1.0f, 1.0f};

    RectTransform* Rect() const;
    /// The colour drawn: colour, state tint and the alpha of the groups above.
    Color DrawColor(float alpha) const;

    virtual void Append(UIDrawData& data, const RectTransform& rect, float alpha) = 0;

    /// Fades the colour's alpha on real time; the graphic is the kill target.
    TweenHandle TweenFade(float endValue, float duration);
};

} // namespace engine
