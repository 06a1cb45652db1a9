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
    /// Which colour of the material paints this part of a model: 0 the main colour ("_Color"),
    /// 1 to 3 the numbered body colours "_Color01" to "_Color03" (an enemy's body, head and
    /// trims may each take their own).
    int colorSlot = 0;

protected:
    Bounds LocalBounds() const override;
};

} // namespace engine
