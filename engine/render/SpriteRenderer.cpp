#include "engine/render/SpriteRenderer.h"

#include "engine/math/Mathf.h"

namespace engine {

SpriteRenderer::SpriteRenderer(SpriteShape shape, Vector2 size, Color color)
    : Renderer(RendererKind::Sprite), shape(shape), size(size), color(color) {}

Bounds SpriteRenderer::LocalBounds() const {
    if (billboard) {
        // It turns to face the camera, so any direction may carry its larger side.
        const float side = Mathf::Max(Mathf::Abs(size.x), Mathf::Abs(size.y));
        return Bounds(Vector3::Zero(), Vector3(side, side, side));
    }
    return Bounds(Vector3::Zero(), Vector3(Mathf::Abs(size.x), Mathf::Abs(size.y), 0.0f));
}

} // namespace engine
