#pragma once
// A line of text shown in the world (the coin units that float up from a collected coin): UTF-8
// text in any script the game's font covers, centred on its object, turned to face the camera,
// `characterSize` world units tall and tinted by `color` (tweens fade its alpha).
//
// Assigning a short text reuses the string's room, so showing numbers allocates nothing.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    TextRenderer();

    std::string text;
    float characterSize = 0.6f; ///< world units from the font's baseline gap, before the object's scale
    Color color = Color::White();
    /// Colour of a thin outline that keeps the text readable on any ground; alpha 0 draws none.
    Color outlineColor = Color(0.0f, 0.0f, 0.0f, 0.6f);

    // Tween targets (engine/tween animates through a getter and a setter).
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    /// A box around the text as drawn, assuming glyphs no wider than they are tall (CJK glyphs
    /// are square; Latin ones narrower), in any direction since it turns to the camera.
    Bounds LocalBounds() const override;
};

} // namespace engine
