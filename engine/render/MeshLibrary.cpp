/*
 * Hands out shared meshes, building each primitive once per distinct set of parameters. A shape
 * function packs its arguments into a Key and passes Cached a builder to run only if that key is
 * new. Keep takes ownership of meshes made elsewhere, without looking for duplicates. Both kinds
 * live in one store from which nothing here removes, so the pointers stay good until the store is
 * destroyed at program exit.
 */
#include "engine/render/MeshLibrary.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

enum class Shape { Box, Cylinder, Cone, Sphere, Capsule, Torus, Quad, Plane };

// Parameters compare exactly: the same literal in two templates gives the same float.
struct Key {
    // The shape is part of the key because a cylinder and a cone may have equal sizes and counts.
    // Slots a shape does not use are set to 0, so they never tell two keys apart.
    Shape shape;
    std::array<float, 3> sizes;
    std::array<int, 2> counts;
    bool operator<(const Key& other) const {
        return std::tie(shape, sizes, counts) < std::tie(other.shape, other.sizes, other.counts);
    }
};

// Both containers hold pointers to the meshes, so growing them does not move a mesh already handed
// out.
struct Store {
    std::map<Key, std::unique_ptr<Mesh>> cached;
    std::vector<std::unique_ptr<Mesh>> kept;
};

Store& TheStore() {
    // Created on first use, so callers do not depend on the order in which globals are
    // initialised.
    static Store store;
    return store;
}

// The key must hold every parameter the build uses, or two different meshes would share one entry.
template <typename Build> const Mesh* Cached(const Key& key, Build build) {
    auto& cached = TheStore().cached;
    auto found = cached.find(key);
    if (found != cached.end()) return found->second.get();
    auto mesh = std::make_unique<Mesh>(build());
    const Mesh* raw = mesh.get();
    cached.emplace(key, std::move(mesh));
    return raw;
}

} // namespace

const Mesh* MeshLibrary::Box(Vector3 size) {
    return Cached({Shape::Box, {size.x, size.y, size.z}, {0, 0}}, [&] { return MeshBuilder::Box(size); });
}

const Mesh* MeshLibrary::Cylinder(float radius, float height, int segments) {
    // The key holds the count as asked, before MeshBuilder clamps it: 2 and 3 segments make two
    // entries with the same geometry.
    return Cached({Shape::Cylinder, {radius, height, 0.0f}, {segments, 0}},
                  [&] { return MeshBuilder::Cylinder(radius, height, segments); });
}

const Mesh* MeshLibrary::Cone(float radius, float height, int segments) {
    return Cached({Shape::Cone, {radius, height, 0.0f}, {segments, 0}}, [&] { return MeshBuilder::Cone(radius, height, segments); });
}

const Mesh* MeshLibrary::Sphere(float radius, int segments, int rings) {
    return Cached({Shape::Sphere, {radius, 0.0f, 0.0f}, {segments, rings}},
                  [&] { return MeshBuilder::Sphere(radius, segments, rings); });
}

const Mesh* MeshLibrary::Capsule(float radius, float height, int segments, int rings) {
    return Cached({Shape::Capsule, {radius, height, 0.0f}, {segments, rings}},
                  [&] { return MeshBuilder::Capsule(radius, height, segments, rings); });
}

const Mesh* MeshLibrary::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    return Cached({Shape::Torus, {majorRadius, minorRadius, 0.0f}, {majorSegments, minorSegments}},
                  [&] { return MeshBuilder::Torus(majorRadius, minorRadius, majorSegments, minorSegments); });
}

const Mesh* MeshLibrary::Quad(float width, float height) {
    return Cached({Shape::Quad, {width, height, 0.0f}, {0, 0}}, [&] { return MeshBuilder::Quad(width, height); });
}

const Mesh* MeshLibrary::Plane(float width, float depth, int subdivisions) {
    return Cached({Shape::Plane, {width, depth, 0.0f}, {subdivisions, 0}},
                  [&] { return MeshBuilder::Plane(width, depth, subdivisions); });
}

// Null is passed through and not stored, so Count stays a count of real meshes.
const Mesh* MeshLibrary::Keep(std::unique_ptr<Mesh> mesh) {
    if (!mesh) return nullptr;
    TheStore().kept.push_back(std::move(mesh));
    return TheStore().kept.back().get();
}

int MeshLibrary::Count() { return static_cast<int>(TheStore().cached.size() + TheStore().kept.size()); }

} // namespace engine
