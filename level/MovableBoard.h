#pragma once
// A board that slides once by moveOffset (local space) when the set's button is pressed.
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "level/RemoteResponder.h"

class MovableBoard : public RemoteResponder {
public:
    engine::Vector3 moveOffset{0.0f, 0.0f, -1.0f}; ///< world units, in the parent's space
    float duration = 1.0f;                         ///< seconds of game time
    engine::Ease ease = engine::Ease::OutCubic;

    /// The first press slides the board; later ones do nothing.
    void Respond() override;
    bool HasMoved() const { return _hasMoved; }

private:
    bool _hasMoved = false;
};
