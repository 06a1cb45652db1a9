#pragma once
// Gives the camera rig its fixed viewing angle when it is created: the game looks down on the
// path from the same pitch all run long, and only the rig's position follows the hero.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class CameraRotationInit : public engine::Component {
public:
    /// Degrees; 40 down by default.
    static constexpr engine::Vector3 DEFAULT_START_ANGLES{40.0f, 0.0f, 0.0f};

    explicit CameraRotationInit(engine::Vector3 startAngles = DEFAULT_START_ANGLES) : startAngles(startAngles) {}

    /// World rotation set at creation, as Euler angles in degrees.
    engine::Vector3 startAngles;

protected:
    void Awake() override;
};
