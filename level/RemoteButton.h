#pragma once
// A floor button on the cell before a remote-responding prop set. Whatever its trigger volume is
// entered by (its layer decides who can press it) presses it flat; it springs back, then shrinks
// away, and a one-time button is destroyed. Every press makes the set's responders act.
#include <vector>

#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"

class RemoteResponder;

class RemoteButton : public engine::Component, public engine::PhysicsEvents {
public:
    /// The set's responders, given by PropSet::Setup; not owned (they are parts of the same set).
    std::vector<RemoteResponder*> responders;
    bool oneTimeUse = true;

    bool CanTrigger() const { return _canTrigger; }
    /// Presses the button: its animation, a medium vibration and the button sound, then every
    /// responder in order. Does nothing once a one-time button was used.
    void Press();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnDisable() override;

private:
    void ShrinkAway();

    bool _canTrigger = true;
};
