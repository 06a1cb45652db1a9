#pragma once
// Foam waves that lap along a closed side of a ground cell when the level stands in water, for
// the Down, Left and Right sides in that order. Each template's root carries its offset from the
// cell's centre as its local position; the region builder adds the cell's position to it.
#include <array>

#include "engine/scene/Template.h"

namespace content {

std::array<engine::Template, 3> WaveTemplates();

} // namespace content
