#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Prefetch.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// The physics library's memory comes from the slab pool from before the first body is made
// (colliders use this file, so it is linked wherever bodies or shapes are).
[[maybe_unused]] const bool s_bulletMemory = (UseSlabPoolForBullet(), true);

using bullet::FromBt;
using bullet::ToBt;

namespace {

constexpr float MIN_MASS = 1e-4f;         ///< kilograms; lighter bodies are treated as this light
constexpr float MAX_RAY_DISTANCE = 1e5f;  ///< world units; an endless ray is cut here
// Resting bodies sleep after two seconds below these speeds (units and radians per second).
// Lower than Bullet's own defaults so that slowly sliding tops do not freeze.
constexpr float SLEEP_LINEAR_SPEED = 0.05f;
constexpr float SLEEP_ANGULAR_SPEED = 0.05f;
constexpr std::size_t CONTACT_CAPACITY = 512; ///< touching pairs a step made room for up front
/// How many colliders ahead of the one being synced the walk starts loading the next ones.
constexpr std::size_t FETCH_AHEAD = 8;

PhysicsTag* TagOf(const btCollisionObject* object) { return static_cast<PhysicsTag*>(object->getUserPointer()); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Touches(const PhysicsTag& a, const PhysicsTag& b) {
    if (a.body && a.body == b.body) return false; // parts of one body never touch each other
    if (!(a.touchMask & b.layerBits) || !(b.touchMask & a.layerBits)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic; // static and kinematic solids pass through each other silently
}

// Broadphase filter: the layer matrix and the static/trigger rules decide which pairs Bullet
// looks at at all, so filtered pairs cost nothing.
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* a = TagOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        auto* b = TagOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        return a && b && Touches(*a, *b);
    }
};

// A body may carry colliders on several layers; the children of its compound shape are filtered
// one by one against the other side.
bool ChildShapesTouch(const btCollisionShape* shape0, const btCollisionShape* shape1);

} // namespace

namespace {
// Lists of the world whose members leave in constant time, so that tearing down a level of
// hundreds of bodies is not quadratic. Each member keeps its index in the list.
template <typename T> void AddSlotted(std::vector<T*>& list, T* item, int T::*slot) {
    item->*slot = static_cast<int>(list.size());
    list.push_back(item);
}

// The world's lists: the last entry takes the leaver's place (their order is not observable;
// contacts and queries are ordered by creation serials).
template <typename T> void SwapRemoveSlotted(std::vector<T*>& list, T* item, int T::*slot) {
    const int index = item->*slot;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[static_cast<std::size_t>(index)] != item) return;
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->*slot = index;
    list.pop_back();
    item->*slot = -1;
}

// The waiting lists keep their order (placement order): a leaver leaves a hole that the next
// resolve skips.
template <typename T> void HoleRemoveSlotted(std::vector<T*>& list, T* item, int T::*slot) {
    const int index = item->*slot;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[static_cast<std::size_t>(index)] != item) return;
    list[static_cast<std::size_t>(index)] = nullptr;
    item->*slot = -1;
}
} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner)
        : owner(owner), dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration), querySphere(1.0f) {
        world.setGravity(ToBt(owner._gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders move only when game code moves them; their bounds are refreshed then.
        world.setForceUpdateAllAabbs(false);
        queryObject.setCollisionShape(&querySphere);
        // A fight touches a few hundred pairs a step; the first busy steps of a level would
        // otherwise grow these one doubling at a time, mid-fight.
        contacts.Reserve(CONTACT_CAPACITY);
        events.reserve(2 * CONTACT_CAPACITY); // every pair's Enter or Stay, and the Exits of the step before
    }

    // Placement in Bullet.
    void Resolve();
    void CreateBody(Rigidbody* body);
    void Place(Collider* collider);
    void Detach(Collider* collider);
    /// Takes a trigger off the list of its body's followers, when it is on one.
    void DropFollower(Collider* collider);
    void RebuildBody(Rigidbody* body);
    void RefreshShape(Collider* collider);
    void ApplyTunables(Rigidbody* body, float dt);
    void UpdateTag(Rigidbody* body);
    void UpdateTag(Collider* collider);
    void Refilter(btCollisionObject* object);
    void RefilterAll();
    void QueuePending(Collider* collider);
    Rigidbody* NearestBody(const Collider* collider) const;
    btTransform ColliderPlacement(const Collider* collider) const;
    btTransform ChildPlacement(const Collider* collider, const Rigidbody* body) const;
    Vector3 BodyGravity(const Rigidbody* body) const { return body->_useGravity ? owner._gravity : Vector3::Zero(); }
    /// A body that cannot turn behaves the same whichever point of it is its origin, so its only
    /// collider may carry its shape off the object's origin without a compound shape around it.
    /// Kinematic bodies keep the object's origin: their velocity is measured there.
    static bool CarriesOffsetShape(const Rigidbody* body) {
        return !body->_kinematic && HasConstraint(body->constraints, RigidbodyConstraints::FreezeRotation);
    }
    /// The Bullet placement of a body whose object stands at position and rotation.
    static btTransform BodyPlacement(const Rigidbody* body, Vector3 position, Quaternion rotation) {
        return ToBt(position + rotation * body->_shapeOffset, rotation);
    }

    // The step.
    void SyncColliders();
    void SyncBodies(float dt);
    void WriteBack();
    void CollectContacts();
    void Deliver();
    void DeliverSide(ContactPhase phase, const ContactPair& pair, bool receiverIsA);
    void Dispatch(GameObject* target, ListenerCache& cache, ContactPhase phase, const ContactPair& pair, Collider& other,
                  const Collision& record);
    struct RayCallback;
    struct OverlapCallback;

    bool IsLive(const Collider* collider, std::uint64_t id, std::uint32_t serial) const {
        return Object::FindById(id) == collider && collider->_world == &owner && collider->_serial == serial &&
               !collider->gameObject->IsDestroying();
    }
    bool Accepts(const Collider* collider, std::uint32_t layerMask, bool hitTriggers) const {
        return collider && !collider->_pending && ((layerMask >> collider->gameObject->Layer()) & 1u) &&
               (hitTriggers || !collider->_appliedTrigger) && !collider->gameObject->IsDestroying();
    }
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    LayerFilter filter;

    std::vector<Collider*> colliders;  ///< in the world or waiting, in order of joining
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<btCollisionObject*> refilter;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes; ///< replaced, freed once Bullet let go
    std::vector<Collider*> scratchColliders;
    std::vector<Collider*> scratchFollowers;
    std::vector<Rigidbody*> scratchBodies;
    std::vector<Component*> scratchComponents;
    std::vector<std::uint64_t> scratchIds;
    std::vector<Collider*> scratchQuery;
    ContactTracker contacts;
    std::vector<ContactEvent> events;
    std::uint32_t nextSerial = 0;
    std::uint64_t removals = 0;  ///< colliders and bodies that left the world so far
    bool refilterAll = false;
    bool warnedMass = false;

    btSphereShape querySphere;
    btCollisionObject queryObject;
};

namespace {
bool ChildShapesTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    auto* a = static_cast<const Collider*>(shape0->getUserPointer());
    auto* b = static_cast<const Collider*>(shape1->getUserPointer());
    if (!a || !b) return true;
    const PhysicsWorld* world = PhysicsWorld::Current();
    return !world || world->GetLayerCollision(a->gameObject->Layer(), b->gameObject->Layer());
}

btShapePairCallback s_previousChildCallback = nullptr;
// The shape of every body without colliders (shapes may be shared; this one has no state).
btEmptyShape s_emptyShape;
btShapePairCallback s_previousCompoundCallback = nullptr;
} // namespace

