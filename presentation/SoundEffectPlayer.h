#pragma once
// One voice for interface sounds: button clicks (a button may bring its own) and other sounds of
// the menus. One per game: a second one destroys its own object when created.
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Velto::Audio {

class SoundEffectPlayer : public engine::Component {
public:
    static SoundEffectPlayer* Instance() { return s_instance; }

    explicit SoundEffectPlayer(const engine::AudioClip* defaultButtonSound) : _defaultButtonSound(defaultButtonSound) {}

    engine::AudioSource* audioSource() const { return _audioSource; }
    /// Sets the voice's clip and plays it, cutting off what it played.
    void PlaySound(const engine::AudioClip* sound);
    /// Plays sound once on top of whatever plays.
    void PlayOneShotSound(const engine::AudioClip* sound);
    /// Stops the voice, then plays overrideSound, or the default button sound when it is null.
    void PlayButtonSound(const engine::AudioClip* overrideSound);
    void Stop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SoundEffectPlayer* s_instance = nullptr;
    const engine::AudioClip* _defaultButtonSound;
    engine::AudioSource* _audioSource = nullptr;
};

} // namespace Velto::Audio
