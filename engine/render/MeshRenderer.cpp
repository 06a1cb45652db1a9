/*
 * Passes a given material to the base renderer and takes the local box from the mesh, or a default
 * one without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(const Mesh* mesh, Material* sharedMaterial) : Renderer(RendererKind::Mesh), mesh(mesh) {
    if (sharedMaterial) SetSharedMaterial(sharedMaterial);
}

Bounds MeshRenderer::LocalBounds() const { return mesh ? mesh->LocalBounds() : Bounds(); }

} // namespace engine
