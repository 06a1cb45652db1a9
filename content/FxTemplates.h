#pragma once
// The looks of the effects the effects manager shows: glows, rings and sparks of light that
// touch nothing (no colliders, the default layer), replayed at every placement from the pools.
#include "engine/scene/Template.h"

namespace content {

/// A quick golden flash and a ring with a few gold sparks where a collected coin arrives.
engine::Template CoinFxTemplate();
/// The floating "xN" over a collected coin: gold-yellow text with a dark outline.
engine::Template SceneTextTemplate();
/// A ring of light rising around the hero with sparks streaming upwards.
engine::Template UpgradeFxTemplate();
/// A bright white-cyan burst with a ring spreading over the ground.
engine::Template ReviveFxTemplate();
/// Confetti: bursts of coloured bits from several points, again and again over the win's life.
engine::Template WinFxTemplate();
/// Shards in the targets' colours and a white flash where a reward target breaks.
engine::Template RewardTargetFxTemplate();

} // namespace content
