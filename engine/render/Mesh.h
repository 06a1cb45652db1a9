#pragma once
// Geometry kept on the CPU: vertex positions, normals and a triangle list, with local bounds. A
// drawing backend uploads it when it first sees it (and again when Revision() changes). Meshes
// are shared: renderers point at one, never own it (see MeshLibrary).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;

    /// Replaces the geometry and recomputes the bounds. normals must be as many as vertices;
    /// indices come in threes (triangles, clockwise seen from the front in our left-handed world)
    /// and each must name a vertex. Bad data is refused with an error logged, keeping the old.
    bool SetData(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<std::uint32_t> indices);

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

    /// The box around every vertex, in the mesh's local space.
    const Bounds& LocalBounds() const { return _bounds; }
    /// Changes at every SetData and differs between any two meshes of the run (see
    /// RenderRevision.h), so a backend knows when to upload again.
    std::uint32_t Revision() const { return _revision; }

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint32_t _revision = 0;
};

} // namespace engine
