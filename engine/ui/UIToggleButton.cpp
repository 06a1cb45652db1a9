/*
 * Swaps the state sprite at once and moves the handle to the matching side of centre, by a tween
 * or directly.
 */
#include "engine/ui/UIToggleButton.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

void UIToggleButton::SetOn(bool onState, bool animated) {
    if (stateColor) stateColor->sprite = onState ? onColor : offColor;
    if (!handle) return;
    const float target = onState ? handleOffsetX : -handleOffsetX;
    if (animated) {
        // A slide still running from an earlier switch would pull the handle back toward its old
        // side.
        Tween::KillTarget(handle);
        handle->TweenAnchorX(target, animationTime);
    } else {
        handle->anchoredPosition.x = target;
    }
}

} // namespace engine
