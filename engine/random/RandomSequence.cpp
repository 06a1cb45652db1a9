/*
 * Blends from a to b, sorting the ends for the clamp because a may be the larger.
 */
#include "engine/random/RandomSequence.h"

#include "engine/math/Mathf.h"

namespace engine {

float RandomSequence::ToRange(float a, float b, float t) { return Mathf::Clamp(a + (b - a) * t, Mathf::Min(a, b), Mathf::Max(a, b)); }

} // namespace engine