// ---------------------------------------------------------------------------------------------
// World lifetime and registration

PhysicsWorld::PhysicsWorld() : _previous(s_current), _impl(std::make_unique<Impl>(*this)) {
    s_current = this;
    if (gCompoundChildShapePairCallback != ChildShapesTouch) {
        s_previousChildCallback = gCompoundChildShapePairCallback;
        s_previousCompoundCallback = gCompoundCompoundChildShapePairCallback;
    }
    gCompoundChildShapePairCallback = ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesTouch;
}

PhysicsWorld::~PhysicsWorld() {
    Impl& im = *_impl;
    // Bodies first: their compound shapes point at the colliders' shapes.
    for (Rigidbody* body : im.bodies) {
        if (body->_body && body->_body->isInWorld()) im.world.removeRigidBody(body->_body.get());
        body->_body.reset();
        body->_compound.reset();
        body->_colliders.clear();
        body->_followers.clear();
        body->_world = nullptr;
        body->_pending = false;
        body->_shapeDirty = false;
    }
    for (Collider* collider : im.colliders) {
        if (collider->_object && collider->_object->getBroadphaseHandle()) im.world.removeCollisionObject(collider->_object.get());
        collider->_world = nullptr;
        collider->_body = nullptr;
        collider->_childIndex = -1;
        collider->_pending = false;
        collider->_shapeDirty = false;
    }
    if (s_current == this) s_current = _previous;
    if (!s_current) {
        gCompoundChildShapePairCallback = s_previousChildCallback;
        gCompoundCompoundChildShapePairCallback = s_previousCompoundCallback;
    }
    if (Runtime* runtime = Runtime::Current()) runtime->RemoveSubsystem(this);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _impl->world.setGravity(ToBt(gravity));
    for (Rigidbody* body : _impl->bodies) {
        if (!body->_body || body->_pending) continue;
        body->_body->setGravity(ToBt(_impl->BodyGravity(body)));
        body->_body->activate();
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!LayerCollisionMatrix::IsLayer(a) || !LayerCollisionMatrix::IsLayer(b)) {
        Log::Error("Physics layer collision between ", a, " and ", b, " ignored: layers are 0 to 31");
        return;
    }
    if (_matrix.Collides(a, b) == collide) return;
    _matrix.Set(a, b, collide);
    _impl->refilterAll = true;
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(_impl->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(_impl->bodies.size()); }

void PhysicsWorld::Register(Collider* collider) {
    Impl& im = *_impl;
    if (collider->_world == this) return;
    collider->_world = this;
    collider->_serial = ++im.nextSerial;
    im.DropFollower(collider);
    collider->_body = nullptr;
    collider->_childIndex = -1;
    AddSlotted(im.colliders, collider, &Collider::_worldSlot);
    im.QueuePending(collider);
}

void PhysicsWorld::Unregister(Collider* collider) {
    Impl& im = *_impl;
    if (collider->_world != this) return;
    ++im.removals;
    im.Detach(collider);
    SwapRemoveSlotted(im.colliders, collider, &Collider::_worldSlot);
    HoleRemoveSlotted(im.pendingColliders, collider, &Collider::_pendingSlot);
    auto& dirty = im.dirtyColliders;
    dirty.erase(std::remove(dirty.begin(), dirty.end(), collider), dirty.end());
    collider->_pending = false;
    collider->_world = nullptr;
    // The serial of this entry dies with it: contacts recorded with it end without an Exit.
    collider->_serial = 0;
}

void PhysicsWorld::Register(Rigidbody* body) {
    Impl& im = *_impl;
    if (body->_world == this) return;
    body->_world = this;
    body->_pending = true;
    AddSlotted(im.bodies, body, &Rigidbody::_worldSlot);
    AddSlotted(im.pendingBodies, body, &Rigidbody::_pendingSlot);
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    Impl& im = *_impl;
    if (body->_world != this) return;
    ++im.removals;
    if (body->_body && body->_body->isInWorld()) im.world.removeRigidBody(body->_body.get());
    // Its colliders stay in the world if they are still enabled and active, as static colliders
    // or as parts of a body further up; the next resolve places them again.
    for (Collider* collider : body->_colliders) {
        collider->_body = nullptr;
        collider->_childIndex = -1;
        if (collider->_world == this) im.QueuePending(collider);
    }
    body->_colliders.clear();
    // The triggers that moved with it, in the order of the world's collider list, as a walk of
    // that list would meet them: the order they go back into the world in depends on it.
    auto& followers = im.scratchFollowers;
    followers.assign(body->_followers.begin(), body->_followers.end());
    std::sort(followers.begin(), followers.end(),
              [](const Collider* a, const Collider* b) { return a->_worldSlot < b->_worldSlot; });
    for (Collider* collider : followers) {
        im.Detach(collider);
        im.QueuePending(collider);
    }
    SwapRemoveSlotted(im.bodies, body, &Rigidbody::_worldSlot);
    HoleRemoveSlotted(im.pendingBodies, body, &Rigidbody::_pendingSlot);
    auto& dirty = im.dirtyBodies;
    dirty.erase(std::remove(dirty.begin(), dirty.end(), body), dirty.end());
    // The Bullet body and compound stay with the component: a pooled object that comes back
    // reuses them instead of allocating new ones.
    body->_world = nullptr;
    body->_pending = false;
    body->_shapeDirty = false;
    body->_hasMovePosition = body->_hasMoveRotation = false;
    body->_pendingVelocityChange = body->_pendingAcceleration = Vector3::Zero();
    body->_storedVelocity = body->_storedAngularVelocity = Vector3::Zero();
    body->_velocityBeforeStep = Vector3::Zero();
}

void PhysicsWorld::MarkShapeDirty(Collider* collider) {
    auto& dirty = _impl->dirtyColliders;
    if (collider->_world != this || std::find(dirty.begin(), dirty.end(), collider) != dirty.end()) return;
    dirty.push_back(collider);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* body) {
    if (body->_world != this || body->_pending || body->_shapeDirty) return;
    body->_shapeDirty = true;
    _impl->dirtyBodies.push_back(body);
}

// ---------------------------------------------------------------------------------------------
// Placement

void PhysicsWorld::Impl::QueuePending(Collider* collider) {
    if (collider->_pending) return;
    collider->_pending = true;
    AddSlotted(pendingColliders, collider, &Collider::_pendingSlot);
}

Rigidbody* PhysicsWorld::Impl::NearestBody(const Collider* collider) const {
    for (const Transform* t = collider->transform; t; t = t->Parent()) {
        Rigidbody* body = t->gameObject->GetComponent<Rigidbody>();
        if (body && body->_world == &owner) return body;
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::ColliderPlacement(const Collider* collider) const {
    const Transform* t = collider->transform;
    return ToBt(t->TransformPoint(collider->_center), t->Rotation());
}

btTransform PhysicsWorld::Impl::ChildPlacement(const Collider* collider, const Rigidbody* body) const {
    btTransform bodyPlacement = ToBt(body->transform->Position(), body->transform->Rotation());
    return bodyPlacement.inverse() * ColliderPlacement(collider);
}

Collider* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* object, int childIndex) {
    const PhysicsTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (!tag->body || childIndex < 0 || childIndex >= static_cast<int>(tag->body->_colliders.size())) return nullptr;
    return tag->body->_colliders[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::Impl::RefreshShape(Collider* collider) {
    Vector3 scale = Abs(collider->transform->LossyScale());
    if (collider->_shape && !collider->_shapeDirty && scale == collider->_appliedScale) return;
    collider->_shapeDirty = false;
    collider->_appliedScale = scale;
    if (collider->_shape && collider->UpdateShape(*collider->_shape, scale)) return;
    // Bullet may still point at the old shape until its owner is rebuilt or placed again.
    if (collider->_shape) retiredShapes.push_back(std::move(collider->_shape));
    collider->_shape = collider->CreateShape(scale);
    collider->_shape->setUserPointer(collider);
}

void PhysicsWorld::Impl::UpdateTag(Collider* collider) {
    PhysicsTag& tag = *collider->_tag;
    tag.collider = collider;
    tag.body = collider->_body;
    tag.dynamic = false;
    tag.trigger = collider->_appliedTrigger;
    tag.layerBits = 1u << collider->_appliedLayer;
    tag.touchMask = owner._matrix.Mask(collider->_appliedLayer);
}

void PhysicsWorld::Impl::UpdateTag(Rigidbody* body) {
    PhysicsTag& tag = *body->_tag;
    tag.body = body;
    tag.dynamic = !body->_kinematic;
    tag.trigger = false;
    tag.layerBits = 0;
    tag.touchMask = 0;
    for (Collider* collider : body->_colliders) {
        tag.layerBits |= 1u << collider->_appliedLayer;
        tag.touchMask |= owner._matrix.Mask(collider->_appliedLayer);
    }
}

void PhysicsWorld::Impl::Resolve() {
    // Bodies first, so that the colliders placed after them find the body they belong to.
    for (std::size_t i = 0; i < pendingBodies.size(); ++i) {
        Rigidbody* body = pendingBodies[i];
        if (!body) continue; // left before it was placed
        body->_pendingSlot = -1;
        CreateBody(body);
    }
    pendingBodies.clear();

    for (std::size_t i = 0; i < dirtyColliders.size(); ++i) {
        Collider* collider = dirtyColliders[i];
        if (collider->_pending || collider->_world != &owner) continue; // placement refreshes it
        const btCollisionShape* before = collider->_shape.get();
        RefreshShape(collider);
        if (collider->_childIndex != -2) {
            if (Rigidbody* body = collider->_body; body && !body->_shapeDirty) {
                body->_shapeDirty = true;
                dirtyBodies.push_back(body);
            }
            continue;
        }
        btCollisionObject& object = *collider->_object;
        if (collider->_shape.get() != before) {
            // A new kind of shape: Bullet's pair algorithms depend on it, so the object goes in anew.
            world.removeCollisionObject(&object);
            object.setCollisionShape(collider->_shape.get());
            world.addCollisionObject(&object);
        }
        object.setWorldTransform(ColliderPlacement(collider));
        object.setInterpolationWorldTransform(object.getWorldTransform());
        world.updateSingleAabb(&object);
    }
    dirtyColliders.clear();

    for (std::size_t i = 0; i < pendingColliders.size(); ++i) {
        Collider* collider = pendingColliders[i];
        if (!collider) continue; // left before it was placed
        collider->_pendingSlot = -1;
        collider->_pending = false;
        Place(collider);
    }
    pendingColliders.clear();

    for (std::size_t i = 0; i < dirtyBodies.size(); ++i) {
        Rigidbody* body = dirtyBodies[i];
        body->_shapeDirty = false;
        if (body->_world == &owner) RebuildBody(body);
    }
    dirtyBodies.clear();
    retiredShapes.clear();
}

void PhysicsWorld::Impl::CreateBody(Rigidbody* body) {
    body->_pending = false;
    if (!body->_tag) body->_tag = std::make_unique<PhysicsTag>();
    if (!body->_body) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &s_emptyShape);
        body->_body = std::make_unique<btRigidBody>(info);
        body->_body->setUserPointer(body->_tag.get());
        body->_body->setSleepingThresholds(SLEEP_LINEAR_SPEED, SLEEP_ANGULAR_SPEED);
        body->_body->setFlags(body->_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    // A body back from the pool starts afresh.
    body->_body->clearForces();
    body->_body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body->_body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body->_body->forceActivationState(ACTIVE_TAG);
    body->_body->setDeactivationTime(0);
    body->_shapeOffset = Vector3::Zero(); // the rebuild below sets it for the body's shape
    btTransform placement = ToBt(body->transform->Position(), body->transform->Rotation());
    body->_body->setWorldTransform(placement);
    body->_body->setInterpolationWorldTransform(placement);
    body->_syncedPosition = body->transform->Position();
    body->_syncedRotation = body->transform->Rotation();
    body->_body->setLinearVelocity(ToBt(body->_storedVelocity));
    body->_body->setAngularVelocity(ToBt(body->_storedAngularVelocity));
    body->_storedVelocity = body->_storedAngularVelocity = Vector3::Zero();
    body->_appliedMass = body->_appliedDrag = body->_appliedAngularDrag = body->_appliedStep = -1.0f;

    // Colliders below that were static (or parts of a body further up) now belong to this one.
    scratchColliders.clear();
    body->gameObject->GetComponentsInChildren(scratchColliders);
    for (Collider* collider : scratchColliders) {
        if (collider->_world != &owner || collider->_pending || NearestBody(collider) != body) continue;
        Rigidbody* previous = collider->_body && collider->_childIndex != -2 ? collider->_body : nullptr;
        Detach(collider);
        QueuePending(collider);
        if (previous && !previous->_shapeDirty) {
            previous->_shapeDirty = true;
            dirtyBodies.push_back(previous);
        }
    }
    RebuildBody(body);
}

void PhysicsWorld::Impl::Place(Collider* collider) {
    if (!collider->_tag) collider->_tag = std::make_unique<PhysicsTag>();
    RefreshShape(collider);
    collider->_appliedLayer = collider->gameObject->Layer();
    collider->_appliedTrigger = collider->isTrigger;
    Rigidbody* body = NearestBody(collider);
    DropFollower(collider);
    collider->_body = body;
    collider->_syncedPosition = collider->transform->Position();
    collider->_syncedRotation = collider->transform->Rotation();
    if (body && !collider->isTrigger) {
        // Part of the body's shape; the body is rebuilt before the step.
        body->_colliders.push_back(collider);
        collider->_childIndex = static_cast<int>(body->_colliders.size()) - 1;
        if (!body->_shapeDirty) {
            body->_shapeDirty = true;
            dirtyBodies.push_back(body);
        }
        return;
    }
    // Its own Bullet object: a static collider, a static trigger, or a trigger that follows a body.
    collider->_childIndex = -2;
    if (body) body->_followers.push_back(collider);
    if (!collider->_object) collider->_object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider->_object;
    object.setCollisionShape(collider->_shape.get());
    object.setUserPointer(collider->_tag.get());
    object.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    object.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Triggers stay awake so that they notice sleeping bodies; static solids sleep for good.
    object.forceActivationState(collider->isTrigger || body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setWorldTransform(ColliderPlacement(collider));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    UpdateTag(collider);
    world.addCollisionObject(&object);
}

void PhysicsWorld::Impl::Detach(Collider* collider) {
    if (collider->_pending) {
        collider->_pending = false;
        HoleRemoveSlotted(pendingColliders, collider, &Collider::_pendingSlot);
    }
    Rigidbody* body = collider->_body;
    if (body && collider->_childIndex != -2) {
        auto& parts = body->_colliders;
        parts.erase(std::remove(parts.begin(), parts.end(), collider), parts.end());
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->_childIndex = static_cast<int>(i);
        // Rebuilt at once while the body stays: its shape must not keep pointing at this
        // collider's shape, which may be gone before the next step.
        if (body->_world == &owner && body->_body) RebuildBody(body);
    } else if (collider->_object && collider->_object->getBroadphaseHandle()) {
        world.removeCollisionObject(collider->_object.get());
    }
    DropFollower(collider);
    collider->_body = nullptr;
    collider->_childIndex = -1;
}

void PhysicsWorld::Impl::DropFollower(Collider* collider) {
    Rigidbody* body = collider->_body;
    if (!body || collider->_childIndex != -2) return;
    auto& followers = body->_followers;
    const auto found = std::find(followers.begin(), followers.end(), collider);
    if (found == followers.end()) return;
    *found = followers.back();
    followers.pop_back();
}

void PhysicsWorld::Impl::RebuildBody(Rigidbody* body) {
    btRigidBody& rigid = *body->_body;
    if (rigid.isInWorld()) world.removeRigidBody(&rigid);
    const auto& parts = body->_colliders;
    PhysicsTag& tag = *body->_tag;
    tag.collider = nullptr;
    btCollisionShape* shape = nullptr;
    Vector3 offset = Vector3::Zero();
    bool single = parts.size() == 1 && parts[0]->gameObject == body->gameObject &&
                  (parts[0]->_center == Vector3::Zero() || CarriesOffsetShape(body));
    if (single) {
        // The common case (one collider on the body's own object) uses its shape directly, which
        // is as cheap as a bare Bullet body. A collider off the object's origin moves the body's
        // origin to its centre instead of wrapping it in a compound shape.
        shape = parts[0]->_shape.get();
        tag.collider = parts[0];
        parts[0]->_childIndex = 0;
        offset = Vector3::Scale(body->transform->LossyScale(), parts[0]->_center);
    } else if (parts.empty()) {
        shape = &s_emptyShape;
    } else {
        // Refilled rather than replaced, so that a body that comes back allocates nothing.
        if (!body->_compound) body->_compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        btCompoundShape& compound = *body->_compound;
        while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            compound.addChildShape(ChildPlacement(parts[i], body), parts[i]->_shape.get());
            parts[i]->_childIndex = static_cast<int>(i);
            parts[i]->_syncedPosition = parts[i]->transform->Position();
            parts[i]->_syncedRotation = parts[i]->transform->Rotation();
        }
        compound.recalculateLocalAabb();
        shape = &compound;
    }
    rigid.setCollisionShape(shape);
    UpdateTag(body);
    if (offset != body->_shapeOffset) {
        // The object stays where it is; the body's origin moves with the offset.
        btTransform placement = rigid.getWorldTransform();
        placement.setOrigin(placement.getOrigin() + quatRotate(placement.getRotation(), ToBt(offset - body->_shapeOffset)));
        rigid.setWorldTransform(placement);
        btTransform previous = rigid.getInterpolationWorldTransform();
        previous.setOrigin(previous.getOrigin() + quatRotate(previous.getRotation(), ToBt(offset - body->_shapeOffset)));
        rigid.setInterpolationWorldTransform(previous);
        body->_shapeOffset = offset;
    }

    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body->_kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags);
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
    }
    // Fast bodies (reflected projectiles fly 1.2 units a step) are swept so that they cannot pass
    // through what lies between two steps; slow ones cost nothing extra.
    float thickness = 0.0f;
    if (!body->_kinematic && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
        btVector3 min, max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        btVector3 half = (max - min) * 0.5f;
        thickness = std::min(half.x(), std::min(half.y(), half.z()));
    }
    rigid.setCcdMotionThreshold(thickness);
    rigid.setCcdSweptSphereRadius(thickness * 0.9f);
    body->_appliedMass = -1.0f; // forces the mass, damping and constraints onto the new shape
    ApplyTunables(body, Time::FixedDeltaTime());
    world.addRigidBody(&rigid);
    rigid.setGravity(ToBt(BodyGravity(body)));
    rigid.activate(true);
}

void PhysicsWorld::Impl::ApplyTunables(Rigidbody* body, float dt) {
    btRigidBody& rigid = *body->_body;
    if (body->_appliedMass != body->mass) {
        float mass = body->mass;
        if (!(mass >= MIN_MASS)) {
            if (!warnedMass) Log::Error("Rigidbody on '", body->gameObject->Name(), "' has mass ", mass, "; using ", MIN_MASS);
            warnedMass = true;
            mass = MIN_MASS;
        }
        if (!body->_kinematic) {
            btVector3 inertia(0, 0, 0);
            const btCollisionShape* shape = rigid.getCollisionShape();
            if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
                // A body without colliders turns like a ball of half a unit.
                float i = 0.1f * mass;
                inertia.setValue(i, i, i);
            } else {
                shape->calculateLocalInertia(mass, inertia);
            }
            rigid.setMassProps(mass, inertia);
            rigid.updateInertiaTensor();
        }
        body->_appliedMass = body->mass;
    }
    if (body->_appliedDrag != body->drag || body->_appliedAngularDrag != body->angularDrag || body->_appliedStep != dt) {
        // Bullet damps by (1 - d)^dt; drag is meant as a loss of drag x dt of the speed per step.
        auto damping = [dt](float drag) {
            float keep = std::max(0.0f, 1.0f - std::max(0.0f, drag) * dt);
            return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
        };
        rigid.setDamping(damping(body->drag), damping(body->angularDrag));
        body->_appliedDrag = body->drag;
        body->_appliedAngularDrag = body->angularDrag;
        body->_appliedStep = dt;
    }
    if (body->_appliedConstraints != body->constraints || body->_appliedMass < 0.0f) {
        auto c = body->constraints;
        auto free = [c](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
        rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                        free(RigidbodyConstraints::FreezePositionZ)));
        rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                         free(RigidbodyConstraints::FreezeRotationZ)));
        if (HasConstraint(c, RigidbodyConstraints::FreezeRotation)) rigid.setAngularVelocity(btVector3(0, 0, 0));
        // A body that cannot turn has no gyroscopic effect to work out each step.
        const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        const int flags = rigid.getFlags();
        rigid.setFlags(HasConstraint(c, RigidbodyConstraints::FreezeRotation) ? flags & ~gyroscopic : flags | gyroscopic);
        body->_appliedConstraints = c;
    }
}

