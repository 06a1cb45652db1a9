#pragma once
// The level's entrance and exit. The entrance is a striped gate that stands on the start cell's
// lower edge and slides away when a level is entered. The exit is a landing beyond the last
// cell's upper edge with an arch and a glowing arrow; its LevelExitZone trigger (on the default
// layer, which the hero meets) sends the hero on to the next level.
#include "engine/scene/Template.h"

namespace content {

engine::Template LevelEntranceTemplate();
engine::Template LevelExitTemplate();

} // namespace content
