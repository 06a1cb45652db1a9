#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

/// The world box of a local box placed by position, rotation and scale, without building the
/// full matrix: the visibility pass does this for every renderer every frame.
Bounds Place(const Bounds& local, Vector3 position, Quaternion q, Vector3 scale) {
    // Rotation matrix of q scaled by 2 / |q|^2, exact for a quaternion of any length.
    const float n = Quaternion::Dot(q, q);
    const float f = n > 0.0f ? 2.0f / n : 0.0f;
    const float xx = q.x * q.x * f, yy = q.y * q.y * f, zz = q.z * q.z * f;
    const float xy = q.x * q.y * f, xz = q.x * q.z * f, yz = q.y * q.z * f;
    const float wx = q.w * q.x * f, wy = q.w * q.y * f, wz = q.w * q.z * f;
    const float m[3][3] = {{1.0f - (yy + zz), xy - wz, xz + wy},
                           {xy + wz, 1.0f - (xx + zz), yz - wx},
                           {xz - wy, yz + wx, 1.0f - (xx + yy)}};
    const Vector3 c = Vector3::Scale(local.center, scale);
    const Vector3 e = Vector3::Scale(local.extents, scale);
    Bounds world;
    world.center = position + Vector3(m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z, m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
                                      m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z);
    // Each world half size sums the absolute projections of the three rotated half axes.
    world.extents = {Mathf::Abs(m[0][0] * e.x) + Mathf::Abs(m[0][1] * e.y) + Mathf::Abs(m[0][2] * e.z),
                     Mathf::Abs(m[1][0] * e.x) + Mathf::Abs(m[1][1] * e.y) + Mathf::Abs(m[1][2] * e.z),
                     Mathf::Abs(m[2][0] * e.x) + Mathf::Abs(m[2][1] * e.y) + Mathf::Abs(m[2][2] * e.z)};
    return world;
}

} // namespace

Renderer::Renderer(RendererKind kind) : _kind(kind) {}

Renderer::~Renderer() { RenderSystem::Forget(this); }

void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) {
        _materials.push_back(material);
    } else {
        _materials.front() = material;
    }
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) { _materials.assign(materials.begin(), materials.end()); }

Material* Renderer::GetMaterial() {
    if (_materials.empty()) _materials.push_back(nullptr);
    return GetMaterial(0);
}

Material* Renderer::GetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(_materials.size())) return nullptr;
    const auto slot = static_cast<std::size_t>(index);
    if (_ownMaterials.size() < _materials.size()) _ownMaterials.resize(_materials.size());
    std::unique_ptr<Material>& own = _ownMaterials[slot];
    Material* shared = _materials[slot];
    if (own && shared == own.get()) return shared;
    // The slot was given another shared material since: the same own copy takes its values, so
    // pointers handed out earlier stay valid and keep meaning "this renderer's material".
    if (shared) {
        if (own) {
            *own = *shared;
        } else {
            own = std::make_unique<Material>(*shared);
        }
    } else if (!own) {
        own = std::make_unique<Material>();
    }
    if (!own->name.empty() && own->name.find(" (Instance)") == std::string::npos) own->name += " (Instance)";
    _materials[slot] = own.get();
    return own.get();
}

Bounds Renderer::WorldBounds() const {
    Vector3 position, scale;
    Quaternion rotation;
    transform->GetWorldPlacement(position, rotation, scale);
    return Place(LocalBounds(), position, rotation, scale);
}

void Renderer::OnEnable() { RenderSystem::Enrol(this); }

void Renderer::OnDisable() { RenderSystem::Withdraw(this); }

} // namespace engine
