/*
 * Reads the layer through the object pointer, which must still be valid.
 */
#include "engine/physics/Collision.h"

#include "engine/scene/GameObject.h"

namespace engine {

int Collision::Layer() const { return gameObject ? gameObject->Layer() : -1; }

} // namespace engine
