/*
 * Builds scene objects, keeps the active state of each in step with its ancestors, and wakes or
 * quiets its components to match. A new object is handed to its scene, which owns it, and is then
 * hung under a parent or listed as a root. Changes of flag or parent end in RefreshActivity, which
 * handles the object's own components first and then its children. While the scene is building,
 * waking is held back and the scene does it when the build ends. Destroy only queues; the scene
 * tears things down later.
 */
#include "engine/scene/GameObject.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject->GetScene() : Scene::Active();
    if (!scene) throw std::logic_error("no active scene to create '" + std::string(name) + "' in");
    // make_unique cannot reach the private constructor.
    auto object = std::unique_ptr<GameObject>(new GameObject(scene, name));
    GameObject* raw = object.get();
    scene->Adopt(std::move(object));
    if (parent) {
        raw->_transform.SetParent(parent, false);
    } else {
        scene->AddRoot(raw);
    }
    return raw;
}

GameObject::GameObject(Scene* scene, std::string_view name)
    : transform(&_transform), _scene(scene), _name(name.data(), name.size()), _transform(this) {}

GameObject::~GameObject() {
    // Components go first, while the object they point to is still whole.
    while (!_components.empty()) _components.pop_back();
    Transform::MarkHierarchyChanged();
    MarkComponentsChanged();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("layer outside 0..31");
    _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    // Throws on a bad layer before any object has changed.
    SetLayer(layer);
    for (Transform* child : transform->Children()) child->gameObject->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform::MarkHierarchyChanged();
    RefreshActivity();
}

void GameObject::OnParentChanged(bool wasActive) {
    if (!_transform.Parent()) {
        // An object being torn down must not come back as a root when it loses its parent.
        if (!_destroying) _scene->AddRoot(this);
    } else {
        _scene->RemoveRoot(this);
    }
    (void)wasActive;
    RefreshActivity();
}

void GameObject::PrefetchForWalk() const {
    __builtin_prefetch(&_activeSelf);
    __builtin_prefetch(&_transform._children);
    __builtin_prefetch(&_components);
}

void GameObject::PrefetchBelow() const {
    for (const Transform* child : _transform._children) child->gameObject->PrefetchForWalk();
    for (const auto& c : _components) __builtin_prefetch(c.get());
}

void GameObject::RefreshActivity() {
    Transform* parent = _transform.Parent();
    bool active = _activeSelf && (!parent || parent->gameObject->_activeInHierarchy);
    // Children depend only on this flag, so an unchanged result ends the walk: switching on a
    // child of an inactive parent stops here with false == false.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    Transform::MarkHierarchyChanged();
    PrefetchBelow();
    if (active) {
        if (!_scene->IsBuilding()) ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Index loop: callbacks above may re-parent or add children.
    for (std::size_t i = 0; i < _transform.Children().size(); ++i) _transform.Children()[i]->gameObject->RefreshActivity();
}

void GameObject::ActivateComponents() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!_activeInHierarchy) return; // a callback deactivated this object
        if (c->_destroyed) continue;
        if (!c->_awake) {
            // Set before the call: if Awake adds a component, AttachComponent re-enters this
            // method and must not wake this one again.
            c->_awake = true;
            c->Awake();
            if (!_activeInHierarchy) return;
        }
        if (c->_enabled && !c->_live && !c->_destroyed) {
            // AddLive sets _live before OnEnable runs, which likewise keeps a nested pass from
            // enabling it twice.
            _scene->AddLive(c);
            c->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_live) {
            _scene->RemoveLive(c);
            c->OnDisable();
        }
        // Checked apart from _live, so routines of a component that is not live stop too.
        if (c->_routineCount > 0) c->StopAllRoutines();
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    _components.push_back(std::move(component));
    Transform::MarkHierarchyChanged();
    MarkComponentsChanged();
    if (_activeInHierarchy && !_scene->IsBuilding()) ActivateComponents();
}

void Destroy(GameObject* object) {
    if (!object || object->_destroying) return;
    object->_scene->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    component->gameObject->GetScene()->QueueDestroy(component);
}

} // namespace engine
