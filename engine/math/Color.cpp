/*
 * Blends colours and converts between RGB and hue, saturation and value. Both conversions divide
 * the hue circle into the same six sectors, starting at red, with a whole turn measured as 1.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

namespace engine {

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v) {
    // Six sectors of 60 degrees each around the hue circle.
    const float sector = (h - Mathf::Floor(h)) * 6.0f;
    // A tiny negative hue can round up to a full 6 sectors; the cap keeps it in the last one with
    // fraction 1, which gives red.
    const int index = Mathf::Min(Mathf::FloorToInt(sector), 5);
    const float fraction = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * fraction);
    const float t = v * (1.0f - s * (1.0f - fraction));
    // For h = 0.5 and s = v = 1, sector is 3 and fraction 0, so p = 0, q = 1 and the result is
    // cyan (0, 1, 1).
    switch (index) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

void Color::RGBToHSV(Color color, float& h, float& s, float& v) {
    const float max = Mathf::Max(color.r, Mathf::Max(color.g, color.b));
    const float min = Mathf::Min(color.r, Mathf::Min(color.g, color.b));
    const float range = max - min;
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    // Greys have no hue; leaving here avoids dividing by a zero range.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == color.r) {
        sector = (color.g - color.b) / range;
        // For (1, 0, 0.5) the sector is -0.5, which becomes 5.5, a hue of about 0.917.
        if (sector < 0.0f) sector += 6.0f;
    } else if (max == color.g) {
        sector = 2.0f + (color.b - color.r) / range;
    } else {
        sector = 4.0f + (color.r - color.g) / range;
    }
    h = sector / 6.0f;
    // Adding 6 to a tiny negative sector can round to 6; that is red, reported as 0.
    if (h >= 1.0f) h = 0.0f;
}

} // namespace engine
