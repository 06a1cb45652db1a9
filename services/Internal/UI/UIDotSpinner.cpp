#include "services/Internal/UI/UIDotSpinner.h"

#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Velto::Mob::Internal::UI {

void UIDotSpinner::LateUpdate() {
    if (dots.empty()) return;
    // The turn in the screen's plane, read from where the local right points (Euler angles may
    // flip their representation past a quarter turn).
    const engine::Vector3 right = transform->LocalRotation() * engine::Vector3::Right();
    const float turn = std::atan2(right.y, right.x);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const float angle = turn + step * static_cast<float>(i);
        dots[i]->anchoredPosition = {radius * std::cos(angle), radius * std::sin(angle)};
    }
}

} // namespace Velto::Mob::Internal::UI
