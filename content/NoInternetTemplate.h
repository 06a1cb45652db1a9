#pragma once
// The no-internet screen as a UI tree on a canvas of its own, drawn over every other: a dark
// shade over the whole screen that catches the pointer (nothing under it can be touched), a
// card with a ring of dots turning on real time, the headline and the hint (filled by the
// screen in the device's language), and an empty third line.
#include "engine/scene/Template.h"

namespace content {

/// Above the HUD and every panel of the game.
inline constexpr int NO_INTERNET_SORT_ORDER = 1000;

engine::Template NoInternetTemplate();

} // namespace content