void PhysicsWorld::Impl::Refilter(btCollisionObject* object) {
    if (std::find(refilter.begin(), refilter.end(), object) == refilter.end()) refilter.push_back(object);
}

void PhysicsWorld::Impl::RefilterAll() {
    refilter.clear();
    for (Rigidbody* body : bodies)
        if (body->_body && body->_body->isInWorld()) refilter.push_back(body->_body.get());
    for (Collider* collider : colliders)
        if (collider->_object && collider->_object->getBroadphaseHandle()) refilter.push_back(collider->_object.get());
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep() {
    Impl& im = *_impl;
    const float dt = Time::FixedDeltaTime();
    im.Resolve();
    im.SyncColliders();
    im.Resolve();
    if (im.refilterAll) {
        im.RefilterAll();
        im.refilterAll = false;
    }
    // Taking an object out and putting it back makes the broadphase judge its pairs anew under
    // the current layers and matrix.
    for (btCollisionObject* object : im.refilter) {
        PhysicsTag* tag = TagOf(object);
        if (auto* rigid = btRigidBody::upcast(object); rigid && tag->body && tag->body->_body.get() == rigid) {
            im.UpdateTag(tag->body);
            im.world.removeRigidBody(rigid);
            im.world.addRigidBody(rigid);
            rigid->setGravity(ToBt(im.BodyGravity(tag->body)));
            rigid->activate(true); // a sleeping body must notice the contacts it lost or gained
        } else {
            im.UpdateTag(tag->collider);
            im.world.removeCollisionObject(object);
            im.world.addCollisionObject(object);
        }
    }
    im.refilter.clear();
    im.SyncBodies(dt);
    // One step of exactly dt: no substeps and no interpolation.
    const auto stepStart = std::chrono::steady_clock::now();
    im.world.stepSimulation(dt, 0);
    _libraryStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    im.WriteBack();
    im.CollectContacts();
    im.Deliver();
}

void PhysicsWorld::Impl::SyncColliders() {
    scratchColliders.clear();
    // Most colliders of a level (the ground, props, coins) are looked at and left alone, so the
    // walk waits on memory: each collider, then its object and transform, are asked for ahead of
    // their turn (the object's address is read from a collider already asked for).
    const std::size_t count = colliders.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * FETCH_AHEAD < count) PrefetchObject(colliders[i + 2 * FETCH_AHEAD]);
        if (i + FETCH_AHEAD < count) PrefetchObject(colliders[i + FETCH_AHEAD]->gameObject);
        Collider* collider = colliders[i];
        if (collider->_pending) continue;
        // Destroyed this frame: out at once, although its object lives to the end of the frame.
        if (collider->gameObject->IsDestroying() || collider->isTrigger != collider->_appliedTrigger) {
            scratchColliders.push_back(collider);
            continue;
        }
        Transform* t = collider->transform;
        if (Abs(t->LossyScale()) != collider->_appliedScale) {
            collider->_shapeDirty = true;
            owner.MarkShapeDirty(collider);
        }
        int layer = collider->gameObject->Layer();
        if (layer != collider->_appliedLayer) {
            collider->_appliedLayer = layer;
            if (collider->_childIndex == -2) {
                Refilter(collider->_object.get());
            } else if (collider->_body && collider->_body->_body) {
                Refilter(collider->_body->_body.get());
            }
        }
        if (collider->_childIndex != -2) {
            // A part of a body moves with it; only a part on a child object can move on its own
            // (game code or an animation turned the child), which the compound must follow.
            Rigidbody* body = collider->_body;
            if (!body || collider->gameObject == body->gameObject || !body->_compound ||
                body->_body->getCollisionShape() != body->_compound.get())
                continue;
            btTransform relative = ChildPlacement(collider, body);
            const btTransform& current = body->_compound->getChildTransform(collider->_childIndex);
            if ((relative.getOrigin() - current.getOrigin()).length2() > 1e-10f ||
                std::fabs(relative.getRotation().dot(current.getRotation())) < 1.0f - 1e-7f)
                body->_compound->updateChildTransform(collider->_childIndex, relative, true);
            continue;
        }
        Vector3 position = t->Position();
        Quaternion rotation = t->Rotation();
        if (bullet::SamePlacement(position, rotation, collider->_syncedPosition, collider->_syncedRotation)) continue;
        collider->_syncedPosition = position;
        collider->_syncedRotation = rotation;
        btCollisionObject& object = *collider->_object;
        object.setWorldTransform(ColliderPlacement(collider));
        object.setInterpolationWorldTransform(object.getWorldTransform());
        // Static objects sleep, so Bullet refreshes their bounds only when told.
        world.updateSingleAabb(&object);
    }
    for (Collider* collider : scratchColliders) {
        if (collider->gameObject->IsDestroying()) {
            owner.Unregister(collider);
        } else {
            // Solid to trigger or back: a new entry in the world, and its old contacts end silently.
            Detach(collider);
            collider->_serial = ++nextSerial;
            QueuePending(collider);
        }
    }
    scratchBodies.clear();
    for (Rigidbody* body : bodies)
        if (body->gameObject->IsDestroying()) scratchBodies.push_back(body);
    for (Rigidbody* body : scratchBodies) owner.Unregister(body);
}

