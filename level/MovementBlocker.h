#pragma once
// Sits on every wall of a ground cell (a trigger volume on layer OUTSIDE). The hero cancels the
// part of its motion that runs against the wall's push.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class MovementBlocker : public engine::Component {
public:
    /// Unit world direction in which the wall pushes the hero back: its forward, into the cell.
    engine::Vector3 PushingDirection() const;
};
