#pragma once
// A box collider: size along the object's local axes, in world units before scaling.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vector3 size = Vector3::One(), Vector3 center = Vector3::Zero());

    Vector3 Size() const { return _size; }
    /// Full edge lengths (not half extents), each > 0 (anything else is refused with an error).
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    Vector3 _size;
};

} // namespace engine
