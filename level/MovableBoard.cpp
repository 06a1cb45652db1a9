#include "level/MovableBoard.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

void MovableBoard::Respond() {
    if (_hasMoved) return;
    _hasMoved = true;
    engine::Tween::LocalMove(transform, transform->LocalPosition() + moveOffset, duration).SetEase(ease);
}
