#pragma once
// Pictures painted in code for the surfaces that scroll: soft ripples on water, glowing streaks
// on fire water. Both tile seamlessly and are white where the surface shows its own colour,
// darker in the troughs. Made once, shared for the rest of the run.
namespace engine {
class Texture;
}

namespace content {

/// 64 x 64, cool ripple bands with bright crests.
const engine::Texture& WaterRippleTexture();
/// 64 x 64, molten streaks running along v, so a scroll along v makes them stream.
const engine::Texture& FireWaterTexture();

} // namespace content
