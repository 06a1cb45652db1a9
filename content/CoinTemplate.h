#pragma once
// The coin: a gold disc standing on its edge (it spins about y while it waits) with a trigger
// sphere on layer COIN, built switched off (a coin collides only once it is typed as a scene
// coin or a chest coin lands), and the Coin component.
#include "engine/scene/Template.h"

namespace content {

inline constexpr float COIN_RADIUS = 0.35f;       ///< world units
inline constexpr float COIN_PICKUP_RADIUS = 0.5f; ///< world units, the trigger sphere

engine::Template CoinTemplate();

} // namespace content
