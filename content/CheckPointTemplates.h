#pragma once
// The start point and check point zones: a pad on the cell's floor inside a trigger volume on
// layer CHECK_POINT, a dim ring shown while the hero is elsewhere, a bright ring and beacon while
// it stands inside, and the spawn point where it is placed on a (re)start. The region builder
// places both as children of a cell, at the cell's centre.
#include "engine/scene/Template.h"

namespace content {

/// Edge length of a zone's trigger volume, world units: most of a 14-unit cell, clear of its walls.
inline constexpr float CHECK_POINT_ZONE_SIZE = 6.0f;

engine::Template StartPointTemplate();
engine::Template CheckPointTemplate();

} // namespace content
