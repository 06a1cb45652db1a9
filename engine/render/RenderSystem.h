#pragma once
// Visibility and drawing in the main loop. After the late updates it tests every enabled
// renderer against the main camera's frustum, once per frame, and tells the listeners on the
// renderers' objects about changes (VisibilityEvents); then it hands the visible renderers to the
// backend. It works the same with or without a window.
//
// Renderers enrol themselves when they are enabled and leave when disabled or destroyed, so a
// render system created after the scene was built still sees them all.
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Component;
class Mesh;
class Renderer;
class Runtime;
class Transform;

class RenderSystem : public Subsystem {
public:
    /// Joins runtime's main loop (the runtime must outlive it) and becomes the current system.
    /// Without a backend it draws with its own null backend.
    explicit RenderSystem(Runtime& runtime, RenderBackend* backend = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The system of the running main loop (the last one created that still lives), or null.
    static RenderSystem* Current() { return s_current; }

    /// Not owned; it must outlive this system or be replaced. Null goes back to the null backend.
    void SetBackend(RenderBackend* backend);
    RenderBackend& Backend() const { return *_backend; }
    NullRenderBackend& NullBackend() { return _nullBackend; }

    /// The visibility pass: run by LateFrame, callable on its own (benchmarks, tools).
    void UpdateVisibility();
    /// Renderers seen at the last pass, in enabling order; valid until anything is destroyed.
    const std::vector<Renderer*>& VisibleRenderers() const { return _visible; }
    /// Renderers enabled on active objects right now.
    static int EnabledRendererCount();

    void LateFrame() override;
    void Draw() override;

private:
    friend class Renderer;
    static void Enrol(Renderer* renderer);
    static void Withdraw(Renderer* renderer);
    static void Forget(Renderer* renderer);
    void Notify(Renderer* renderer, bool visible);

    // One enrolled renderer and the world box the pass judged it by. The box of a mesh renderer
    // is reused while its placement, mesh and mesh data stay as they were, so most of a level
    // costs the pass one look at the renderer and its transform.
    struct Entry {
        Renderer* renderer;          ///< null for a withdrawn renderer until the pass closes the hole
        const Transform* transform;
        const Mesh* mesh;            ///< what the box was made from (mesh renderers)
        std::uint64_t worldVersion;  ///< of the transform when the box was made
        std::uint32_t meshRevision;
        bool reusable;               ///< the box is good while the keys above hold
        bool boxMade;
        std::uint8_t rejectingPlane; ///< the frustum plane that last had it outside: tried first
        Bounds bounds;
    };
    /// Drops the entries of withdrawn renderers, keeping the order of the rest.
    static void CloseHoles();
    /// Whether the entry's renderer meets frustum now: the same answer as testing its world box,
    /// without making the box when a glance at its placement settles it.
    static bool Judge(Entry& entry, const Frustum& frustum);
    /// Starts loading what judging the entry will read (a hint; it changes nothing).
    static void Prefetch(const Entry& entry);
    /// The entry's world box as of now, remade only when it may have changed.
    static const Bounds& CurrentBounds(Entry& entry);

    static inline RenderSystem* s_current = nullptr;
    static inline std::vector<Entry> s_enabled;              ///< enrolled renderers
    static inline std::vector<Renderer*> s_pendingInvisible; ///< disabled while thought visible

    Runtime& _runtime;
    RenderSystem* _previous;
    NullRenderBackend _nullBackend;
    RenderBackend* _backend;
    std::vector<Renderer*> _visible;
    struct Change {
        Renderer* renderer;
        std::uint64_t id; ///< to tell whether it still lives when its turn comes
        bool visible;
    };
    std::vector<Change> _changes;
    std::vector<std::size_t> _seen; ///< entries judged visible in this pass, in enabling order
    std::vector<Component*> _listeners;
    std::vector<std::uint64_t> _listenerIds;
};

} // namespace engine
