#pragma once
// Internal to engine/physics: what a Bullet collision object belongs to, kept in its user
// pointer. Bullet never owns or deletes the tagged components; the world only reads the tag
// after the step, never inside Bullet's callbacks for anything but filtering.
#include <cstdint>
#include <vector>

#include "engine/memory/PoolAllocated.h"
#include "engine/memory/PoolAllocator.h"

namespace engine {

class Collider;
class Component;
class PhysicsEvents;
class Rigidbody;

/// Which components of an object hear contact events, remembered by the components' instance
/// ids so that a change of components (ids are never reused) is noticed without a cast per call.
struct ListenerCache {
    /// Room for the components of a busy object, made with the tag (when the object joins the
    /// world), so that its first contact in play does not allocate.
    static constexpr std::size_t RESERVED = 16;

    /// Listening components of an object are few.
    static constexpr std::size_t RESERVED_LISTENING = 8;

    ListenerCache() {
        ids.reserve(RESERVED);
        listening.reserve(RESERVED_LISTENING);
    }

    struct Listener {
        Component* component;
        PhysicsEvents* events; ///< the same component as a listener
        std::uint64_t id;      ///< the component's
    };

    PooledVector<std::uint64_t> ids;   ///< every live component of the object, in order
    PooledVector<Listener> listening;  ///< those of them that hear contact events, in the same order
    /// GameObject::ComponentsVersion() when the lists were last found to match the object; while
    /// it holds, they still do, and the object's components need not be looked at.
    std::uint64_t checkedAt = ~std::uint64_t{0};
};

struct PhysicsTag final : PoolAllocated {
    Collider* collider = nullptr; ///< the one collider of this Bullet object (null: a body's compound)
    Rigidbody* body = nullptr;    ///< the rigid body it belongs to or follows, null when static
    bool dynamic = false;         ///< a non-kinematic rigid body's own Bullet object
    bool trigger = false;
    std::uint32_t layerBits = 0;  ///< layers of the colliders on this object
    std::uint32_t touchMask = 0;  ///< layers that any of them touches
    ListenerCache listeners;      ///< of the collider's object, or of the body's object for a body's tag
};

} // namespace engine
