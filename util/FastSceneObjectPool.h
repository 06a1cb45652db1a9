#pragma once
// A list of copies made under one parent that tells free from used by the inactive flag alone:
// whatever is deactivated counts as back in the pool. A one-slot cache makes the common
// return-then-get cycle constant time; otherwise a request walks the list in creation order.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Velto::Pooling {

class FastSceneObjectPool {
public:
    /// Makes size copies under parent (null: as root objects), each deactivated.
    FastSceneObjectPool(engine::Template itemTemplate, int size, engine::Transform* parent);
    FastSceneObjectPool(const FastSceneObjectPool&) = delete;
    FastSceneObjectPool& operator=(const FastSceneObjectPool&) = delete;

    engine::Template itemTemplate;
    /// Whether a request with no free copy makes a new one; otherwise it answers none.
    bool allowGrow = true;

    /// A new copy under the parent, in whatever active state the template gives it. Null, with
    /// an error, when the parent has been destroyed.
    engine::GameObject* CreateItem();
    /// The cached returned copy, else the first inactive copy in creation order, else a new one
    /// (if allowGrow), else null. It is not activated: activate it before the next request, or
    /// the same copy comes back again.
    engine::GameObject* GetPooledObject();
    /// Deactivates the copy; it becomes the cached copy if the cache is empty. Null is refused
    /// with an error.
    void ReturnObjectToPool(engine::GameObject* copy);
    /// Deactivates every copy; the cache is left as it is.
    void ResetAllObjectsToPool();
    /// Destroys every copy at once (not at the end of the frame) and forgets them.
    void Clear();

    /// Copies made and not yet cleared (some may have been destroyed with their parent since).
    int Count() const { return static_cast<int>(_items.size()); }

private:
    /// Weak references: copies live under a parent that may be destroyed before the pool.
    std::vector<engine::Ref<engine::GameObject>> _items;
    engine::Ref<engine::GameObject> _firstItem;
    engine::Transform* _parent;
    engine::Ref<engine::GameObject> _parentObject; ///< tells whether _parent still exists
};

} // namespace Velto::Pooling
