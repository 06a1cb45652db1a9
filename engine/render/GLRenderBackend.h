#pragma once
// Draws the visible renderers with OpenGL 3.3 core in the window's context. Mesh renderers are
// gathered per frame and drawn instanced, one call per mesh (the material's colour travels with
// each instance), then the sprites, blended, one call per shape. Lit surfaces take the first
// directional light and the ambient light; everything fades into the fog of RenderSettings; the
// frame is cleared to the camera's background colour. Particles, trails and texts are drawn
// last by the effects pass (GLEffectsPass).
//
// Steady play allocates nothing per frame: the gathering lists keep their room from frame to frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GLEffectsPass.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Material;
class Mesh;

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
    /// The drawn frame as RGBA bytes, top row first (call after EndFrame, before the buffers swap).
    void ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    /// The colour a material paints with: its main colour, else the tint among the enemy body
    /// colours that is not plain white, else white.
    static void SurfaceColor(const Material* material, float out[4]);

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        std::uint32_t revision = 0;
    };
    /// One object to draw: 16 floats of its world matrix, then its colour.
    struct Instance {
        float matrix[16];
        float color[4];
    };
    struct Item {
        const Mesh* mesh;
        int group; ///< 0 lit, 1 unlit, 2 + shape for sprites
        Instance instance;
    };

    GpuMesh& Upload(const Mesh& mesh);
    void DrawRun(const GpuMesh& mesh, const Item* first, std::size_t count);

    unsigned _program = 0;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0; ///< instances the buffer holds
    int _viewProjection = -1, _lightDirection = -1, _lightColor = -1, _ambient = -1, _cameraPosition = -1;
    int _fogColor = -1, _fogParams = -1, _fogMode = -1, _lit = -1, _shape = -1;

    GLEffectsPass _effects;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    GpuMesh _quad;
    const Mesh* _quadKey = nullptr;
    std::vector<Item> _items;
    std::vector<Instance> _batch;
    const Camera* _camera = nullptr;
    Matrix4x4 _cameraRotation;
    int _width = 1, _height = 1;
    int _drawCalls = 0;
    int _lastDrawCalls = 0;
};

} // namespace engine
