#pragma once
// A sphere collider. The radius may change during play (explosions grow theirs); the new size is
// in force for ray casts at once and for contacts from the next step.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vector3 center = Vector3::Zero());

    float Radius() const { return _radius; }
    /// World units before scaling (by the largest axis of the object's scale), > 0 (anything
    /// else is refused with an error).
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    bool UpdateShape(btCollisionShape& shape, Vector3 scale) const override;

private:
    float _radius;
};

} // namespace engine
