#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityEvents.h"
#include "engine/runtime/Prefetch.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Withdrawn renderers leave holes (null) so the rest keep their enabling order; the next pass
// closes them.
bool s_hasHoles = false;
int s_enabledCount = 0;

// What a quick look at a placed mesh box can tell without making the box.
enum class Glance { Outside, Inside, Unsure };

/// Judges the world box that Place would make from local, position, rotation and scale without
/// making it, by a bound that holds for every rotation: the box's centre lies within |S c| of
/// position, and its reach towards any unit normal is at most the sum of its scaled half sizes.
/// Spinning coins and floes change placement every frame, and almost all of them are far from
/// every plane, so this settles them at the cost of six dot products. Only a clear answer is
/// given (a margin well above the rounding of either path); anything near a plane, or a NaN,
/// is left Unsure for the exact test, so the answer always equals the exact one.
Glance GlanceAt(const Frustum& frustum, const Bounds& local, Vector3 position, Vector3 scale, std::uint8_t& firstPlane) {
    // The sum of the parts bounds the length and needs no square root.
    const Vector3 c = Vector3::Scale(local.center, scale);
    const float offset = Mathf::Abs(c.x) + Mathf::Abs(c.y) + Mathf::Abs(c.z);
    const Vector3 e = Vector3::Scale(local.extents, scale);
    const float reach = offset + Mathf::Abs(e.x) + Mathf::Abs(e.y) + Mathf::Abs(e.z);
    bool inside = true;
    for (int side = 0; side < Frustum::PLANE_COUNT; ++side) {
        const float distance = frustum.planes[side].GetDistanceToPoint(position);
        const float margin = 1e-4f * (Mathf::Abs(distance) + reach + Mathf::Abs(frustum.planes[side].distance)) + 1e-4f;
        if (distance + reach < -margin) {
            firstPlane = static_cast<std::uint8_t>(side);
            return Glance::Outside;
        }
        if (!(distance - offset > margin)) inside = false;
    }
    return inside ? Glance::Inside : Glance::Unsure;
}

/// How many entries ahead of the one being judged the pass starts loading the renderer and
/// transform: far enough to hide a trip to memory behind the judging of the entries between.
constexpr std::size_t FETCH_AHEAD = 8;

} // namespace

RenderSystem::RenderSystem(Runtime& runtime, RenderBackend* backend)
    : _runtime(runtime), _previous(s_current), _backend(backend ? backend : &_nullBackend) {
    s_current = this;
    _runtime.AddSubsystem(this);
}

RenderSystem::~RenderSystem() {
    _runtime.RemoveSubsystem(this);
    if (s_current == this) s_current = _previous;
}

void RenderSystem::SetBackend(RenderBackend* backend) { _backend = backend ? backend : &_nullBackend; }

int RenderSystem::EnabledRendererCount() { return s_enabledCount; }

void RenderSystem::Enrol(Renderer* renderer) {
    if (renderer->_registryIndex >= 0) return;
    // Withdrawn renderers leave holes that the visibility pass closes. Level builds without a
    // frame in between (a restart, a check point) would otherwise grow the list by a level each
    // time: the holes are closed here too, in the same order, before the list would grow.
    if (s_enabled.size() == s_enabled.capacity()) CloseHoles();
    renderer->_registryIndex = static_cast<int>(s_enabled.size());
    Entry entry{};
    entry.renderer = renderer;
    entry.transform = renderer->transform;
    // Meshes are the only kind whose box follows from the placement and the mesh alone; sprites
    // and trails read fields that may change at any time, so theirs is made every pass.
    entry.reusable = renderer->Kind() == RendererKind::Mesh;
    s_enabled.push_back(entry);
    ++s_enabledCount;
}

void RenderSystem::Withdraw(Renderer* renderer) {
    if (renderer->_registryIndex < 0) return;
    s_enabled[static_cast<std::size_t>(renderer->_registryIndex)].renderer = nullptr;
    renderer->_registryIndex = -1;
    s_hasHoles = true;
    --s_enabledCount;
    renderer->_visible = false;
    if (renderer->_notifiedVisible && !renderer->_pendingInvisible) {
        renderer->_pendingInvisible = true;
        s_pendingInvisible.push_back(renderer);
    }
}

void RenderSystem::Forget(Renderer* renderer) {
    if (renderer->_registryIndex >= 0) {
        s_enabled[static_cast<std::size_t>(renderer->_registryIndex)].renderer = nullptr;
        renderer->_registryIndex = -1;
        s_hasHoles = true;
        --s_enabledCount;
    }
    if (renderer->_pendingInvisible)
        s_pendingInvisible.erase(std::remove(s_pendingInvisible.begin(), s_pendingInvisible.end(), renderer), s_pendingInvisible.end());
    // The draw list may still name it when it goes in the middle of a frame.
    if (s_current) {
        auto& visible = s_current->_visible;
        visible.erase(std::remove(visible.begin(), visible.end(), renderer), visible.end());
    }
}

