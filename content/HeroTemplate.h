#pragma once
// The hero: a body on layer PLAYER (a rigid body of mass 1 with its rotation frozen and a capsule
// standing on y = 0), the Player with its drag input, drag controller and charge meter, the
// spinning-top holder the skin's top goes under, the charge effects, the combo fever effect
// (hidden) and a blob shadow. The skin's models and attacks are added by Player::UpdateSkin.
#include "engine/scene/Template.h"

namespace content {

inline constexpr float HERO_RADIUS = 0.5f; ///< world units
inline constexpr float HERO_HEIGHT = 1.5f; ///< world units, capsule from y = 0 up

engine::Template HeroTemplate();

} // namespace content
