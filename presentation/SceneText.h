#pragma once
// The floating text over a collected coin ("x3": what the coins are worth after the reward
// targets broke). Each show fades the text in and lifts it from where it was placed, both on game
// time, so slow motion slows the rise too. The effects manager places it from its pool and hides
// it when its show ends; the next show starts afresh from the new coin.
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class TextRenderer;
}

class SceneText : public engine::Component {
public:
    /// Seconds of game time the fade-in and the rise take, and how far it rises (world units).
    static constexpr float FADE_IN_DURATION = 0.2f;
    static constexpr float RISE_DURATION = 0.6f;
    static constexpr float RISE_HEIGHT = 1.25f;

    /// Shows text at alpha 0, fades it to 1 and lifts the object RISE_HEIGHT from its current
    /// world height. A show during the last one replaces its fade and rise.
    void ShowText(const std::string& text);

    /// The world-space text it shows (found on this object or below it); null without one.
    engine::TextRenderer* Message() const { return _message; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void KillTweens();

    engine::TextRenderer* _message = nullptr;

    engine::TweenHandle _fade;
    engine::TweenHandle _rise;
};
