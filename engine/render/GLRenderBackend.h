#pragma once
// Draws the visible renderers with OpenGL 3.3 core in the window's context.
//
// Mesh renderers are gathered per frame and drawn instanced, one call per mesh and texture (the
// material's colour and texture offset travel with each instance), their back faces culled
// (meshes are closed and wound clockwise seen from outside; a mirrored placement is drawn in a
// run of its own with the winding turned). Solid runs go nearest first,
// and each run's instances nearest first, so the depth test throws away hidden pixels before
// they are shaded: on a software rasteriser the pixels are the frame's cost. Sprites follow,
// blended, all in one call, sorted farthest first. Particles, trails and texts are drawn last by
// the effects pass (GLEffectsPass), and the UI over everything (GLUIPass).
//
// Lit surfaces take the first directional light and the ambient light with two soft toon bands;
// everything fades into the fog of RenderSettings (worked out per vertex); the frame is cleared
// to the camera's background colour. A textured surface shows its picture mapped along its
// local x and z, one repeat every Texture::UNITS_PER_REPEAT local units, scaled and moved by the
// material's texture scale and offset.
//
// Steady play allocates nothing per frame: the gathering lists keep their room from frame to frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/GLEffectsPass.h"
#include "engine/render/GLUIPass.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Material;
class Mesh;
class Texture;

class GLRenderBackend : public RenderBackend {
public:
    /// Needs the window's OpenGL context current; builds its shaders and the sprite quad.
    GLRenderBackend();
    ~GLRenderBackend() override;
    GLRenderBackend(const GLRenderBackend&) = delete;
    GLRenderBackend& operator=(const GLRenderBackend&) = delete;

    /// The pixel size of the surface drawn to; the viewport follows it.
    void SetViewportSize(int width, int height);

    void BeginFrame(const Camera* camera) override;
    void Submit(const Renderer& renderer) override;
    void EndFrame() override;

    /// Draw calls of the last finished frame (a clear does not count).
    int LastFrameDrawCalls() const { return _lastDrawCalls; }
    /// The UI pass's share of them.
    int LastFrameUIDrawCalls() const { return _ui.DrawCalls(); }
    /// Triangles of the meshes and sprites the last finished frame drew.
    long long LastFrameTriangles() const { return _lastTriangles; }
    /// The drawn frame as RGBA bytes, top row first (call after EndFrame, before the buffers swap).
    void ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    /// The colour a material paints a part with. Slot 0 (the main colour): "_Color", else the
    /// tint among the enemy body colours that is not plain white, else white. Slots 1 to 3:
    /// "_Color01" to "_Color03" when the material has it, else as slot 0.
    static void SurfaceColor(const Material* material, int slot, float out[4]);
    static void SurfaceColor(const Material* material, float out[4]) { SurfaceColor(material, 0, out); }

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        std::uint32_t revision = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        std::uint32_t revision = 0;
    };
    /// One object to draw, as the shader reads it per instance.
    struct Instance {
        float matrix[16];
        float color[4];
        float uv[4];   ///< texture offset (x, y) and scale per local unit (z, w)
        float shape;   ///< sprite shape, or -1 for a mesh
        float pad[3];
    };
    struct Item {
        const Mesh* mesh;
        const Texture* texture;
        int group;     ///< 0 lit, 1 unlit, 2 sprites
        bool mirrored; ///< placed with a negative scale: its front faces wind the other way
        float depth;   ///< along the camera's view direction
        Instance instance;
    };
    /// Items [first, end) of _order sharing group, mesh and texture.
    struct Run {
        std::uint32_t first;
        std::uint32_t end;
        float depth; ///< of its nearest item
    };

    GpuMesh& Upload(const Mesh& mesh);
    unsigned UploadTexture(const Texture& texture);
    void PointInstanceAttributes(std::size_t firstInstance) const;
    void SortItems();

    /// The scene's programs: plain surfaces, textured surfaces, sprites (see the shader sources).
    enum ProgramKind { PROGRAM_SOLID, PROGRAM_TEXTURED, PROGRAM_SPRITE, PROGRAM_COUNT };
    /// A program and where its uniforms are (-1 where it has none).
    struct GpuProgram {
        unsigned id = 0;
        int viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, lit = -1, mainTexture = -1;
        GLFogUniforms fog;
    };

    GpuProgram _programs[PROGRAM_COUNT];
    unsigned _instanceBuffer = 0;

    GLEffectsPass _effects;
    GLUIPass _ui;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<const Texture*, GpuTexture> _textures;
    std::vector<float> _uploadScratch;
    const Mesh* _quadKey = nullptr;
    std::vector<Item> _items;
    std::vector<std::uint32_t> _order; ///< indices into _items in drawing order
    std::vector<Run> _runs;
    std::vector<Instance> _batch;      ///< the frame's instances in drawing order
    const Camera* _camera = nullptr;
    Vector3 _eye;
    Vector3 _viewDirection; ///< the camera's axes, read once a frame for depths and billboards
    Vector3 _cameraRight;
    Vector3 _cameraUp;
    int _width = 1, _height = 1;
    int _drawCalls = 0;
    int _lastDrawCalls = 0;
    long long _triangles = 0;
    long long _lastTriangles = 0;
};

} // namespace engine
