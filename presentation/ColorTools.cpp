/*
 * Each colour method splits the colour into HSV, changes one or two components and rebuilds it.
 * The adding methods pass their sum through Normalized, while the With methods hand the given
 * numbers straight to HSVToRGB, so their callers must keep them in 0..1.
 */
#include "presentation/ColorTools.h"

#include <cmath>

engine::Color ColorTools::ColorByAddingHue(engine::Color color, float addHue) {
    const engine::Vector3 hsv = GetHSV(color);
    return engine::Color::HSVToRGB(Normalized(hsv.x + addHue), hsv.y, hsv.z);
}

engine::Color ColorTools::ColorByAddingSaturation(engine::Color color, float addSaturation) {
    const engine::Vector3 hsv = GetHSV(color);
    return engine::Color::HSVToRGB(hsv.x, Normalized(hsv.y + addSaturation), hsv.z);
}

engine::Color ColorTools::ColorByAddingValue(engine::Color color, float addValue) {
    const engine::Vector3 hsv = GetHSV(color);
    // Wrapping means brightening can darken: value 0.8 plus 0.3 becomes about 0.1.
    return engine::Color::HSVToRGB(hsv.x, hsv.y, Normalized(hsv.z + addValue));
}

engine::Color ColorTools::ColorWithSaturation(engine::Color color, float saturation) {
    const engine::Vector3 hsv = GetHSV(color);
    return engine::Color::HSVToRGB(hsv.x, saturation, hsv.z);
}

engine::Color ColorTools::ColorWithValue(engine::Color color, float value) {
    const engine::Vector3 hsv = GetHSV(color);
    return engine::Color::HSVToRGB(hsv.x, hsv.y, value);
}

engine::Color ColorTools::ColorWithSaturationValue(engine::Color color, float saturation, float value) {
    const engine::Vector3 hsv = GetHSV(color);
    return engine::Color::HSVToRGB(hsv.x, saturation, value);
}

engine::Vector3 ColorTools::GetHSV(engine::Color color) {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    engine::Color::RGBToHSV(color, h, s, v);
    return {h, s, v};
}

float ColorTools::Normalized(float value) {
    // One added turn is enough for sums down to -1: -0.25 becomes 0.75.
    if (value < 0.0f) return value + 1.0f;
    // Removing the whole part handles sums of any size: 2.3 becomes 0.3, and exactly 2 becomes 0,
    // although exactly 1 stays 1.
    if (value > 1.0f) return value - std::floor(value);
    return value;
}
