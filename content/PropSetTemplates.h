#pragma once
// The prop sets the region builder scatters over the levels, the remote button of the
// remote-responding ones, and the lightning strike's effect. Every set stands on one cell, its
// origin on the cell's centre at ground height; local +z is the way the set faces.
#include <vector>

#include "engine/scene/Template.h"

namespace content {

// Layers of the sets' volumes; what each touches is in LayerCollisions.cpp.
/// A floor button: only the hero presses it.
inline constexpr int REMOTE_BUTTON_LAYER = 25;
/// Pits: swallow enemies and movable props, and let the hero pass over.
inline constexpr int PIT_LAYER = 26;
/// Force fields: drive movable props and nothing else.
inline constexpr int FORCE_FIELD_LAYER = 27;

inline constexpr float CRATE_SIZE = 1.2f;        ///< world units
inline constexpr float CRATE_MASS = 1.0f;        ///< light: a blow throws it
inline constexpr float HEAVY_CRATE_SIZE = 1.6f;
inline constexpr float HEAVY_CRATE_MASS = 5.0f;  ///< above the heavy threshold: it stops the dash
inline constexpr float BARREL_RADIUS = 0.5f;
inline constexpr float BARREL_HEIGHT = 1.1f;
inline constexpr float BARREL_MASS = 1.5f;

/// The designs in unlock order (adjusted levels 2, 5, 8, 12, 17, 24, 32, 45, 60).
std::vector<engine::Template> PropSetTemplates();
engine::Template RemoteButtonTemplate();
engine::Template LightningTemplate();

// Single props, for tests and benchmarks that need one without its set.
engine::Template CrateTemplate(float size, float mass);
engine::Template BarrelTemplate();

} // namespace content
