/*
 * Builds primitive shapes by walking their surface in segments and handing each face to a
 * FlatBuilder, with a direction that points out of the shape there. The builder fixes the winding,
 * works out the face normal and appends three fresh vertices per triangle; Build then moves the
 * lists into a Mesh. Round shapes get their corners from OnCircle and OnSphere, and the sphere and
 * the capsule share SphereBands. Segment counts are clamped before they are used, since they serve
 * as divisors and loop limits.
 */
#include "engine/render/MeshBuilder.h"

#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Collects flat-shaded triangles: each gets its own three vertices and its face normal. The
// winding is made clockwise seen from outside (our front faces), whatever order the caller
// names the corners in, by checking against a direction that points out of the shape there.
class FlatBuilder {
public:
    // The guess only reserves memory: a low one costs reallocations, and dropped slivers leave
    // some of it unused.
    explicit FlatBuilder(int triangleGuess) {
        _vertices.reserve(static_cast<std::size_t>(triangleGuess) * 3);
        _normals.reserve(static_cast<std::size_t>(triangleGuess) * 3);
    }

    // The outward direction needs no unit length, since only the sign of its dot product with the
    // normal counts. Example: a (0,0,0), b (1,0,0), c (0,0,1) give the normal (0,-1,0); with
    // outward up the dot product is -1, so b and c swap and the normal becomes (0,1,0).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        Vector3 normal = Vector3::Cross(b - a, c - a);
        // The squared length is compared, so the cutoff is a cross product of length 1e-7, which
        // is twice the triangle's area. It also keeps a near-zero vector from being normalised
        // below.
        if (normal.SqrMagnitude() <= 1e-14f) return; // degenerate (a pole's sliver): nothing to draw
        if (Vector3::Dot(normal, outward) < 0.0f) {
            std::swap(b, c);
            normal = -normal;
        }
        normal = normal.Normalized();
        for (Vector3 v : {a, b, c}) {
            // The index must be taken before the vertex is pushed: the current size is the
            // position the vertex is about to get.
            _indices.push_back(static_cast<std::uint32_t>(_vertices.size()));
            _vertices.push_back(v);
            _normals.push_back(normal);
        }
    }
    /// A four-cornered face given around its edge, split along a-c.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        // Both halves are checked against the same outward direction but get their own normals, so
        // four corners that are not in one plane show a crease along a-c.
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    /// Outward from the centre of a convex shape through the face's centroid.
    void ConvexTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 centre) { Triangle(a, b, c, (a + b + c) / 3.0f - centre); }
    void ConvexQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 centre) {
        Quad(a, b, c, d, (a + b + c + d) / 4.0f - centre);
    }

    // Moves the collected lists out, so it is the last call on a builder. Triangle adds three
    // vertices, normals and indices together, which keeps the counts within what SetData accepts.
    Mesh Build(std::string name) {
        Mesh mesh(std::move(name));
        mesh.SetData(std::move(_vertices), std::move(_normals), std::move(_indices));
        return mesh;
    }

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<std::uint32_t> _indices;
};

Vector3 OnCircle(float radius, float y, int index, int segments) {
    // The modulo makes the last corner reuse the first one's angle: with 12 segments, index 12
    // gives exactly 0 instead of a rounded full turn, so the seam closes without a gap.
    const float angle = 2.0f * Mathf::PI * static_cast<float>(index % segments) / static_cast<float>(segments);
    return {radius * Mathf::Cos(angle), y, radius * Mathf::Sin(angle)};
}

/// A point of a sphere of the given radius around centreY at latitude ring (0 = top pole).
Vector3 OnSphere(float radius, float centreY, int ring, int rings, int segment, int segments, float ringSpanDegrees,
                 float ringStartDegrees) {
    // The angle is measured down from the top pole. With start 0, span 180 and 8 rings, ring 2
    // lies at 45 degrees, where both the ring's radius and its height above the centre are about
    // 0.71 of the sphere's radius.
    const float polar = (ringStartDegrees + ringSpanDegrees * static_cast<float>(ring) / static_cast<float>(rings)) * Mathf::Deg2Rad;
    const float ringRadius = radius * Mathf::Sin(polar);
    return OnCircle(ringRadius, centreY + radius * Mathf::Cos(polar), segment, segments);
}

