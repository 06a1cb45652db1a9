#pragma once
// A part of a prop set that acts when the set's remote button is pressed: a barrel blows up, a
// force field switches on, a board slides.
#include "engine/scene/Component.h"

class RemoteResponder : public engine::Component {
public:
    virtual void Respond() = 0;
};