void PhysicsWorld::Impl::SyncBodies(float dt) {
    for (Rigidbody* body : bodies) {
        btRigidBody& rigid = *body->_body;
        // Free to turn again: its origin goes back to the object's before it steps.
        if (body->_shapeOffset != Vector3::Zero() && !CarriesOffsetShape(body)) RebuildBody(body);
        ApplyTunables(body, dt);
        Vector3 position = body->transform->Position();
        Quaternion rotation = body->transform->Rotation();
        bool moved = !bullet::SamePlacement(position, rotation, body->_syncedPosition, body->_syncedRotation);
        if (moved) {
            // Game code or a tween placed the object: a teleport.
            btTransform placement = BodyPlacement(body, position, rotation);
            rigid.setWorldTransform(placement);
            rigid.setInterpolationWorldTransform(placement);
            body->_syncedPosition = position;
            body->_syncedRotation = rotation;
            rigid.activate(true);
        }
        if (body->_kinematic) {
            if (body->_hasMovePosition || body->_hasMoveRotation) {
                // Bullet derives the kinematic body's velocity from where it was to where it is now
                // placed, and pushes dynamic bodies with it.
                btTransform target = rigid.getWorldTransform();
                if (body->_hasMovePosition) target.setOrigin(ToBt(body->_movePosition));
                if (body->_hasMoveRotation) target.setRotation(ToBt(body->_moveRotation.Normalized()));
                rigid.setWorldTransform(target);
            }
            body->_velocityBeforeStep =
                FromBt(rigid.getWorldTransform().getOrigin() - rigid.getInterpolationWorldTransform().getOrigin()) / dt;
        } else {
            if (body->_hasMovePosition || body->_hasMoveRotation) {
                btTransform target = rigid.getWorldTransform();
                const btVector3 offset = ToBt(body->_shapeOffset);
                // The object's origin, about which a move turns the body.
                btVector3 origin = body->_hasMovePosition ? ToBt(body->_movePosition)
                                                          : target.getOrigin() - quatRotate(target.getRotation(), offset);
                if (body->_hasMoveRotation) target.setRotation(ToBt(body->_moveRotation.Normalized()));
                target.setOrigin(origin + quatRotate(target.getRotation(), offset));
                rigid.setWorldTransform(target);
                rigid.setInterpolationWorldTransform(target);
                rigid.activate(true);
            }
            Vector3 change = body->_pendingVelocityChange + body->_pendingAcceleration * dt;
            if (change != Vector3::Zero()) {
                const btVector3& factor = rigid.getLinearFactor();
                rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(change) * factor);
                rigid.activate(true);
            }
            body->_velocityBeforeStep = FromBt(rigid.getLinearVelocity());
        }
        body->_pendingVelocityChange = body->_pendingAcceleration = Vector3::Zero();
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody* body : bodies) {
        btRigidBody& rigid = *body->_body;
        bool moves = body->_kinematic ? (body->_hasMovePosition || body->_hasMoveRotation) : rigid.isActive();
        body->_hasMovePosition = body->_hasMoveRotation = false;
        if (!moves) continue;
        const btTransform& placement = rigid.getWorldTransform();
        const btQuaternion turn = placement.getRotation();
        Vector3 position = FromBt(placement.getOrigin() - quatRotate(turn, ToBt(body->_shapeOffset)));
        Quaternion rotation = FromBt(turn);
        if (bullet::SamePlacement(position, rotation, body->_syncedPosition, body->_syncedRotation)) continue;
        // Upright tops keep their rotation: setting only the position spares the transform work.
        if (rotation.Equals(body->_syncedRotation)) {
            body->transform->SetPosition(position);
        } else {
            body->transform->SetPositionAndRotation(position, rotation);
        }
        // What the transform holds now (it normalises and may convert to a parent's space) is what
        // the next step compares against, so that this write never reads as a teleport.
        body->_syncedPosition = body->transform->Position();
        body->_syncedRotation = body->transform->Rotation();
    }
}

