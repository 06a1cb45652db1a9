#pragma once
// The blended effects of a frame, drawn after the solid world and the sprites: the particles of
// every playing particle system, the trails and the world-space texts. It keeps its own shaders
// and buffers and needs the window's OpenGL context current from construction to destruction.
//
// Steady play allocates nothing per frame: the gathering lists keep their room.
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class TextRenderer;
class TrailRenderer;

class GLEffectsPass {
public:
    GLEffectsPass();
    ~GLEffectsPass();
    GLEffectsPass(const GLEffectsPass&) = delete;
    GLEffectsPass& operator=(const GLEffectsPass&) = delete;

    /// Forgets the last frame's trails and texts.
    void BeginFrame();
    /// A visible trail or text of this frame; the renderer stays valid until Draw returns.
    void AddTrail(const TrailRenderer& trail);
    void AddText(const TextRenderer& text);
    /// Draws everything gathered, blended over the frame so far (depth tested, not written).
    void Draw(const Camera& camera, const Matrix4x4& viewProjection);
    /// Draw calls the last Draw made.
    int DrawCalls() const { return _drawCalls; }

private:
    std::vector<const TrailRenderer*> _trails;
    std::vector<const TextRenderer*> _texts;
    int _drawCalls = 0;
};

} // namespace engine
