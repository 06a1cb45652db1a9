#pragma once
// The backdrops the game cycles through by tier, and the element templates they show:
//   0 lagoon: water with low sandbank islands,
//   1 frost: water with drifting ice floes,
//   2 ember: glowing fire water far below the path with volcano tips, its theme forced to a hot
//      orange,
//   3 grove: no water; giant mushrooms and stone columns rising to just under the path.
// The tiled grids reach under the path as well, so nothing of a backdrop rises above
// BACKDROP_CEILING: it never pokes through the ground or hides the fight.
#include <vector>

#include "engine/scene/Template.h"
#include "presentation/EnvironmentConfig.h"

class EnvironmentManager;

namespace content {

/// World height of the water surface, below the cells' slabs (their bottom is at y = -1).
inline constexpr float WATER_LEVEL_Y = -1.6f;
/// Highest world point any backdrop element may reach: just under the top of the ground (y = 0).
inline constexpr float BACKDROP_CEILING = -0.1f;

std::vector<EnvironmentConfig> EnvironmentConfigs();

engine::Template WaterElementTemplate();
engine::Template IceElementTemplate();
engine::Template ColumnElementTemplate();
engine::Template IslandsElementTemplate();
engine::Template MushroomElementTemplate();
engine::Template VolcanoElementTemplate();
engine::Template FireWaterElementTemplate();

/// Wires the element templates and the configurations into the manager, as the scene does.
void ApplyEnvironmentCatalogue(EnvironmentManager& manager);

} // namespace content
