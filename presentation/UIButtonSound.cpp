/*
 * Hooks a sound onto a button's click event and passes each click to the shared player.
 */
#include "presentation/UIButtonSound.h"

#include "engine/scene/Object.h"
#include "presentation/SoundEffectPlayer.h"
#include "engine/ui/UIEvent.h"

namespace Velto::Audio {

void UIButtonSound::Awake() {
    if (_click == nullptr) return;
    // The listener is not removed here, so it checks its Ref on each click.
    _click->AddListener([self = engine::Ref<UIButtonSound>(this)] {
        if (UIButtonSound* sound = self.Get()) sound->PlaySound();
    });
}

void UIButtonSound::PlaySound() {
    if (SoundEffectPlayer* player = SoundEffectPlayer::Instance()) player->PlayButtonSound(_overrideSound);
}

} // namespace Velto::Audio
