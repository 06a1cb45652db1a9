#pragma once
// The backdrops the game cycles through by tier, and the element templates they show:
//   0 lagoon: water with palm islands,
//   1 frost: water with drifting ice floes,
//   2 ember: glowing fire water with volcanoes, its theme forced to a hot orange,
//   3 grove: no water; giant mushrooms and stone columns below the path.
#include <vector>

#include "engine/scene/Template.h"
#include "presentation/EnvironmentConfig.h"

class EnvironmentManager;

namespace content {

/// World height of the water surface, below the cells' slabs (their bottom is at y = -1).
inline constexpr float WATER_LEVEL_Y = -1.6f;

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
