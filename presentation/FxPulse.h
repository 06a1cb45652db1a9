#pragma once
// A flash of light that plays each time its object is shown: its sprite grows from a share of its
// full size to all of it while its alpha fades, optionally climbing as it goes (a ring rising
// around the hero). Everything runs on game time and restarts at every activation, so a pooled
// effect flashes again at each placement; hiding the object stops it.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

class FxPulse : public engine::Component {
public:
    /// Sprite size at full growth, world units. May change during a pulse (a blast widened).
    engine::Vector2 size = engine::Vector2::One();
    float startGrowth = 0.2f;  ///< share of size at the start of each pulse
    float duration = 0.5f;     ///< seconds of game time of one pulse
    float delay = 0.0f;        ///< seconds of game time before the pulse starts
    int loops = 1;             ///< pulses per showing
    float startAlpha = 1.0f;
    float endAlpha = 0.0f;
    float rise = 0.0f;         ///< world units the object climbs over one pulse
    engine::Ease ease = engine::Ease::OutQuad;

    /// Starts the pulse again from its beginning (showing the object does it too).
    void Play();

    /// Share of size drawn now.
    float Growth() const { return _growth; }
    void SetGrowth(float growth);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void KillTweens();

    engine::SpriteRenderer* _sprite = nullptr;
    float _growth = 1.0f;
    float _restHeight = 0.0f; ///< local y of the object as built
    engine::TweenHandle _grow;
    engine::TweenHandle _fade;
    engine::TweenHandle _climb;
};
