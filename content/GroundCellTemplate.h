#pragma once
// The ground cell: a square slab on layer GROUND with its top at y = 0, and a wall along each of
// its four edges (a trigger on layer OUTSIDE whose MovementBlocker pushes into the cell, with a
// low rim to show it). All four walls are active, so a new cell is closed on every side.
#include "engine/scene/Template.h"

namespace content {

/// Width of a ground cell in world units; the region builder lays cells this far apart.
inline constexpr float GROUND_CELL_SIZE = 14.0f;

engine::Template GroundCellTemplate();

} // namespace content
