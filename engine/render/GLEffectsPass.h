#pragma once
// The blended effects of a frame, drawn after the solid world and the sprites: the particles of
// every enabled particle system (ParticleSystem::EnabledSystems), the trails and the world-space
// texts handed in by the backend. Particles are soft camera-facing discs, one instanced call,
// far to near; trails are camera-facing ribbons, one call; texts are glyph quads from the font
// atlas with their outline drawn in the shader, one call. All of them fade into the fog of
// RenderSettings as the solid world does. It keeps its own shaders and buffers and needs the
// window's OpenGL context current from construction to destruction.
//
// The font is looked up on the first text seen, so a run without texts never asks for one.
// Steady play allocates nothing per frame: the gathering lists and vertex arrays keep their room.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLEffectsGeometry.h"

namespace engine {

class Camera;
class FontAtlas;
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
    struct Program {
        unsigned id = 0;
        int viewProjection = -1, cameraRight = -1, cameraUp = -1, atlas = -1;
        GLFogUniforms fog;
    };
    struct Stream {
        unsigned vertexArray = 0;
        unsigned buffer = 0;
        std::size_t capacity = 0; ///< bytes the buffer holds
    };

    void BuildPrograms();
    void BuildStreams();
    void SetFrameUniforms(const Program& program, const Camera& camera, const Matrix4x4& viewProjection) const;
    /// Copies bytes into the stream's buffer, growing it when needed.
    static void Fill(Stream& stream, const void* data, std::size_t bytes);
    /// Makes the shared index buffer cover this many quads.
    void EnsureQuadIndices(std::size_t quads);
    void UploadAtlas();

    std::vector<const TrailRenderer*> _trails;
    std::vector<const TextRenderer*> _texts;
    GLEffectsGeometry _geometry;
    std::unique_ptr<FontAtlas> _font;
    Program _particleProgram, _ribbonProgram, _textProgram;
    Stream _particles, _ribbons, _glyphs;
    unsigned _cornerBuffer = 0;  ///< the four corners of the particle quad
    unsigned _indexBuffer = 0;   ///< quads as two triangles, shared by ribbons and glyphs
    std::size_t _indexedQuads = 0;
    std::vector<unsigned> _indices;
    unsigned _atlasTexture = 0;
    int _drawCalls = 0;
};

} // namespace engine