bool RenderSystem::Judge(Entry& entry, const Frustum& frustum) {
    if (entry.reusable) {
        const Mesh* mesh = static_cast<const MeshRenderer*>(entry.renderer)->mesh;
        const std::uint64_t version = entry.transform->WorldVersion();
        const std::uint32_t revision = mesh ? mesh->Revision() : 0;
        const bool same = version == entry.worldVersion && mesh == entry.mesh && revision == entry.meshRevision;
        if (same && entry.boxMade) return frustum.Intersects(entry.bounds, entry.rejectingPlane);
        // Moving or turning since the last pass: a glance settles most without a new box. One
        // that has come to rest since its last glance gets its box, which later passes reuse.
        if (!same) {
            entry.worldVersion = version;
            entry.mesh = mesh;
            entry.meshRevision = revision;
            entry.boxMade = false; // the old box no longer fits
            Vector3 position, scale;
            Quaternion rotation;
            entry.transform->GetWorldPlacement(position, rotation, scale);
            const Bounds local = mesh ? mesh->LocalBounds() : Bounds();
            const Glance glance = GlanceAt(frustum, local, position, scale, entry.rejectingPlane);
            if (glance != Glance::Unsure) return glance == Glance::Inside;
        }
    }
    return frustum.Intersects(CurrentBounds(entry), entry.rejectingPlane);
}

void RenderSystem::Prefetch(const Entry& entry) {
    // What Judge and the pass read: the renderer's answer and mesh, and the transform's version
    // (and, for a moving renderer, its placement).
    const Renderer* renderer = entry.renderer;
    __builtin_prefetch(&renderer->_visible);
    if (entry.reusable) __builtin_prefetch(&static_cast<const MeshRenderer*>(renderer)->mesh);
    PrefetchObject(entry.transform);
}

const Bounds& RenderSystem::CurrentBounds(Entry& entry) {
    const std::uint64_t version = entry.transform->WorldVersion();
    if (entry.reusable) {
        const Mesh* mesh = static_cast<const MeshRenderer*>(entry.renderer)->mesh;
        const std::uint32_t revision = mesh ? mesh->Revision() : 0;
        if (entry.boxMade && version == entry.worldVersion && mesh == entry.mesh && revision == entry.meshRevision)
            return entry.bounds;
        entry.mesh = mesh;
        entry.meshRevision = revision;
    }
    // The version is read before the box is made: making it brings the placement up to date, and
    // any later move counts from there.
    entry.worldVersion = version;
    entry.bounds = entry.renderer->WorldBounds();
    entry.boxMade = true;
    return entry.bounds;
}

void RenderSystem::CloseHoles() {
    if (!s_hasHoles) return;
    std::size_t kept = 0;
    for (const Entry& entry : s_enabled) {
        if (!entry.renderer) continue;
        entry.renderer->_registryIndex = static_cast<int>(kept);
        s_enabled[kept++] = entry;
    }
    s_enabled.resize(kept);
    s_hasHoles = false;
}

void RenderSystem::UpdateVisibility() {
    CloseHoles();

    const Camera* camera = Camera::Main();
    Frustum frustum;
    if (camera) frustum = camera->GetFrustum();
    _changes.clear();
    _seen.clear();
    // A level holds thousands of renderers scattered over the heap, and judging one takes little
    // more than a look at it and at its transform: the pass waits on memory, not on arithmetic,
    // unless the renderers and transforms to come are already on their way.
    const std::size_t count = s_enabled.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + FETCH_AHEAD < count) Prefetch(s_enabled[i + FETCH_AHEAD]);
        Entry& entry = s_enabled[i];
        Renderer* renderer = entry.renderer;
        const bool visible = camera && Judge(entry, frustum);
        renderer->_visible = visible;
        if (visible) _seen.push_back(i);
        if (visible != renderer->_notifiedVisible) _changes.push_back({renderer, renderer->InstanceId(), visible});
    }
    for (Renderer* renderer : s_pendingInvisible) {
        renderer->_pendingInvisible = false;
        // Enabled again since: the loop above has judged it.
        if (renderer->_registryIndex < 0 && renderer->_notifiedVisible)
            _changes.push_back({renderer, renderer->InstanceId(), false});
    }
    s_pendingInvisible.clear();

    // Listeners run only after the pass, so whatever they enable, disable or destroy cannot
    // disturb it; a renderer destroyed by an earlier listener is skipped.
    for (const Change& change : _changes) {
        if (Object::FindById(change.id) != change.renderer) continue;
        if (change.renderer->_notifiedVisible == change.visible) continue;
        if (change.visible && change.renderer->_registryIndex < 0) continue; // switched off by an earlier listener
        change.renderer->_notifiedVisible = change.visible;
        Notify(change.renderer, change.visible);
    }

    // Those seen, less any a listener switched off (its entry is empty now) or out of view.
    _visible.clear();
    for (std::size_t i : _seen)
        if (Renderer* renderer = s_enabled[i].renderer; renderer && renderer->_visible) _visible.push_back(renderer);
}

void RenderSystem::Notify(Renderer* renderer, bool visible) {
    _listeners.clear();
    renderer->gameObject->GetComponents<Component>(_listeners);
    _listenerIds.clear();
    for (Component* listener : _listeners) _listenerIds.push_back(listener->InstanceId());
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        Component* listener = _listeners[i];
        if (Object::FindById(_listenerIds[i]) != listener) continue; // destroyed by one before it
        auto* events = dynamic_cast<VisibilityEvents*>(listener);
        if (!events) continue;
        if (visible) {
            events->OnBecameVisible();
        } else {
            events->OnBecameInvisible();
        }
    }
}

void RenderSystem::LateFrame() { UpdateVisibility(); }

void RenderSystem::Draw() {
    const Camera* camera = Camera::Main();
    _backend->BeginFrame(camera);
    if (camera)
        for (const Renderer* renderer : _visible) _backend->Submit(*renderer);
    _backend->EndFrame();
}

} // namespace engine
