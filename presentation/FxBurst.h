#pragma once
// Replays the particle systems of an effect each time its object is shown: every system on the
// object and below it starts a fresh cycle from where the effect now stands, and hiding the
// effect clears what was still flying. A pooled effect thus bursts at every placement, never
// showing sparks left from the last place it stood.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

class FxBurst : public engine::Component {
public:
    /// The systems it replays, found when it wakes.
    const std::vector<engine::ParticleSystem*>& Systems() const { return _systems; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::ParticleSystem*> _systems;
};
