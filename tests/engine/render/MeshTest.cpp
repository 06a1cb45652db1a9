/*
 * Checks generated meshes for size, winding and normals, then how a mesh treats bad data and how
 * the library shares meshes. One table of primitives feeds a loop that walks every triangle, so a
 * new shape needs only a row with its expected half sizes. The library lives as long as the
 * process, so its test measures growth in the mesh count and not the total.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

using namespace engine;

namespace {

struct PrimitiveCase {
    std::string name;
    Mesh mesh;
    // Half the full size on each axis: a box of 2, 4, 6 has extents 1, 2, 3.
    Vector3 extents;
    bool convex; ///< every face points away from the origin
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

std::vector<PrimitiveCase> Primitives() {
    return {
        {"box", MeshBuilder::Box({2, 4, 6}), {1, 2, 3}, true},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 12), {0.5f, 1, 0.5f}, true},
        {"cone", MeshBuilder::Cone(1.0f, 2.0f, 12), {1, 1, 1}, true},
        {"sphere", MeshBuilder::Sphere(1.0f, 12, 8), {1, 1, 1}, true},
        {"capsule", MeshBuilder::Capsule(0.5f, 3.0f, 12, 4), {0.5f, 1.5f, 0.5f}, true},
        {"short capsule becomes a sphere", MeshBuilder::Capsule(0.5f, 0.2f, 12, 4), {0.5f, 0.5f, 0.5f}, true},
        {"torus", MeshBuilder::Torus(2.0f, 0.5f, 16, 8), {2.5f, 0.5f, 2.5f}, false},
        {"quad", MeshBuilder::Quad(2.0f, 3.0f), {1, 1.5f, 0}, false},
        {"plane", MeshBuilder::Plane(10.0f, 14.0f, 2), {5, 0, 7}, false},
    };
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndOutwardFlatFaces) {
    for (const PrimitiveCase& c : Primitives()) {
        const Mesh& mesh = c.mesh;
        ASSERT_GT(mesh.TriangleCount(), 0) << c.name;
        ExpectNear(mesh.LocalBounds().center, Vector3::Zero(), c.name + " centre");
        ExpectNear(mesh.LocalBounds().extents, c.extents, c.name + " extents");
        for (int t = 0; t < mesh.TriangleCount(); ++t) {
            const auto i = static_cast<std::size_t>(t) * 3;
            const Vector3 a = mesh.Vertices()[mesh.Indices()[i]], b = mesh.Vertices()[mesh.Indices()[i + 1]],
                          c3 = mesh.Vertices()[mesh.Indices()[i + 2]];
            const Vector3 normal = mesh.Normals()[mesh.Indices()[i]];
            // Flat: the three corners share the face normal, and the winding agrees with it.
            EXPECT_EQ(normal, mesh.Normals()[mesh.Indices()[i + 2]]) << c.name;
            EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f) << c.name;
            // A triangle without area fails here too, since its cross product is zero.
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c3 - a), normal), 0.0f) << c.name << " triangle " << t;
            if (c.convex) {
                // The triangle's middle serves as the outward direction from the origin. This
                // fails for a torus, whose inner side faces the origin, and for flat shapes
                // through the origin, where the product is zero.
                EXPECT_GT(Vector3::Dot((a + b + c3) / 3.0f, normal), 0.0f) << c.name << " triangle " << t;
            }
        }
    }
}

TEST(MeshTest, QuadFacesTheCameraAndPlaneFacesUp) {
    // Back is -z, towards a camera that looks along +z.
    EXPECT_EQ(MeshBuilder::Quad(1, 1).Normals().front(), Vector3::Back());
    EXPECT_EQ(MeshBuilder::Plane(1, 1).Normals().front(), Vector3::Up());
}

TEST(MeshTest, BadDataIsRefusedAndTheOldGeometryKept) {
    Mesh mesh = MeshBuilder::Box(Vector3::One());
    const int triangles = mesh.TriangleCount();
    const std::uint32_t revision = mesh.Revision();
    // Catches the messages so they can be counted: one for each refused call.
    ScopedLogCapture log;
    EXPECT_FALSE(mesh.SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {Vector3::Up()}, {0, 1, 2})); // normals short
    EXPECT_FALSE(mesh.SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{}, {}, {}}, {0, 1}));      // no whole triangle
    EXPECT_FALSE(mesh.SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{}, {}, {}}, {0, 1, 3}));   // index past the end
    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(mesh.TriangleCount(), triangles);
    // A refused call must not count as a change, so the revision stays as it was.
    EXPECT_EQ(mesh.Revision(), revision);
    EXPECT_EQ(mesh.LocalBounds().extents, Vector3(0.5f, 0.5f, 0.5f));
}

TEST(MeshTest, LibrarySharesOneMeshPerShapeAndSize) {
    const int before = MeshLibrary::Count();
    const Mesh* coin = MeshLibrary::Cylinder(0.4123f, 0.1f, 16);
    // Repeated requests must return the same address and add nothing to the count.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(MeshLibrary::Cylinder(0.4123f, 0.1f, 16), coin);
    EXPECT_NE(MeshLibrary::Cylinder(0.4123f, 0.1f, 12), coin);
    EXPECT_NE(MeshLibrary::Cone(0.4123f, 0.1f, 16), static_cast<const Mesh*>(coin));
    EXPECT_NE(MeshLibrary::Box({1.123f, 2, 3}), MeshLibrary::Box({3, 2, 1.123f}));
    // The five are two cylinders (16 and 12 sides), one cone and two boxes, whose swapped sizes
    // make them different meshes.
    EXPECT_EQ(MeshLibrary::Count() - before, 5) << "sizes no other test uses";
    auto own = std::make_unique<Mesh>(MeshBuilder::Torus(1, 0.2f));
    // The address is taken first because the move below leaves the pointer empty.
    const Mesh* raw = own.get();
    EXPECT_EQ(MeshLibrary::Keep(std::move(own)), raw);
    EXPECT_EQ(MeshLibrary::Keep(nullptr), nullptr);
}

} // namespace
