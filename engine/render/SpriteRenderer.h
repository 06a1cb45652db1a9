#pragma once
// A flat coloured shape (a glow, an arrow, a blob shadow) drawn as a quad: either turned to face
// the camera (billboard) or lying in its object's local xy plane, facing -z.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The shape painted on the quad, drawn in code.
enum class SpriteShape { Square, Circle, SoftCircle, Arrow, Ring };

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(SpriteShape shape = SpriteShape::Square, Vector2 size = Vector2::One(),
                            Color color = Color::White());

    SpriteShape shape = SpriteShape::Square;
    Vector2 size = Vector2::One(); ///< world units, before the object's scale
    /// Multiplies the material's colour; tweens animate it.
    Color color = Color::White();
    bool billboard = false; ///< turn to face the camera

    // Tween targets (engine/tween animates colours through a getter and a setter).
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

protected:
    Bounds LocalBounds() const override;
};

} // namespace engine
