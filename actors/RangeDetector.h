#pragma once
// A sphere trigger on a child of an enemy that reports what enters and leaves it. It starts
// switched off (its object inactive) and detects only between StartDetecting and StopDetecting;
// switching it on reports again everything already inside.
#include <functional>
#include <vector>

#include "engine/memory/PoolAllocator.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class SphereCollider;
} // namespace engine

class RangeDetector : public engine::Component, public engine::PhysicsEvents {
public:
    /// (this detector, the other collider's object)
    using DetectDelegate = std::function<void(RangeDetector*, engine::GameObject*)>;

    /// Add it after its sphere collider; it switches its object off at once.
    RangeDetector();

    /// Listeners must unsubscribe (clear their entry) before they go.
    engine::PooledVector<DetectDelegate> onEnterDetected;
    engine::PooledVector<DetectDelegate> onExitDetected;

    void StartDetecting();
    void StopDetecting();
    /// World units before scaling.
    void UpdateRadius(float radius);
    float Radius() const;
    bool IsDetecting() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    /// The sphere on this object, found on first need (the object may not have woken yet).
    engine::SphereCollider* Sphere();

    engine::SphereCollider* _sphereCollider = nullptr;
};