void PhysicsWorld::Impl::CollectContacts() {
    contacts.Begin();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        // Touching: close enough, or pushed apart by the solver this step (Bullet resolves an
        // approaching pair a little before it closes the gap, and that step is the impact).
        int deepest = -1;
        float deepestDistance = 0.0f;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& candidate = manifold->getContactPoint(k);
            float distance = candidate.getDistance();
            bool touching = distance <= PhysicsWorld::CONTACT_DISTANCE || candidate.getAppliedImpulse() > 0.0f;
            if (touching && (deepest < 0 || distance < deepestDistance)) {
                deepest = k;
                deepestDistance = distance;
            }
        }
        if (deepest < 0) continue;
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
        Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
        if (!a || !b || a == b) continue;
        ContactPair pair;
        pair.a = a;
        pair.b = b;
        pair.idA = a->InstanceId();
        pair.idB = b->InstanceId();
        pair.serialA = a->_serial;
        pair.serialB = b->_serial;
        pair.trigger = a->_appliedTrigger || b->_appliedTrigger;
        pair.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        pair.normalOnA = FromBt(point.m_normalWorldOnB);
        pair.velocityA = a->_body ? a->_body->_velocityBeforeStep : Vector3::Zero();
        pair.velocityB = b->_body ? b->_body->_velocityBeforeStep : Vector3::Zero();
        contacts.Add(pair);
    }
    contacts.Finish(events, [this](const Collider* c, std::uint64_t id, std::uint32_t serial) { return IsLive(c, id, serial); });
}

