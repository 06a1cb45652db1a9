/*
 * Owns the objects of a scene, runs the per-frame callbacks of their components, and handles
 * deferred destruction, scene loading and template instantiation. Enabled components sit in one
 * list per phase and, until started, in a pending list; FixedUpdate and Update run the pending
 * starts before their own pass. Components remember their positions in these lists, so removal
 * just leaves a null hole, and compaction waits until no pass is walking. EndOfFrame destroys
 * queued components, then queued objects, repeats until both queues are empty, and last performs a
 * requested load.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {
namespace {
// Built on first use, so scenes can be registered from static initialisers in any file order.
std::map<std::string, Scene::Builder>& Builders() {
    static std::map<std::string, Scene::Builder> builders;
    return builders;
}

template <typename Call> void Guarded(Component* c, const char* what, Call call) {
    // An exception in one component's callback is logged and the frame goes on.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in ", what, " of '", c->gameObject->Name(), "': ", e.what());
    }
}
} // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {
    for (PhaseList& list : _phases) list.items.reserve(1024);
    // A frame in which a fight's fallen and a coin spray go away must not grow these.
    for (auto* list : {&_destroyObjects, &_destroyingObjects}) list->reserve(DESTROY_CAPACITY);
    for (auto* list : {&_destroyComponents, &_destroyingComponents}) list->reserve(DESTROY_CAPACITY);
    if (!s_active) s_active = this;
}

Scene::~Scene() {
    CompactRoots();
    // Destroying the last root leaves a null in its place, which the next turn pops: [A, B]
    // becomes [A, null], then [A].
    while (!_roots.empty()) {
        GameObject* root = _roots.back();
        if (root) {
            DestroyImmediate(root);
        } else {
            _roots.pop_back();
        }
    }
    // Objects never attached as roots cannot exist, but stay safe for partial builds.
    while (!_objects.empty()) DestroyImmediate(_objects.back().get());
    if (s_active == this) s_active = nullptr;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (GameObject* root : _roots)
        if (root && root->Name() == name) return root;
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
}

void Scene::AddRoot(GameObject* object) {
    if (object->_rootIndex >= 0) return;
    object->_rootIndex = static_cast<int>(_roots.size());
    _roots.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
    // Constant time, like the update list: a hole that the next look at the roots compacts.
    if (object->_rootIndex < 0) return;
    _roots[static_cast<std::size_t>(object->_rootIndex)] = nullptr;
    object->_rootIndex = -1;
    _rootsHaveHoles = true;
}

void Scene::CompactRoots() const {
    if (!_rootsHaveHoles) return;
    std::size_t out = 0;
    // Writing never overtakes reading, so the list is packed in place and its order is kept: in
    // [A, null, B], B moves from 2 to 1.
    for (GameObject* root : _roots) {
        if (!root) continue;
        root->_rootIndex = static_cast<int>(out);
        _roots[out++] = root;
    }
    _roots.resize(out);
    _rootsHaveHoles = false;
}

void Scene::AddLive(Component* c) {
    c->_live = true;
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        // With _idlePhases at 5 (binary 101) the component skips phases 0 and 2 and joins only the
        // frame list.
        if (c->_idlePhases & (1u << phase)) continue;
        auto& items = _phases[phase].items;
        c->_phaseSlots[phase] = static_cast<int>(items.size());
        items.push_back(c);
    }
    // Queued once at most: a component switched off before its Start gives up its place and, when
    // enabled again, joins at the end.
    if (!c->_started && c->_pendingIndex < 0) {
        c->_pendingIndex = static_cast<int>(_pendingStart.size());
        _pendingStart.push_back(c);
    }
}

void Scene::RemoveLive(Component* c) {
    // Constant time: the slots become holes that the next pass compacts, so tearing down a level
    // of thousands of components does not re-pack the lists once per component.
    c->_live = false;
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        int& slot = c->_phaseSlots[phase];
        if (slot < 0) continue;
        _phases[phase].items[static_cast<std::size_t>(slot)] = nullptr;
        _phases[phase].hasHoles = true;
        slot = -1;
    }
    if (c->_pendingIndex >= 0) {
        _pendingStart[static_cast<std::size_t>(c->_pendingIndex)] = nullptr;
        c->_pendingIndex = -1;
    }
}

void Scene::SkipPhase(Component* c, int phase) {
    // The bit outlasts the slot, so AddLive leaves this phase out whenever the component is
    // enabled again.
    c->_idlePhases = static_cast<std::uint8_t>(c->_idlePhases | (1u << phase));
    int& slot = c->_phaseSlots[phase];
    if (slot < 0) return;
    _phases[phase].items[static_cast<std::size_t>(slot)] = nullptr;
    _phases[phase].hasHoles = true;
    slot = -1;
}

// Must not run during a pass, since moving entries would make the running loop miss some; callers
// check that _passDepth is 0.
void Scene::CompactLive() {
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        PhaseList& list = _phases[phase];
        if (!list.hasHoles) continue;
        std::size_t out = 0;
        for (Component* c : list.items) {
            if (!c) continue;
            c->_phaseSlots[phase] = static_cast<int>(out);
            list.items[out++] = c;
        }
        list.items.resize(out);
        list.hasHoles = false;
    }
}

template <typename Call> void Scene::ForEachLive(int phase, Call call) {
    if (_passDepth == 0) CompactLive();
    _passDepth++;
    const auto& items = _phases[phase].items;
    std::size_t count = items.size(); // components enabled during the pass start next pass
    // Walked by index because a callback may append and make the vector reallocate; entries
    // removed meanwhile turn null, and the list does not shrink until the pass ends.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (c && c->_live) call(c);
    }
    if (--_passDepth == 0) CompactLive();
}

void Scene::RunStarts() {
    _passDepth++;
    // The size is read afresh each turn, so a component enabled by another's Start is started in
    // this same call.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c) continue;
        c->_pendingIndex = -1;
        if (c->_started || !c->_live) continue;
        // Set before the call, so being enabled again from within Start does not queue it twice; a
        // Start that throws is not retried.
        c->_started = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
    _pendingStart.clear();
    if (--_passDepth == 0) CompactLive();
}

void Scene::FixedUpdate() {
    RunStarts();
    ForEachLive(FIXED_PHASE, [](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}

void Scene::Update() {
    RunStarts();
    ForEachLive(FRAME_PHASE, [](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
}

void Scene::LateUpdate() {
    ForEachLive(LATE_PHASE, [](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

void Scene::QueueDestroy(GameObject* object) {
    object->_destroying = true;
    _destroyObjects.push_back(object);
}

void Scene::QueueDestroy(Component* component) {
    // Marked now so that a second Destroy is ignored; it keeps working until the end of the frame.
    component->_destroyed = true;
    GameObject::MarkComponentsChanged(); // GetComponents leaves it out from now on
    _destroyComponents.push_back(component);
}

void Scene::EndOfFrame() {
    // Destruction may queue more destruction (OnDestroy of one destroys another): run until done.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        // Swapped with kept scratch lists, so that neither loses its room.
        std::vector<Component*>& components = _destroyingComponents;
        components.clear();
        components.swap(_destroyComponents);
        for (Component* c : components) {
            if (Object::FindById(c->InstanceId()) != c) continue; // went with its object
            GameObject* owner = c->gameObject;
            if (c->_live) {
                RemoveLive(c);
                Guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
            // OnDestroy goes only to components that were woken, and the flag, set first, keeps it
            // to one call.
            if (c->_awake && !c->_destroyedNotified) {
                c->_destroyedNotified = true;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            if (c->_routineCount > 0) c->StopAllRoutines();
            // Looked up after the callbacks, which may have added components and moved the list's
            // entries; erasing the entry deletes the component.
            auto& list = owner->_components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            Transform::MarkHierarchyChanged();
            GameObject::MarkComponentsChanged();
        }
        components.clear();
        std::vector<GameObject*>& objects = _destroyingObjects;
        objects.clear();
        objects.swap(_destroyObjects);
        for (GameObject* object : objects) {
            if (Object::FindById(object->InstanceId()) != object) continue; // went with its parent
            DestroyTree(object);
        }
        objects.clear();
    }
    // Last, so a load asked for in OnDestroy is still carried out this frame.
    if (!_pendingLoad.empty()) PerformLoad();
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) return;
    object->_destroying = true;
    DestroyTree(object);
}

void Scene::DestroyTree(GameObject* object) {
    object->_destroying = true;
    // Its entry in the object list is read last, after the subtree is gone: fetched meanwhile.
    if (object->_sceneIndex < _objects.size()) __builtin_prefetch(&_objects[object->_sceneIndex]);
    // Leaving the scene: OnDisable and routine stops for the whole subtree, parent first.
    if (object->_activeInHierarchy) {
        // RefreshActivity runs OnDisable through the active subtree before any of it is deleted.
        object->_activeSelf = false;
        object->RefreshActivity();
    }
    object->PrefetchBelow();
    while (!object->_transform.Children().empty()) DestroyTree(object->_transform.Children().back()->gameObject);
    // The children are gone by now, so their OnDestroy came before this object's.
    for (auto& c : object->_components) {
        if (c->_live) RemoveLive(c.get());
        if (c->_awake && !c->_destroyedNotified) {
            c->_destroyedNotified = true;
            Component* raw = c.get();
            Guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        }
        c->_destroyed = true;
        GameObject::MarkComponentsChanged();
        if (c->_routineCount > 0) c->StopAllRoutines();
    }
    if (object->_transform.Parent()) {
        object->_transform.DetachFromParent();
    } else {
        RemoveRoot(object);
    }
    // Read only now: destroying the subtree swaps entries around and may have moved this one.
    std::size_t index = object->_sceneIndex;
    if (index < _objects.size() && _objects[index].get() == object) {
        // Taken out of the list before it is deleted. The last entry fills the gap: removing index
        // 1 of 4 moves the entry at 3 to 1 and updates its _sceneIndex.
        std::unique_ptr<GameObject> doomed = std::move(_objects[index]);
        if (index + 1 != _objects.size()) {
            _objects[index] = std::move(_objects.back());
            _objects[index]->_sceneIndex = index;
        }
        _objects.pop_back();
        doomed.reset();
    }
}

void Scene::EndBuild(GameObject* root) {
    if (root) _builtRoots.push_back(root);
    // Only the outermost build wakes anything: when a template instantiates another, the inner
    // call drops the depth from 2 to 1 and just records its root; the outer call reaches 0 and
    // wakes both, inner first.
    if (--_buildDepth > 0) return;
    PooledVector<GameObject*> roots;
    // Swapped out first, so builds begun by an Awake below collect into an empty list.
    roots.swap(_builtRoots);
    for (GameObject* built : roots)
        if (Object::FindById(built->InstanceId()) == built) WakeTree(built);
}

// Passes over inactive objects with their subtrees; RefreshActivity wakes those when they are
// switched on. An object met twice, as a nested root and as a child, is not woken again, because
// ActivateComponents checks _awake and _live.
void Scene::WakeTree(GameObject* object) {
    if (!object->_activeInHierarchy) return;
    object->ActivateComponents();
    for (std::size_t i = 0; i < object->_transform.Children().size(); ++i) WakeTree(object->_transform.Children()[i]->gameObject);
}

void Scene::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool Scene::HasScene(const std::string& name) { return Builders().count(name) > 0; }

bool Scene::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '", name, "' is not registered");
        return false;
    }
    // Only noted here; of several requests in one frame, the last wins.
    _pendingLoad = name;
    return true;
}

void Scene::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    if (root->_transform.Parent()) {
        Log::Warning("Only root objects are kept across scene loads; '", root->Name(), "' is not a root");
        return;
    }
    root->_keepOnLoad = true;
}

void Scene::PerformLoad() {
    std::string name;
    // Cleared before the work, so a load requested by a teardown or by the builder is kept for the
    // next EndOfFrame.
    name.swap(_pendingLoad);
    // Held by reference: a root's teardown may take other roots with it (a pool's owner
    // destroys its pooled copies), and those are gone by the time their turn comes.
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* root : Roots())
        if (!root->_keepOnLoad) doomed.emplace_back(root);
    for (const Ref<GameObject>& root : doomed)
        if (GameObject* alive = root.Get()) DestroyImmediate(alive);
    _name = name;
    Builders()[name](*this);
}

namespace {
// Where to put an instance; a null pointer to it keeps the pose that the template's build left.
struct Placement {
    Vector3 position;
    Quaternion rotation;
};

GameObject* InstantiatePlaced(const Template& source, Transform* parent, const Placement* placement) {
    Scene* scene = parent ? parent->gameObject->GetScene() : Scene::Active();
    if (!scene) throw std::logic_error("no active scene to instantiate '" + source.name + "' in");
    // From here until EndBuild, added components are not woken, so Awake finds the tree complete
    // and already placed.
    scene->BeginBuild();
    GameObject* root = nullptr;
    try {
        root = GameObject::Create(source.name, parent);
        if (source.build) source.build(*root);
        if (placement) root->transform->SetPositionAndRotation(placement->position, placement->rotation);
    } catch (...) {
        // The build must close on failure too, or IsBuilding would stay true and later components
        // would not wake. The null root keeps the half-made tree off the waking list before it is
        // destroyed.
        scene->EndBuild(nullptr);
        if (root) scene->DestroyImmediate(root);
        throw;
    }
    scene->EndBuild(root);
    return root;
}
} // namespace

GameObject* Instantiate(const Template& source, Transform* parent) { return InstantiatePlaced(source, parent, nullptr); }

GameObject* Instantiate(const Template& source, Transform* parent, Vector3 position, Quaternion rotation) {
    Placement placement{position, rotation};
    return InstantiatePlaced(source, parent, &placement);
}

GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation) {
    return Instantiate(source, nullptr, position, rotation);
}

} // namespace engine
