#pragma once
// Draws a shared mesh with the renderer's materials at its object's placement.
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(const Mesh* mesh = nullptr, Material* sharedMaterial = nullptr);

    /// Not owned; meshes come from MeshLibrary or live as long as the run. Null draws nothing
    /// (and counts as a point at the object's origin for visibility).
    const Mesh* mesh = nullptr;

protected:
    Bounds LocalBounds() const override;
};

} // namespace engine
