#pragma once
// A pit: an enemy that reaches its trigger volume dies as a fall and is removed; a movable prop
// that reaches it is gone. Anything else passes over it.
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"

class DeepSwallow : public engine::Component, public engine::PhysicsEvents {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