/// Latitude bands of a sphere (or a cap of it) as triangles and quads, faces outward from the
/// sphere's own centre.
void SphereBands(FlatBuilder& builder, float radius, float centreY, int segments, int rings, float startDegrees, float spanDegrees) {
    const Vector3 centre(0.0f, centreY, 0.0f);
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            // Takes the span before the start, the reverse of this function's own parameters; both
            // are floats, so a swap would compile.
            const Vector3 a = OnSphere(radius, centreY, ring, rings, s, segments, spanDegrees, startDegrees);
            const Vector3 b = OnSphere(radius, centreY, ring, rings, s + 1, segments, spanDegrees, startDegrees);
            const Vector3 c = OnSphere(radius, centreY, ring + 1, rings, s + 1, segments, spanDegrees, startDegrees);
            const Vector3 d = OnSphere(radius, centreY, ring + 1, rings, s, segments, spanDegrees, startDegrees);
            // At a pole two corners coincide and the quad is a triangle; the builder drops the sliver.
            builder.ConvexQuad(a, b, c, d, centre);
        }
    }
}

} // namespace

Mesh MeshBuilder::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    FlatBuilder builder(12);
    // Each argument picks a side of the box: 0 the negative half size, 1 the positive one.
    auto corner = [&h](int x, int y, int z) { return Vector3(x ? h.x : -h.x, y ? h.y : -h.y, z ? h.z : -h.z); };
    builder.Quad(corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1), Vector3::Right());
    builder.Quad(corner(0, 0, 0), corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), Vector3::Left());
    builder.Quad(corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0), Vector3::Up());
    builder.Quad(corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1), Vector3::Down());
    builder.Quad(corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), Vector3::Forward());
    builder.Quad(corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0), Vector3::Back());
    return builder.Build("Box");
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = Mathf::Max(segments, 3);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    // Four triangles per segment: two for the side and one for each cap, so 12 segments make 48.
    FlatBuilder builder(segments * 4);
    const Vector3 centre;
    for (int s = 0; s < segments; ++s) {
        const Vector3 b0 = OnCircle(radius, bottom, s, segments), b1 = OnCircle(radius, bottom, s + 1, segments);
        const Vector3 t0 = OnCircle(radius, top, s, segments), t1 = OnCircle(radius, top, s + 1, segments);
        // Only the side is oriented from the centre; the caps below name their direction outright.
        builder.ConvexQuad(b0, b1, t1, t0, centre);
        builder.Triangle(Vector3(0.0f, top, 0.0f), t0, t1, Vector3::Up());
        builder.Triangle(Vector3(0.0f, bottom, 0.0f), b0, b1, Vector3::Down());
    }
    return builder.Build("Cylinder");
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = Mathf::Max(segments, 3);
    const float bottom = -height * 0.5f;
    const Vector3 tip(0.0f, height * 0.5f, 0.0f);
    FlatBuilder builder(segments * 2);
    for (int s = 0; s < segments; ++s) {
        const Vector3 b0 = OnCircle(radius, bottom, s, segments), b1 = OnCircle(radius, bottom, s + 1, segments);
        // Outward: away from the axis at the face's middle height.
        const Vector3 middle = (b0 + b1 + tip) / 3.0f;
        // Height is left out because a side face leans away from the axis all the way round, so
        // the horizontal part alone settles the sign.
        builder.Triangle(b0, b1, tip, Vector3(middle.x, 0.0f, middle.z));
        builder.Triangle(Vector3(0.0f, bottom, 0.0f), b0, b1, Vector3::Down());
    }
    return builder.Build("Cone");
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = Mathf::Max(segments, 3);
    // Two rings are the least that enclose a volume: with one, every corner would lie on a pole.
    rings = Mathf::Max(rings, 2);
    FlatBuilder builder(segments * rings * 2);
    SphereBands(builder, radius, 0.0f, segments, rings, 0.0f, 180.0f);
    return builder.Build("Sphere");
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    segments = Mathf::Max(segments, 3);
    rings = Mathf::Max(rings, 1);
    height = Mathf::Max(height, 2.0f * radius);
    // A radius of 0.5 and a height of 2 give 0.5, so the straight part runs from y = -0.5 to 0.5.
    // A height of 1 or less gives 0 and the half spheres meet at y = 0.
    const float half = height * 0.5f - radius; // half the straight part
    // Per segment, each half sphere takes two triangles a ring and the straight part two more: 4
    // rings make 18.
    FlatBuilder builder(segments * (rings * 4 + 2));
    SphereBands(builder, radius, half, segments, rings, 0.0f, 90.0f);
    // The lower half starts at 90 degrees, its equator, so its first ring meets the bottom of the
    // straight part.
    SphereBands(builder, radius, -half, segments, rings, 90.0f, 90.0f);
    // Without a straight part the side quads would have no height, so they are skipped.
    if (half > 0.0f) {
        const Vector3 centre;
        for (int s = 0; s < segments; ++s) {
            const Vector3 b0 = OnCircle(radius, -half, s, segments), b1 = OnCircle(radius, -half, s + 1, segments);
            const Vector3 t0 = OnCircle(radius, half, s, segments), t1 = OnCircle(radius, half, s + 1, segments);
            builder.ConvexQuad(b0, b1, t1, t0, centre);
        }
    }
    return builder.Build("Capsule");
}

Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = Mathf::Max(majorSegments, 3);
    minorSegments = Mathf::Max(minorSegments, 3);
    FlatBuilder builder(majorSegments * minorSegments * 2);
    // Both indices wrap, so the last segment joins the first around the ring and around the tube.
    auto point = [&](int major, int minor) {
        const float around = 2.0f * Mathf::PI * static_cast<float>(major % majorSegments) / static_cast<float>(majorSegments);
        const float tube = 2.0f * Mathf::PI * static_cast<float>(minor % minorSegments) / static_cast<float>(minorSegments);
        const float r = majorRadius + minorRadius * Mathf::Cos(tube);
        return Vector3(r * Mathf::Cos(around), minorRadius * Mathf::Sin(tube), r * Mathf::Sin(around));
    };
    for (int i = 0; i < majorSegments; ++i) {
        for (int j = 0; j < minorSegments; ++j) {
            const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // Outward: from the tube's centre line at this face towards the face.
            const Vector3 middle = (a + b + c + d) / 4.0f;
            const Vector3 flat(middle.x, 0.0f, middle.z);
            const Vector3 ring = flat.Normalized() * majorRadius;
            // A torus is not convex, so a direction from its centre would turn the inner faces the
            // wrong way. With radii 2 and 0.5, a face near x = 1.5 gets about 1.5 - 2 = -0.5,
            // towards the axis, as it should.
            builder.Quad(a, b, c, d, middle - ring);
        }
    }
    return builder.Build("Torus");
}

