/*
 * Applies a small turn in the object's own space each frame.
 */
#include "services/Internal/UI/RotateSelf.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Velto::Mob::Internal::UI {

void RotateSelf::Start() { _angles = transform->LocalEulerAngles(); }

void RotateSelf::Update() {
    // At 30 degrees per second, a 0.02 s frame gives 0.6 degrees; it replaces the previous frame's
    // share instead of adding to it.
    const float turn = rotateSpeed * engine::Time::UnscaledDeltaTime();
    switch (rotateAngleIndex) {
    case 0: _angles.x = turn; break;
    case 1: _angles.y = turn; break;
    default: _angles.z = turn; break;
    }
    transform->Rotate(_angles, engine::Space::Self);
}

} // namespace Velto::Mob::Internal::UI
