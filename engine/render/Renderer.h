#pragma once
// Base of everything drawn in the world: its materials (shared, or a copy of its own), its world
// bounds and whether the main camera saw it in this frame's visibility pass (RenderSystem).
#include <memory>
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

enum class RendererKind { Mesh, Sprite, Trail, Text };

class Renderer : public Component {
public:
    ~Renderer() override;

    RendererKind Kind() const { return _kind; }

    /// The first material slot as it is drawn; null when there is none. Not owned (unless it is
    /// this renderer's own copy, see GetMaterial).
    Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    /// Shares material in the first slot (adding the slot if needed). The material must outlive
    /// this renderer or be replaced before it goes.
    void SetSharedMaterial(Material* material);
    const PooledVector<Material*>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(const std::vector<Material*>& materials);

    /// This renderer's own material for the first slot: on the first call (or after the slot was
    /// given another shared material) it copies the shared one into a material the renderer owns
    /// and draws with from then on; the shared material stays untouched. A renderer without any
    /// material gets a fresh default one. The pointer stays valid as long as the renderer lives.
    Material* GetMaterial();
    /// The same for slot index (0 <= index < SharedMaterials().size()); null for a bad index.
    Material* GetMaterial(int index);

    /// The box around what is drawn, in world space, as of now.
    virtual Bounds WorldBounds() const;
    /// Seen by the main camera at the last visibility pass (false before the first pass, while
    /// disabled or inactive, and without a main camera).
    bool IsVisible() const { return _visible; }

protected:
    explicit Renderer(RendererKind kind);

    /// The box around what is drawn, in this object's local space.
    virtual Bounds LocalBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    RendererKind _kind;
    PooledVector<Material*> _materials;
    std::vector<std::unique_ptr<Material>> _ownMaterials; ///< per slot; null until asked for
    bool _visible = false;      ///< last pass's answer
    bool _notifiedVisible = false; ///< what the listeners were last told
    int _registryIndex = -1;    ///< place among the enabled renderers, -1 when not enabled
    bool _pendingInvisible = false; ///< disabled while its listeners think it is visible
};

} // namespace engine
