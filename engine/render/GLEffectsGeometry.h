#pragma once
// The CPU half of the effects pass: turns a frame's particle systems, trails and world-space
// texts into vertex arrays laid out as the pass's shaders read them. It makes no OpenGL call, so
// it runs (and is tested and measured) without a window.
//
// Everything faces the camera given to Begin. The arrays keep their room from frame to frame:
// once warm, a frame allocates nothing (a text's first sight of a new character rasterises it).
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class FontAtlas;
class ParticleSystem;
class TextRenderer;
class TrailRenderer;

class GLEffectsGeometry {
public:
    /// The last part of a particle's life, as a fraction of it, over which it fades out.
    static constexpr float PARTICLE_FADE = 0.3f;

    /// One particle: a soft disc `size` world units across at center.
    struct ParticleInstance {
        float center[3];
        float size;
        float color[4]; ///< alpha includes the fade at the end of its life
        float depth;    ///< world units in front of the camera; Finish sorts far to near
    };
    /// A corner of a trail segment's quad; across is -1 on one edge of the ribbon and +1 on the other.
    struct RibbonVertex {
        float position[3];
        float across;
        float color[4];
    };
    /// A corner of a glyph quad; uv in the font atlas (0..1, v down the atlas rows).
    struct TextVertex {
        float position[3];
        float uv[2];
        float color[4];
        float outline[4];
    };
    /// Ribbons and glyphs are quads of four corners in this order; two triangles each, (0, 1, 2)
    /// and (0, 2, 3).
    static constexpr int CORNERS = 4;

    GLEffectsGeometry();

    /// Forgets the last frame and takes this camera's placement and view volume.
    void Begin(const Camera& camera);
    /// The live particles of a system, unless they all lie outside the view volume.
    void AddParticles(const ParticleSystem& system);
    /// A ribbon from the oldest point to the object's current position; nothing for fewer than
    /// two distinct places.
    void AddTrail(const TrailRenderer& trail);
    /// One quad per visible glyph, the block of lines centred on the object; nothing without a font.
    void AddText(const TextRenderer& text, FontAtlas& font);
    /// Sorts the particles far to near, for blending.
    void Finish();

    const std::vector<ParticleInstance>& Particles() const { return _particles; }
    const std::vector<RibbonVertex>& RibbonVertices() const { return _ribbons; }
    const std::vector<TextVertex>& TextVertices() const { return _texts; }
    /// Particle systems that had live particles but were skipped as out of view, this frame.
    int CulledSystems() const { return _culledSystems; }

private:
    Vector3 _eye, _right, _up, _forward;
    Frustum _frustum;
    std::vector<ParticleInstance> _particles;
    std::vector<RibbonVertex> _ribbons;
    std::vector<TextVertex> _texts;
    int _culledSystems = 0;
};

} // namespace engine
