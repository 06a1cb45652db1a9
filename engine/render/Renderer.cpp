#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

Renderer::Renderer(RendererKind kind) : _kind(kind) {}

Renderer::~Renderer() { RenderSystem::Forget(this); }

void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) {
        _materials.push_back(material);
    } else {
        _materials.front() = material;
    }
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) { _materials = materials; }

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

Bounds Renderer::WorldBounds() const { return LocalBounds().Transformed(transform->LocalToWorldMatrix()); }

void Renderer::OnEnable() { RenderSystem::Enrol(this); }

void Renderer::OnDisable() { RenderSystem::Withdraw(this); }

} // namespace engine
