/*
 * Maps a click to the nearest option, then recolours the option texts, moves the handle and tells
 * the listeners. Clicks and calls from code share SetSelected, but only a click on the option
 * already chosen is ignored; a direct call raises the event again.
 */
#include "engine/ui/UIRadioButton.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace engine {

void UIRadioButton::Awake() { _rect = gameObject->GetComponent<RectTransform>(); }

const std::vector<float>& UIRadioButton::CenterX() {
    // Options are set after the control is made, so the centres follow the list as it stands.
    if (_centerX.size() != options.size()) {
        // The centres spread evenly about 0: three options 40 wide lie at -40, 0 and 40.
        const int count = static_cast<int>(options.size());
        _centerX.resize(options.size());
        for (int i = 0; i < count; ++i)
            _centerX[static_cast<std::size_t>(i)] = itemWidth * static_cast<float>(i) - itemWidth * static_cast<float>(count - 1) / 2.0f;
    }
    return _centerX;
}

void UIRadioButton::OnClick(Vector2 screenPoint) {
    if (!_rect) _rect = gameObject->GetComponent<RectTransform>();
    const std::vector<float>& centers = CenterX();
    if (centers.empty() || !_rect) return;
    const float x = _rect->ScreenToLocal(screenPoint).x;
    // The comparison is strict, so a click midway between two options picks the lower index.
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(centers.size()); ++i)
        if (std::fabs(centers[static_cast<std::size_t>(i)] - x) < std::fabs(centers[static_cast<std::size_t>(nearest)] - x))
            nearest = i;
    if (nearest != _selected) SetSelected(nearest, true);
}

void UIRadioButton::SetSelected(int index, bool animated) {
    const std::vector<float>& centers = CenterX();
    if (index < 0 || index >= static_cast<int>(centers.size())) {
        Log::Error("UIRadioButton: no option ", index);
        return;
    }
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i]) options[i]->color = static_cast<int>(i) == index ? onTextColor : offTextColor;
    const float target = centers[static_cast<std::size_t>(index)];
    if (handle) {
        if (animated) {
            // The running slide must end first, or two tweens would write the same x. The new one
            // starts wherever the handle stands.
            Tween::KillTarget(handle);
            // Time grows with distance to keep the speed constant: 80 units at a width of 40 and
            // 0.2 seconds per option take 0.4 seconds.
            const float duration = std::fabs(target - handle->anchoredPosition.x) * animationTime / itemWidth;
            handle->TweenAnchorX(target, duration);
        } else {
            handle->anchoredPosition.x = target;
        }
    }
    // Stored before the event is raised, so a listener that asks Selected gets the new index.
    _selected = index;
    onSelectedChanged.Invoke(index);
}

} // namespace engine