void PhysicsWorld::Impl::Deliver() {
    // Every collider in the events was live when they were made; until a handler takes
    // something out of the world, they all still are.
    const std::uint64_t removalsBefore = removals;
    auto live = [&](const ContactPair& pair) {
        return removals == removalsBefore ? !pair.a->gameObject->IsDestroying() && !pair.b->gameObject->IsDestroying()
                                          : IsLive(pair.a, pair.idA, pair.serialA) && IsLive(pair.b, pair.idB, pair.serialB);
    };
    for (const ContactEvent& event : events) {
        const ContactPair& pair = event.pair;
        if (!live(pair)) continue;
        DeliverSide(event.phase, pair, true);
        if (!live(pair)) continue;
        DeliverSide(event.phase, pair, false);
    }
    events.clear();
}

void PhysicsWorld::Impl::DeliverSide(ContactPhase phase, const ContactPair& pair, bool receiverIsA) {
    Collider& self = receiverIsA ? *pair.a : *pair.b;
    Collider& other = receiverIsA ? *pair.b : *pair.a;
    Collision record;
    if (!pair.trigger) {
        record.collider = &other;
        record.gameObject = other.gameObject;
        record.rigidbody = other.AttachedRigidbody();
        record.thisCollider = &self;
        record.relativeVelocity = receiverIsA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
        if (phase != ContactPhase::Exit) {
            record.point = pair.point;
            record.normal = receiverIsA ? pair.normalOnA : -pair.normalOnA;
        }
    }
    Rigidbody* body = self._body;
    GameObject* bodyObject = body && body->gameObject != self.gameObject ? body->gameObject : nullptr;
    const std::uint64_t removalsBefore = removals;
    Dispatch(self.gameObject, self._tag->listeners, phase, pair, other, record);
    if (!bodyObject) return;
    if (removals != removalsBefore && (!IsLive(pair.a, pair.idA, pair.serialA) || !IsLive(pair.b, pair.idB, pair.serialB))) return;
    Dispatch(bodyObject, body->_tag->listeners, phase, pair, other, record);
}

