#pragma once
// What a component learns about a collision (a contact between two solid colliders). The
// pointers are valid during the call that receives the record; keep a Ref to hold on to them.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;     ///< the other collider
    GameObject* gameObject = nullptr; ///< the other collider's object
    Rigidbody* rigidbody = nullptr;   ///< the rigid body the other collider belongs to, or null (static)
    Collider* thisCollider = nullptr; ///< which collider of the receiving side touched
    /// Velocity of the other side minus that of the receiving side, in units per second, taken
    /// before the step resolved the contact (so an impact shows its full speed). Exit records
    /// carry the velocities of the step in which the contact ended.
    Vector3 relativeVelocity;
    /// A contact point in world space and the contact normal pointing from the other collider
    /// towards the receiving one (unit length). Zero in exit records.
    Vector3 point;
    Vector3 normal;

    /// The physics layer of the other collider's object, read now (-1 in an empty record).
    int Layer() const;
};

} // namespace engine
