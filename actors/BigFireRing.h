#pragma once
// A blast ring that grows its sphere trigger in two timed steps each time its object is shown:
// it charges at the small radius, then shows its effect and, a moment later, reaches full size.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SphereCollider;
} // namespace engine

class BigFireRing : public engine::Component {
public:
    /// Ring radius the size effects are authored for, world units.
    static constexpr float RING_FX_DEFAULT_RADIUS = 4.0f;

    engine::SphereCollider* sphereCollider = nullptr; ///< the trigger it grows; not owned
    float chargeWait = 0.4f;  ///< seconds of game time at startRadius before the effect shows
    float releaseWait = 0.2f; ///< seconds of game time from the effect to endRadius
    float startRadius = 1.0f; ///< world units
    float endRadius = 5.0f;   ///< world units
    engine::GameObject* fxObj = nullptr; ///< shown at release; an object under the ring
    /// Effects whose start size scales with endRadius; objects under the ring.
    std::vector<engine::ParticleSystem*> sizeParticleSystems;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Grow();

    engine::WaitForSeconds _chargeWait{0.0f};
    engine::WaitForSeconds _releaseWait{0.0f};
};
