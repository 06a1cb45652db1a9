/*
 * Computes the theme and background colours from one shared hue, taken either from level and tier
 * or from a given colour. Saturation and value are fixed per kind of theme, and only the theme
 * colour's value is corrected by hue.
 */
#include "presentation/ThemeManager.h"

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "game/GameOptions.h"
#include "presentation/ColorTools.h"

namespace {
// Saturation and value of the two theme colours.
constexpr float LEVEL_THEME_SATURATION = 0.75f;
constexpr float LEVEL_THEME_VALUE = 0.7f;
constexpr float FORCED_THEME_SATURATION = 0.95f;
constexpr float FORCED_THEME_VALUE = 0.95f;
constexpr float BACKGROUND_SATURATION = 0.4f;
constexpr float BACKGROUND_VALUE = 0.65f;
/// Largest hue shift of a tier, either way: the draw in 0..1 maps to -0.1..0.1.
constexpr float TIER_HUE_SPREAD = 0.2f;
/// Hue of the first level of every tier before its shift (cyan).
constexpr float BASE_HUE = 0.5f;
} // namespace

void ThemeManager::UpdateTheme(int level, int tier, float hueIncreasePerIndex) {
    const engine::Random::State saved = engine::Random::GetState();
    // The level is not part of the seed, so all levels of a tier share one shift.
    engine::Random::InitState(tier + GameOptions::RANDOM_SEED);
    const float r = engine::Random::Value();
    // Level 1 with a draw of 0.75 gives 0 + 0.25 * 0.2 + 0.5 = 0.55 before normalizing.
    const float hue = ColorTools::Normalized(static_cast<float>(level - 1) * hueIncreasePerIndex +
                                             (r - 0.5f) * TIER_HUE_SPREAD + BASE_HUE);
    themeColor = engine::Color::HSVToRGB(hue, LEVEL_THEME_SATURATION, ValueMultiplierForHue(hue) * LEVEL_THEME_VALUE);
    backgroundColor = engine::Color::HSVToRGB(hue, BACKGROUND_SATURATION, BACKGROUND_VALUE);
    engine::Random::SetState(saved);
}

void ThemeManager::UpdateTheme(engine::Color color) {
    const float hue = ColorTools::GetHSV(color).x;
    themeColor = engine::Color::HSVToRGB(hue, FORCED_THEME_SATURATION, ValueMultiplierForHue(hue) * FORCED_THEME_VALUE);
    backgroundColor = engine::Color::HSVToRGB(hue, BACKGROUND_SATURATION, BACKGROUND_VALUE);
}

float ThemeManager::ValueMultiplierForHue(float hue) {
    if (hue < 0.12f) return 1.0f;
    // The factor runs backwards from the upper edge: hue 0.17 gives 0.05 * 10 = 0.5, so a
    // multiplier of 0.9.
    if (hue < 0.22f) return engine::Mathf::Lerp(1.0f, 0.8f, (0.22f - hue) * 10.0f);
    if (hue <= 0.44f) return 1.0f;
    if (hue < 0.54f) return engine::Mathf::Lerp(0.8f, 1.0f, (hue - 0.44f) * 10.0f);
    return 1.0f;
}
