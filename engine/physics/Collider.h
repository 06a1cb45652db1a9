#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in the physics world
// while it is enabled and its object is active; its layer is its object's layer, read at every
// step (changing the layer applies the collision matrix from the next step on).
//
// A collider belongs to the nearest Rigidbody on its object or a parent object and moves with
// it; without one it is static and follows its transform whenever game code moves it. A trigger
// collider does not push anything; it only reports overlaps (see PhysicsEvents).
//
// The collider's shape is scaled by its object's world scale; the centre is in the object's
// local space.
#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"
#include "engine/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsTag;

class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports overlaps and pushes nothing. Read at every step.
    bool isTrigger = false;

    Vector3 Center() const { return _center; }
    /// Offset of the shape from the object's origin, in the object's local space.
    void SetCenter(Vector3 center);

    /// The rigid body this collider moves with (on this object or the nearest parent that has
    /// one), or null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    /// True while the collider is part of a physics world.
    bool InWorld() const { return _world != nullptr; }

    /// World-space bounds of the shape at the transform's current placement.
    Aabb Bounds() const;

    /// Makes the Bullet side (tag, shape, object) now, if not made yet. A collider does it when it
    /// wakes; the owner of one that wakes only later in play (on an object switched on then) calls
    /// it at build time, so that switching it on allocates nothing.
    void Prepare();

protected:
    explicit Collider(Vector3 center);

    /// A new shape for the given world scale (absolute values).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    /// Brings a shape made by CreateShape to the current sizes and scale without replacing it, if
    /// the kind of shape allows that; false asks for a new one.
    virtual bool UpdateShape(btCollisionShape& shape, Vector3 scale) const {
        (void)shape, (void)scale;
        return false;
    }
    /// Asks the world to rebuild the shape before the next step or query (sizes changed).
    void ShapeChanged();
    /// The collider's current shape (made when the collider wakes).
    btCollisionShape* Shape() const { return _shape.get(); }

    /// Prepare().
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;                  ///< the body whose shape includes this one, if solid
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  ///< own Bullet object when static or a trigger
    std::unique_ptr<PhysicsTag> _tag;
    Vector3 _center;
    std::uint32_t _serial = 0;      ///< changes whenever it (re)enters the world; contacts keep it
    int _childIndex = -1;           ///< index in the body's compound shape
    int _appliedLayer = -1;
    bool _appliedTrigger = false;
    bool _pending = false;          ///< waiting to be placed in the world at the next resolve
    int _worldSlot = -1;            ///< index in the world's collider list
    int _pendingSlot = -1;          ///< index in the world's list of colliders waiting to be placed
    bool _shapeDirty = false;       ///< sizes, centre or scale changed since the shape was made
    Vector3 _appliedScale;
    Vector3 _syncedPosition;        ///< the placement last given to Bullet
    Quaternion _syncedRotation;
};

} // namespace engine
