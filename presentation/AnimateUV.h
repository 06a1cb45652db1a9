#pragma once
// Scrolls a surface's texture steadily along u or v (the glowing fire water, conveyor-like
// strips), wrapping so the offset stays within one texture width.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

class AnimateUV : public engine::Component {
public:
    /// The renderer whose own material scrolls; the renderer on this object when not set.
    engine::Renderer* targetRenderer = nullptr;
    float speed = 0.1f; ///< texture widths per second of game time
    int uvIndex = 0;    ///< 0 scrolls u (x), 1 scrolls v (y)

    /// The texture offset now applied, each component in 0..1.
    engine::Vector2 Offset() const { return _offset; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Material* _material = nullptr; ///< the renderer's own copy, owned by the renderer
    engine::Vector2 _offset;
};
