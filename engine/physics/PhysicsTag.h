#pragma once
// Internal to engine/physics: what a Bullet collision object belongs to, kept in its user
// pointer. Bullet never owns or deletes the tagged components; the world only reads the tag
// after the step, never inside Bullet's callbacks for anything but filtering.
#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

struct PhysicsTag {
    Collider* collider = nullptr; ///< the one collider of this Bullet object (null: a body's compound)
    Rigidbody* body = nullptr;    ///< the rigid body it belongs to or follows, null when static
    bool dynamic = false;         ///< a non-kinematic rigid body's own Bullet object
    bool trigger = false;
    std::uint32_t layerBits = 0;  ///< layers of the colliders on this object
    std::uint32_t touchMask = 0;  ///< layers that any of them touches
};

} // namespace engine
