#pragma once
// The chest: a wooden box with a solid box collider on the default layer (the hero bumps into
// it, attack volumes and thrown props hit it), a lid on a hinge along its back top edge, a back panel on a pivot at its
// bottom back edge (tipped while it opens), and a golden glow shown while it opens.
#include "engine/scene/Template.h"

namespace content {

inline constexpr float CHEST_WIDTH = 1.4f;  ///< world units, along x
inline constexpr float CHEST_HEIGHT = 0.9f; ///< world units, body without the lid
inline constexpr float CHEST_DEPTH = 1.0f;  ///< world units, along z

engine::Template ChestTemplate();

} // namespace content
