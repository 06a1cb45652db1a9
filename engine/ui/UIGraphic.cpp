/*
 * Mixes the colour a graphic is drawn with and fades its alpha through a tween.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The cast needs a pointer that was a UIGraphic* when it became void*, as this is in TweenFade.
float GetAlpha(void* graphic) { return static_cast<UIGraphic*>(graphic)->color.a; }
void SetAlpha(void* graphic, float a) { static_cast<UIGraphic*>(graphic)->color.a = a; }
} // namespace

RectTransform* UIGraphic::Rect() const { return gameObject->GetComponent<RectTransform>(); }

Color UIGraphic::DrawColor(float alpha) const {
    // A fade changes color.a alone, so the tint and the groups still scale the result.
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
}

TweenHandle UIGraphic::TweenFade(float endValue, float duration) {
    return Tween::To(this, GetAlpha, SetAlpha, endValue, duration).SetIgnoreTimeScale(true).SetLink(gameObject);
}

} // namespace engine