void PhysicsWorld::Impl::Dispatch(GameObject* target, ListenerCache& cache, ContactPhase phase, const ContactPair& pair,
                                  Collider& other, const Collision& record) {
    // A body resting on the ground gets an event each step, and most steps add or take off no
    // component anywhere: then the lists made at an earlier step are still right, without a look
    // at each of the object's components.
    const std::uint64_t componentsVersion = GameObject::ComponentsVersion();
    if (cache.checkedAt != componentsVersion) {
        scratchComponents.clear();
        target->GetComponents(scratchComponents);
        bool same = scratchComponents.size() == cache.ids.size();
        for (std::size_t i = 0; same && i < scratchComponents.size(); ++i) same = scratchComponents[i]->InstanceId() == cache.ids[i];
        if (!same) {
            cache.ids.clear();
            cache.listening.clear();
            for (Component* component : scratchComponents) {
                cache.ids.push_back(component->InstanceId());
                if (auto* events = dynamic_cast<PhysicsEvents*>(component))
                    cache.listening.push_back({component, events, component->InstanceId()});
            }
        }
        cache.checkedAt = componentsVersion;
    }
    const std::uint64_t removalsBefore = removals;
    // The list as it is now: a handler that adds or takes off a component changes the object, not
    // this call's list (it is redone at the next call).
    const std::size_t count = cache.listening.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ListenerCache::Listener& entry = cache.listening[i];
        PhysicsEvents* listener = entry.events;
        Component* component = entry.component;
        if (removals != removalsBefore) {
            // A handler took something out of the world (and may have destroyed it outright):
            // from here on every pointer is checked before use.
            if (!IsLive(pair.a, pair.idA, pair.serialA) || !IsLive(pair.b, pair.idB, pair.serialB)) return;
            if (Object::FindById(entry.id) != component) continue;
        }
        if (!component->IsActiveAndEnabled() || component->gameObject->IsDestroying()) continue;
        try {
            if (pair.trigger) {
                switch (phase) {
                    case ContactPhase::Enter: listener->OnTriggerEnter(other); break;
                    case ContactPhase::Stay: listener->OnTriggerStay(other); break;
                    case ContactPhase::Exit: listener->OnTriggerExit(other); break;
                }
            } else {
                switch (phase) {
                    case ContactPhase::Enter: listener->OnCollisionEnter(record); break;
                    case ContactPhase::Stay: listener->OnCollisionStay(record); break;
                    case ContactPhase::Exit: listener->OnCollisionExit(record); break;
                }
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in a contact event of '", target->Name(), "': ", e.what());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

struct PhysicsWorld::Impl::RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const Impl& impl, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), impl(impl), layerMask(layerMask), hitTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!tag) return false;
        // A compound body is let through whole; its parts are judged one by one below.
        return tag->collider ? impl.Accepts(tag->collider, layerMask, hitTriggers) : tag->body != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hit = ColliderAt(result.m_collisionObject, child);
        if (!impl.Accepts(hit, layerMask, hitTriggers)) return m_closestHitFraction;
        collider = hit;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Impl& impl;
    std::uint32_t layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
};

