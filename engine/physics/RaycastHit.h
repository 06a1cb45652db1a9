#pragma once
// The closest hit of a ray cast.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vector3 point;                    ///< world space
    Vector3 normal;                   ///< surface normal at the hit, unit length
    float distance = 0.0f;            ///< world units from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;   ///< the collider's rigid body, or null (static)
    GameObject* gameObject = nullptr; ///< the collider's object
};

} // namespace engine
