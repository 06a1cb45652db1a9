#pragma once
// A check-point zone: a trigger volume on layer CHECK_POINT where the hero can restart. It shows
// its "on" object while the hero stands in it and its "off" object otherwise. The hero reports
// entering and leaving it to the game controller, which decides what the zone does.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class CheckPointZone : public engine::Component {
public:
    engine::GameObject* onObject = nullptr;  ///< shown while the hero stands in the zone
    engine::GameObject* offObject = nullptr; ///< shown otherwise
    engine::Transform* spawnPoint = nullptr; ///< where the hero is placed
    int cellIndex = 0;                       ///< the ground cell the zone stands on

    /// World position of the spawn point (the zone's own position without one).
    engine::Vector3 SpawnPosition() const;
    /// Shows the on object (the hero is in the zone) or the off object.
    void SetActivated(bool activated);
};
