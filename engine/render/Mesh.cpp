/*
 * Checks new geometry in full before any of it replaces the old, so a refused call leaves lists,
 * bounds and revision untouched. Accepted lists are moved in, the bounds are recomputed and a new
 * revision is taken.
 */
#include "engine/render/Mesh.h"

#include "engine/render/RenderRevision.h"

#include "engine/log/Log.h"

namespace engine {

bool Mesh::SetData(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<std::uint32_t> indices) {
    if (normals.size() != vertices.size()) {
        Log::Error("Mesh '", name, "': ", normals.size(), " normals for ", vertices.size(), " vertices");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '", name, "': ", indices.size(), " indices do not make whole triangles");
        return false;
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("Mesh '", name, "': index ", index, " past the last of ", vertices.size(), " vertices");
            return false;
        }
    }
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _indices = std::move(indices);
    if (_vertices.empty()) {
        _bounds = Bounds();
    } else {
        // Starts from a real vertex, not zero, so the origin is not drawn into the box: x values 2
        // and 5 give 2 to 5, not 0 to 5.
        Vector3 lo = _vertices.front(), hi = _vertices.front();
        for (const Vector3& v : _vertices) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
        _bounds = Bounds::FromMinMax(lo, hi);
    }
    _revision = NextRenderRevision();
    return true;
}

} // namespace engine
