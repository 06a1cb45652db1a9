#pragma once
// Pictures painted in code: soft ripples on water and glowing streaks on fire water (both
// scroll), and the ground tile whose darker rim marks where one cell meets the next. All tile
// seamlessly and are white where the surface shows its own colour, darker in the troughs and
// seams. Made once, shared for the rest of the run.
namespace engine {
class Texture;
}

namespace content {

/// 64 x 64, cool ripple bands with bright crests.
const engine::Texture& WaterRippleTexture();
/// 64 x 64, molten streaks running along v, so a scroll along v makes them stream.
const engine::Texture& FireWaterTexture();
/// 64 x 64, white with a soft darker seam along all four edges: one repeat spans one cell.
const engine::Texture& GroundTileTexture();

} // namespace content
