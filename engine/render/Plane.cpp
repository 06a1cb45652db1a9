/*
 * Builds a plane from a point; normal is declared before distance, so the dot product uses the
 * unit normal.
 */
#include "engine/render/Plane.h"

namespace engine {

Plane::Plane(Vector3 inNormal, Vector3 point) : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}

} // namespace engine
