/*
 * Turns an image's sprite and fill settings into a single quad, rounded rect or arc in the draw
 * data. Sizes in canvas units are scaled to pixels by the rect's pixels per unit, and an image
 * that would be invisible adds nothing.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawData.h"

namespace engine {

namespace {
float GetFill(void* image) { return static_cast<UIImage*>(image)->fillAmount; }
void SetFill(void* image, float f) { static_cast<UIImage*>(image)->fillAmount = f; }

float OriginAngle(UIFillOrigin origin) {
    constexpr float QUARTER = 1.5707963f;
    switch (origin) {
    case UIFillOrigin::Top: return QUARTER;
    case UIFillOrigin::Right: return 0.0f;
    case UIFillOrigin::Bottom: return -QUARTER;
    case UIFillOrigin::Left: return 2.0f * QUARTER;
    }
    return QUARTER;
}
} // namespace

void UIImage::Append(UIDrawData& data, const RectTransform& rect, float alpha) {
    const Color c = DrawColor(alpha) * sprite.color;
    if (c.a <= 0.0f) return;
    const UIScreenRect& r = rect.WorldRect();
    const float k = rect.PixelsPerUnit();
    // A radial fill looks at the shape only to tell a ring from the rest: a Rect or Rounded sprite
    // is filled as a sector of a disc too.
    if (type == UIImageType::RadialFilled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        // The hole is a fraction of the radius: a ring of 4 units at 2 pixels per unit in a rect
        // 80 pixels wide gives 1 - 16 / 80 = 0.8. A ring wider than the radius ends at 0, a full
        // disc, and the tiny minimum prevents a division by zero.
        const float inner = sprite.shape == UIShape::Ring ? std::max(0.0f, 1.0f - 2.0f * sprite.ringWidth * k /
                                                                                    std::max(1e-6f, r.Size().x))
                                                          : 0.0f;
        // Angles grow counter-clockwise, so a clockwise fill sweeps negative: a quarter from the
        // top runs from 90 degrees down to 0, at the right.
        const float sweep = amount * 6.2831853f * (fillClockwise ? -1.0f : 1.0f);
        data.AddArc(r, inner, OriginAngle(fillOrigin), sweep, CIRCLE_SEGMENTS, c);
        return;
    }
    switch (sprite.shape) {
    case UIShape::Rect: data.AddQuad(r, c); break;
    case UIShape::Rounded: data.AddRoundedRect(r, sprite.cornerRadius * k, CORNER_SEGMENTS, c); break;
    case UIShape::Disc: data.AddArc(r, 0.0f, 0.0f, 6.2831853f, CIRCLE_SEGMENTS, c); break;
    case UIShape::Ring: {
        const float inner = std::max(0.0f, 1.0f - 2.0f * sprite.ringWidth * k / std::max(1e-6f, r.Size().x));
        data.AddArc(r, inner, 0.0f, 6.2831853f, CIRCLE_SEGMENTS, c);
        break;
    }
    }
}

TweenHandle UIImage::TweenFill(float endValue, float duration) {
    return Tween::To(this, GetFill, SetFill, endValue, duration).SetIgnoreTimeScale(true).SetLink(gameObject);
}

} // namespace engine