Mesh MeshBuilder::Quad(float width, float height) {
    const float w = width * 0.5f, h = height * 0.5f;
    FlatBuilder builder(2);
    // The face is visible from -z only; no second side is built.
    builder.Quad(Vector3(-w, -h, 0.0f), Vector3(-w, h, 0.0f), Vector3(w, h, 0.0f), Vector3(w, -h, 0.0f), Vector3::Back());
    return builder.Build("Quad");
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions) {
    subdivisions = Mathf::Max(subdivisions, 1);
    // Two triangles per cell and no shared vertices: 4 subdivisions make 16 cells, 32 triangles
    // and 96 vertices.
    FlatBuilder builder(subdivisions * subdivisions * 2);
    const float cellW = width / static_cast<float>(subdivisions), cellD = depth / static_cast<float>(subdivisions);
    const float x0 = -width * 0.5f, z0 = -depth * 0.5f;
    for (int i = 0; i < subdivisions; ++i) {
        for (int j = 0; j < subdivisions; ++j) {
            // A width of 10 in 5 subdivisions gives cells 2 wide, the first from -5 to -3.
            const float xa = x0 + cellW * static_cast<float>(i), xb = xa + cellW;
            const float za = z0 + cellD * static_cast<float>(j), zb = za + cellD;
            builder.Quad(Vector3(xa, 0.0f, za), Vector3(xa, 0.0f, zb), Vector3(xb, 0.0f, zb), Vector3(xb, 0.0f, za), Vector3::Up());
        }
    }
    return builder.Build("Plane");
}

} // namespace engine
