/*
 * Sets an element's placement, tweens its anchored position and gathers the values its layout
 * depends on. The rect itself is computed by Canvas, which compares CurrentInputs with the
 * snapshot from the last layout to notice changes. ScreenToLocal relies on the pivot point and
 * scale stored by that layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Each axis has its own accessors, so a tween of x leaves y untouched.
float GetAnchorX(void* rect) { return static_cast<RectTransform*>(rect)->anchoredPosition.x; }
void SetAnchorX(void* rect, float x) { static_cast<RectTransform*>(rect)->anchoredPosition.x = x; }
float GetAnchorY(void* rect) { return static_cast<RectTransform*>(rect)->anchoredPosition.y; }
void SetAnchorY(void* rect, float y) { static_cast<RectTransform*>(rect)->anchoredPosition.y = y; }
} // namespace

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch() {
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    anchoredPosition = Vector2::Zero();
    sizeDelta = Vector2::Zero();
}

TweenHandle RectTransform::TweenAnchorX(float endValue, float duration) {
    return Tween::To(this, GetAnchorX, SetAnchorX, endValue, duration).SetIgnoreTimeScale(true).SetLink(gameObject);
}

TweenHandle RectTransform::TweenAnchorY(float endValue, float duration) {
    return Tween::To(this, GetAnchorY, SetAnchorY, endValue, duration).SetIgnoreTimeScale(true).SetLink(gameObject);
}

RectTransform::LayoutInputs RectTransform::CurrentInputs() const {
    const Vector3 scale = transform->LocalScale();
    LayoutInputs inputs{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale.x, scale.y};
    if (_group) {
        inputs.groupAlpha = _group->alpha;
        inputs.groupInteractable = _group->interactable;
        inputs.groupBlocksRaycasts = _group->blocksRaycasts;
    }
    return inputs;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    // An element scaled to zero has no usable scale, so 1 stands in to avoid dividing by zero.
    // Otherwise, with the pivot at 540 and scale 1.5, screen x 690 becomes 100 units.
    const float k = _pixelsPerUnit > 0.0f ? _pixelsPerUnit : 1.0f;
    return {(screenPoint.x - _pivotPoint.x) / k, (screenPoint.y - _pivotPoint.y) / k};
}

} // namespace engine
