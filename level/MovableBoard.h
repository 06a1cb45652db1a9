#pragma once
// A board that slides once by moveOffset (local space) when the set's button is pressed. A board
// with a kinematic body slides through it, fixed step by fixed step, so that it sweeps what
// stands in its way instead of passing through it.
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "level/RemoteResponder.h"

namespace engine {
class Rigidbody;
}

class MovableBoard : public RemoteResponder {
public:
    engine::Vector3 moveOffset{0.0f, 0.0f, -1.0f}; ///< world units, in the parent's space
    float duration = 1.0f;                         ///< seconds of game time
    engine::Ease ease = engine::Ease::OutCubic;

    /// The first press slides the board; later ones do nothing.
    void Respond() override;
    bool HasMoved() const { return _hasMoved; }

private:
    static engine::Vector3 LocalPosition(void* board);
    /// Moves the kinematic body to the local position (through the parent's placement).
    static void MoveBodyTo(void* board, engine::Vector3 localPosition);

    bool _hasMoved = false;
    engine::Rigidbody* _body = nullptr;
};
