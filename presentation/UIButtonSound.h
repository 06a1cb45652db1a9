#pragma once
// A button's click sound: put on a button's object, it plays the interface voice's button sound
// (or its own override) each time the button is clicked, and stays silent when the scene has no
// interface voice.
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"


namespace engine {
class AudioClip;
} // namespace engine

namespace Velto::Audio {

class UIButtonSound : public engine::Component {
public:
    /// click: the button's click event, which must be there when this component first becomes
    /// active; after that either may go first. overrideSound: played instead of the default when set.
    explicit UIButtonSound(engine::UIClickEvent* click, const engine::AudioClip* overrideSound = nullptr)
        : _click(click), _overrideSound(overrideSound) {}

    /// SoundEffectPlayer's button sound with this button's override, when there is a player.
    void PlaySound();

protected:
    /// Joins the button's click when first active; once destroyed, a click no longer reaches it.
    void Awake() override;

private:
    engine::UIClickEvent* _click;
    const engine::AudioClip* _overrideSound;
};

} // namespace Velto::Audio
