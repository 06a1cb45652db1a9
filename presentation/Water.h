#pragma once
// A water surface whose texture drifts out towards a random target and back, easing at both
// ends, so the backdrop's water never looks frozen. Each activation picks a new target without
// disturbing the game-wide random sequence.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

class Water : public engine::Component {
public:
    /// The renderer whose own material drifts; the renderer on this object when not set.
    engine::Renderer* waterRenderer = nullptr;
    float maxOffset = 0.04f;   ///< texture widths, the farthest the drift goes
    float loopDuration = 4.0f; ///< seconds of game time out (and as many back)

    /// The texture offset now applied.
    engine::Vector2 Offset() const { return _offset; }
    /// Where this activation's drift turns back.
    engine::Vector2 MaxOffset() const { return _maxOffset; }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// Places the texture for a fixed-step clock reading, seconds of game time.
    void Step(float fixedTime);

    /// Seeds the drift targets, one per activation, away from the level's own sequence.
    static constexpr int DRIFT_SEED = 4099;

    engine::Material* _material = nullptr; ///< the renderer's own copy, owned by the renderer
    int _mainTexId = -1;
    engine::Vector2 _offset;
    engine::Vector2 _maxOffset;
    int _activationCount = 0;
};
