#pragma once
// Shared primitive meshes, cached by shape and parameters, so that every coin points at the same
// mesh. Meshes live until the end of the process, so the returned pointers never dangle (content
// may keep them in statics). Main thread only.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    static const Mesh* Box(Vector3 size);
    static const Mesh* Cylinder(float radius, float height, int segments = 12);
    static const Mesh* Cone(float radius, float height, int segments = 12);
    static const Mesh* Sphere(float radius, int segments = 12, int rings = 8);
    static const Mesh* Capsule(float radius, float height, int segments = 12, int rings = 4);
    static const Mesh* Torus(float majorRadius, float minorRadius, int majorSegments = 16, int minorSegments = 8);
    static const Mesh* Quad(float width, float height);
    static const Mesh* Plane(float width, float depth, int subdivisions = 1);

    /// Keeps a mesh built elsewhere for the rest of the run and returns it.
    static const Mesh* Keep(std::unique_ptr<Mesh> mesh);

    /// Meshes held (cached primitives and kept meshes).
    static int Count();
};

} // namespace engine
