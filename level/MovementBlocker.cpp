/*
 * Reads the transform at each call, so the push follows the wall's current turn.
 */
#include "level/MovementBlocker.h"

#include "engine/scene/Transform.h"

engine::Vector3 MovementBlocker::PushingDirection() const {
    return transform->Forward();
}
