#pragma once
// The reward game's pieces: eight targets (values 1 to 8; index k holds value k + 1), each a
// ring on a post, hanging at the height the struck ball flies at, whose breakable part carries a
// trigger on layer REWARD_TARGET and shows its value as that many studs and a colour from cool
// (1) to hot (8); and the ball stand, a pedestal with the ball (a rigid body free of gravity,
// with a trigger sphere), a glow under it, a fence that stops the hero at the stand within reach
// of the ball, and the arena sphere around it all.
#include <vector>

#include "engine/scene/Template.h"

namespace content {

inline constexpr int REWARD_TARGET_VALUES = 8;
/// World units; encloses the farthest target (7 units from the stand) with room for its ring.
inline constexpr float REWARD_ARENA_RADIUS = 9.0f;
inline constexpr float REWARD_BALL_RADIUS = 0.45f; ///< world units

/// Indexed by value - 1, as the region builder expects.
std::vector<engine::Template> RewardTargetTemplates();
engine::Template RewardTargetTemplate(int value);
engine::Template RewardBallStandTemplate();

} // namespace content
