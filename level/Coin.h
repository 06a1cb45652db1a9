#pragma once
// A coin the hero collects by touching it (its collider is on layer COIN).
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Coin : public engine::Component {
public:
    /// Starts collecting the coin: its collider goes off at once, so it is collected only once.
    /// The flight along direction, the credit and the return to the coin pool arrive with the
    /// coins work; until then the coin stays where it is, marked as being collected.
    void StartBeingCollected(engine::Vector3 direction) {
        (void)direction;
        if (auto* collider = gameObject->GetComponent<engine::Collider>()) collider->SetEnabled(false);
        if (_beingCollected) return;
        _beingCollected = true;
    }

    bool IsBeingCollected() const { return _beingCollected; }

private:
    bool _beingCollected = false;
};
