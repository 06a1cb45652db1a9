#pragma once
// Primitive meshes built in code, centred on the local origin, flat shaded (every face has its
// own vertices and normal) for the low-poly look. Sizes in world units; segment counts are
// clamped to sensible minimums. Round shapes stand on the y axis.
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    /// A box of the given full size.
    static Mesh Box(Vector3 size);
    /// An upright cylinder from y = -height/2 to +height/2, with caps; segments >= 3.
    static Mesh Cylinder(float radius, float height, int segments = 12);
    /// An upright cone, base at y = -height/2, tip at +height/2; segments >= 3.
    static Mesh Cone(float radius, float height, int segments = 12);
    /// A sphere of latitude rings (>= 2) and longitude segments (>= 3).
    static Mesh Sphere(float radius, int segments = 12, int rings = 8);
    /// An upright capsule of total height (>= 2 x radius, raised to it if less): a cylinder with
    /// two half spheres; rings is per half sphere (>= 1).
    static Mesh Capsule(float radius, float height, int segments = 12, int rings = 4);
    /// A ring lying in the xz plane: majorRadius to the tube's centre, minorRadius of the tube.
    static Mesh Torus(float majorRadius, float minorRadius, int majorSegments = 16, int minorSegments = 8);
    /// A one-sided quad in the xy plane facing -z (towards a camera that looks along +z).
    static Mesh Quad(float width, float height);
    /// A one-sided plane in the xz plane facing up, split into subdivisions x subdivisions cells.
    static Mesh Plane(float width, float depth, int subdivisions = 1);
};

} // namespace engine
