#pragma once
// The level's colour theme: a theme colour (enemies' accents, the HUD's level number, the tint
// of light and fog) and a background colour (the backdrop and the level-transition cover). Either
// the hue walks round the colour wheel level by level with a small shift per tier, or the tier's
// environment forces a colour.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class ThemeManager : public engine::Component, public engine::Published<ThemeManager> {
public:
    engine::Color themeColor = engine::Color::White();
    engine::Color backgroundColor = engine::Color::White();

    /// The level's own theme; the game passes GameOptions::HUE_INCREMENT_PER_INDEX. The tier's
    /// shift is drawn under its own seed and the generator is put back afterwards, so the
    /// level's random sequence is untouched.
    void UpdateTheme(int level, int tier, float hueIncreasePerIndex);
    /// The theme forced by an environment: only the colour's hue is kept.
    void UpdateTheme(engine::Color color);

    /// Darkens part of the yellow-green range, where full value looks washed out: 0.8 at 0.12
    /// rising to 1 towards 0.22, and 0.8 just above 0.44 rising to 1 towards 0.54; 1 elsewhere.
    static float ValueMultiplierForHue(float hue);
};
