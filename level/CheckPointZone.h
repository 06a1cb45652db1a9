#pragma once
// A check-point zone: a trigger volume on layer CHECK_POINT where the hero can restart. It shows
// its "on" object while the hero stands in it and its "off" object otherwise.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class CheckPointZone : public engine::Component {
public:
    engine::GameObject* onObject = nullptr;  ///< shown while the hero stands in the zone
    engine::GameObject* offObject = nullptr; ///< shown otherwise
    engine::Transform* spawnPoint = nullptr; ///< where the hero is placed
    int cellIndex = 0;                       ///< the ground cell the zone stands on

    /// World position of the spawn point (the zone's own position without one).
    engine::Vector3 SpawnPosition() const { return (spawnPoint ? spawnPoint : transform)->Position(); }

    void SetActivated(bool activated) {
        if (offObject) offObject->SetActive(!activated);
        if (onObject) onObject->SetActive(activated);
    }
};
