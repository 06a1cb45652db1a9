#pragma once
// A scene object: a name, a physics layer, an active flag, a transform and its components.
// The scene owns every object; components belong to their object.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class GameObject;
class Component;
void Destroy(GameObject* object);
void Destroy(Component* component);

class GameObject : public Object {
public:
    /// A new active root object (or a child of parent, at its local origin) in the active scene.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform* const transform;

    std::string_view Name() const { return _name; }
    void SetName(std::string_view name) { _name.assign(name.data(), name.size()); }

    /// Physics layer, 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// Sets the layer of this object and of every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and all its ancestors: only then does it take part in the scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    /// Adds a component built with args; it is awake and enabled at once if this object is active.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        s_adding = this;
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        s_adding = nullptr;
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }

    /// Kinds of component one class's table remembers: more than the game ever asks one class
    /// about (a search stops at its first match, so it meets few kinds).
    static constexpr std::size_t CAST_TABLE_SIZE = 48;

    template <typename T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* found = ComponentCast<T>(c.get()); found && !c->_destroyed) return found;
        return nullptr;
    }
    template <typename T, typename A> void GetComponents(std::vector<T*, A>& out) const {
        for (const auto& c : _components)
            if (auto* found = ComponentCast<T>(c.get()); found && !c->_destroyed) out.push_back(found);
    }
    /// This object first, then its descendants depth first; inactive ones only if asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform->Children())
            if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T, typename A>
    void GetComponentsInChildren(std::vector<T*, A>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : transform->Children()) child->gameObject->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->Parent())
            if (T* found = t->gameObject->GetComponent<T>()) return found;
        return nullptr;
    }

    Scene* GetScene() const { return _scene; }
    bool IsDestroying() const { return _destroying; }

    /// Grows whenever what GetComponents gives may have changed on any object: a component
    /// added, marked for destruction or taken off, an object destroyed. A copy of an object's
    /// components made while this stays the same is still what GetComponents would give.
    static std::uint64_t ComponentsVersion() { return s_componentsVersion; }

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);

    GameObject(Scene* scene, std::string_view name);
    static void MarkComponentsChanged() { ++s_componentsVersion; }
    static inline std::uint64_t s_componentsVersion = 0;
    void AttachComponent(std::unique_ptr<Component> component);
    /// Brings the subtree's components in line with its activity after a change above.
    void RefreshActivity();
    void OnParentChanged(bool wasActive);
    void ActivateComponents();
    void DeactivateComponents();
    /// Starts fetching what a walk over the scene reads of this object: its flags, its transform
    /// and its component list. The objects of a level lie scattered in memory, so a walk that
    /// waits for each in turn spends most of its time waiting.
    void PrefetchForWalk() const;
    /// PrefetchForWalk for every child, and this object's components themselves: what a walk
    /// down from here touches next.
    void PrefetchBelow() const;

    static inline GameObject* s_adding = nullptr; ///< the object whose AddComponent is running

    /// dynamic_cast<T*>(component), remembered per kind of component: where in a component of
    /// a given class its T part lies never changes, and game code asks for components every
    /// frame. The answers live in a fixed table, so that a question first asked in the middle of
    /// a fight allocates nothing; kinds beyond its room are simply cast each time.
    template <typename T> static T* ComponentCast(Component* component) {
        if constexpr (std::is_same_v<T, Component>) {
            return component;
        } else {
            static std::array<CastEntry, CAST_TABLE_SIZE> s_known{};
            static std::size_t s_knownCount = 0;
            const std::type_info* kind = &typeid(*component);
            for (std::size_t i = 0; i < s_knownCount; ++i)
                if (s_known[i].kind == kind)
                    return s_known[i].offset == NOT_A_KIND ? nullptr : Shifted<T>(component, s_known[i].offset);
            T* found = dynamic_cast<T*>(component);
            if (s_knownCount < CAST_TABLE_SIZE)
                s_known[s_knownCount++] = {kind, found ? reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(component)
                                                       : NOT_A_KIND};
            return found;
        }
    }
    struct CastEntry {
        const std::type_info* kind; ///< the component's own class
        std::ptrdiff_t offset;      ///< bytes from the component to its T part, or NOT_A_KIND
    };
    static constexpr std::ptrdiff_t NOT_A_KIND = PTRDIFF_MIN;
    template <typename T> static T* Shifted(Component* component, std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }

    Scene* _scene;
    PooledString _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _keepOnLoad = false;
    std::size_t _sceneIndex = 0;
    int _rootIndex = -1; ///< position in the scene's root list, -1 when not a root
    Transform _transform;
    PooledVector<std::unique_ptr<Component>> _components;
};

/// Destroys an object (with its subtree) or a component at the end of the current frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

} // namespace engine
