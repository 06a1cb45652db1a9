#pragma once
// A stack of inactive copies of one template, for things that appear and vanish by the hundred
// (effects, coins, projectiles). Get grows the pool on demand, so it never refuses.
//
// The pool only creates, places, activates, deactivates and destroys copies; each pooled kind
// resets its own state when it is taken and when it is deactivated.
#include <cstddef>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace Velto::Pooling {

class SimplePool {
public:
    /// Makes initialSize copies at once (root objects at the template's own placement), each
    /// deactivated, so that play does not stall on the first requests. Throws
    /// std::invalid_argument for a negative size.
    SimplePool(engine::Template itemTemplate, int initialSize);
    SimplePool(const SimplePool&) = delete;
    SimplePool& operator=(const SimplePool&) = delete;

    /// Get(zero, identity).
    engine::GameObject* Get();
    /// A waiting copy, or a new one when none waits; placed at the world position and rotation,
    /// then activated. The copy belongs to the caller until it is freed.
    engine::GameObject* Get(engine::Vector3 position, engine::Quaternion rotation);

    /// Detaches the copy from its parent (keeping its world placement), deactivates it and keeps
    /// it for the next Get. Constant time: freeing a copy twice, or a copy of another pool, is
    /// not detected. Null is refused with an error.
    void Free(engine::GameObject* copy);

    /// Destroys every waiting copy at once (not at the end of the frame), so that the pool can
    /// be dropped mid-frame. Copies that are out are not touched.
    void Destroy();

    /// Copies waiting in the pool (some may have been destroyed by someone else since; Get
    /// skips those).
    int FreeCount() const { return static_cast<int>(_pool.size()); }
    const engine::Template& ItemTemplate() const { return _template; }

private:
    /// Keeps room on the stack for every copy made, so that Free never allocates.
    void NoteMade();

    /// Weak references: a scene teardown may destroy a waiting copy behind the pool's back.
    std::vector<engine::Ref<engine::GameObject>> _pool;
    engine::Template _template;
    std::size_t _made = 0; ///< copies this pool made
};

} // namespace Velto::Pooling
