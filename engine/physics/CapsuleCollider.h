#pragma once
// A capsule collider standing along the object's local y axis: a cylinder with a half sphere on
// each end. Height is the full length including both caps.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vector3 center = Vector3::Zero());

    float Radius() const { return _radius; }
    /// World units before scaling (by the larger of the object's x and z scale), > 0 (anything
    /// else is refused with an error, as is a negative height).
    void SetRadius(float radius);
    float Height() const { return _height; }
    /// Full length in world units before scaling (by the y scale); at least twice the radius
    /// (a shorter capsule is a sphere).
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float _radius;
    float _height;
};

} // namespace engine
