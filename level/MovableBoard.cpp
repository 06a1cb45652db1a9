/*
 * Respond works out the end point once, then tweens either the transform or, for a kinematic body,
 * the position passed to the physics body.
 */
#include "level/MovableBoard.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

void MovableBoard::Respond() {
    if (_hasMoved) return;
    _hasMoved = true;
    // Taken from where the board stands at the press: from local (2, 0, 3) the default offset
    // leads to (2, 0, 2).
    const engine::Vector3 end = transform->LocalPosition() + moveOffset;
    _body = gameObject->GetComponent<engine::Rigidbody>();
    if (!_body || !_body->IsKinematic()) {
        engine::Tween::LocalMove(transform, end, duration).SetEase(ease);
        return;
    }
    // _body must be set before this tween starts, because MoveBodyTo uses it without a check.
    engine::Tween::To(this, &MovableBoard::LocalPosition, &MovableBoard::MoveBodyTo, end, duration)
        .SetEase(ease)
        .SetUpdate(engine::UpdateType::Fixed)
        .SetLink(gameObject);
}

engine::Vector3 MovableBoard::LocalPosition(void* board) {
    return static_cast<MovableBoard*>(board)->transform->LocalPosition();
}

void MovableBoard::MoveBodyTo(void* board, engine::Vector3 localPosition) {
    auto* self = static_cast<MovableBoard*>(board);
    const engine::Transform* parent = self->transform->Parent();
    // MovePosition takes a world position, while the tween runs in the parent's space.
    self->_body->MovePosition(parent ? parent->TransformPoint(localPosition) : localPosition);
}
