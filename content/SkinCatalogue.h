#pragma once
// The hero's skins in display order, numbered 1 to N: skin 1 is worn from the start, each later
// one unlocks after more completed levels (strictly rising targets over the first sixty levels).
// Every skin has its own top and rider built from primitives and its own light and heavy attacks,
// tuned so that each plays differently.
#include <vector>

#include "game/SkinData.h"

namespace content {

std::vector<SkinData> SkinCatalogue();

} // namespace content
