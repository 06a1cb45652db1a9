#pragma once
// Dots on a ring that turn with their object. The UI lays out upright rects and draws no rotation,
// so a turning UI element (RotateSelf about z) would look still: this places each dot on the ring
// at the object's current turn, after the frame's updates.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace Velto::Mob::Internal::UI {

class UIDotSpinner : public engine::Component {
public:
    float radius = 60.0f; ///< canvas units from the object's centre to a dot's
    /// The dots, evenly around the ring from the object's right, counter-clockwise.
    std::vector<engine::RectTransform*> dots;

protected:
    void LateUpdate() override;
};

} // namespace Velto::Mob::Internal::UI
