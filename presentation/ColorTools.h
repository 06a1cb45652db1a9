#pragma once
// Colour helpers in HSV space (hue, saturation and value each in 0..1) for the theme, the
// environment tint and the enemies' colours. A colour rebuilt from HSV is opaque (alpha 1).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class ColorTools {
public:
    /// Hue shifted by addHue, wrapped into 0..1 (see Normalized).
    static engine::Color ColorByAddingHue(engine::Color color, float addHue);
    /// Saturation raised by addSaturation and wrapped, not clamped: 0.9 + 0.2 gives 0.1.
    static engine::Color ColorByAddingSaturation(engine::Color color, float addSaturation);
    /// Value raised by addValue and wrapped, not clamped.
    static engine::Color ColorByAddingValue(engine::Color color, float addValue);
    static engine::Color ColorWithSaturation(engine::Color color, float saturation);
    static engine::Color ColorWithValue(engine::Color color, float value);
    static engine::Color ColorWithSaturationValue(engine::Color color, float saturation, float value);
    /// (hue, saturation, value) of the colour's RGB channels.
    static engine::Vector3 GetHSV(engine::Color color);
    /// Wraps once into 0..1: below 0 gains 1 (so -1.25 only reaches -0.25), above 1 loses its
    /// integer part; 0 and 1 themselves stay.
    static float Normalized(float value);
};
