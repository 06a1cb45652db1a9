#pragma once
// Shows an object afresh each time an attack's hit volume switches on, so that what the object
// does when it is shown (a blast ring that grows, effects that play on awake) starts with every
// blow. It sits on the attack object; the object it shows is usually a child of it.
#include "engine/scene/Component.h"

class Attack;

namespace engine {
class GameObject;
}

class ShowOnHitPulse : public engine::Component {
public:
    Attack* attack = nullptr;               ///< watched; on the same object or above
    engine::GameObject* target = nullptr;   ///< hidden at creation, re-shown at every pulse

protected:
    void Awake() override;
    /// After the updates, so that pulses started by this frame's input and timers are seen.
    void LateUpdate() override;

private:
    bool _wasOn = false;
    int _lastHitID = 0;
};
