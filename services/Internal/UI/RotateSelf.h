#pragma once
// Spins its object about one of its own axes on real time, so the spin goes on while the game is
// frozen (the no-internet screen's turning element).
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Velto::Mob::Internal::UI {

class RotateSelf : public engine::Component {
public:
    float rotateSpeed = 30.0f; ///< degrees per second of real time
    int rotateAngleIndex = 2;  ///< the axis: 0 = x, 1 = y, 2 = z

protected:
    void Start() override;
    void Update() override;

private:
    /// The turn of each frame (degrees about the local axes): the chosen axis's share is this
    /// frame's, the others keep the angles the object started with.
    engine::Vector3 _angles;
};

} // namespace Velto::Mob::Internal::UI
