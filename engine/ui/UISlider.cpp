/*
 * Clamps the value and sets the fill rect's anchors to span that fraction of its parent: 0.25
 * spans the left quarter.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void UISlider::SetValue(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {_value, 1.0f};
    }
}

} // namespace engine