struct PhysicsWorld::Impl::OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Impl& impl, const btCollisionObject* query, std::vector<Collider*>& found, std::uint32_t layerMask,
                    bool hitTriggers)
        : impl(impl), query(query), found(found), layerMask(layerMask), hitTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!tag) return false;
        return tag->collider ? impl.Accepts(tag->collider, layerMask, hitTriggers) : tag->body != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        bool firstIsQuery = wrap0->getCollisionObject() == query;
        const btCollisionObject* object = firstIsQuery ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        Collider* hit = ColliderAt(object, firstIsQuery ? index1 : index0);
        if (impl.Accepts(hit, layerMask, hitTriggers) && std::find(found.begin(), found.end(), hit) == found.end())
            found.push_back(hit);
        return 0;
    }

    const Impl& impl;
    const btCollisionObject* query;
    std::vector<Collider*>& found;
    std::uint32_t layerMask;
    bool hitTriggers;
};

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit* hit,
                           bool hitTriggers) const {
    Impl& im = *_impl;
    im.Resolve();
    Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
    float length = std::min(maxDistance, MAX_RAY_DISTANCE);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * length);
    Impl::RayCallback callback(from, to, im, layerMask, hitTriggers);
    im.world.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return false;
    if (hit) {
        hit->point = FromBt(callback.m_hitPointWorld);
        hit->normal = FromBt(callback.m_hitNormalWorld).Normalized();
        hit->distance = callback.m_closestHitFraction * length;
        hit->collider = callback.collider;
        hit->rigidbody = callback.collider->AttachedRigidbody();
        hit->gameObject = callback.collider->gameObject;
    }
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& results,
                                bool hitTriggers) const {
    Impl& im = *_impl;
    im.Resolve();
    if (!(radius > 0.0f)) return 0;
    im.querySphere.setUnscaledRadius(radius);
    im.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    im.scratchQuery.clear();
    Impl::OverlapCallback callback(im, &im.queryObject, im.scratchQuery, layerMask, hitTriggers);
    im.world.contactTest(&im.queryObject, callback);
    std::sort(im.scratchQuery.begin(), im.scratchQuery.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    int added = 0;
    for (Collider* collider : im.scratchQuery) {
        if (std::find(results.begin(), results.end(), collider) != results.end()) continue;
        results.push_back(collider);
        ++added;
    }
    return added;
}

} // namespace engine
