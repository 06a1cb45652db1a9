/*
 * Plays interface sounds through the one audio source found in Awake, where the first instance
 * also registers itself for static access. Without a source the play and stop calls do nothing.
 */
#include "presentation/SoundEffectPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Velto::Audio {

void SoundEffectPlayer::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    s_instance = this;
    _audioSource = gameObject->GetComponent<engine::AudioSource>();
    if (_audioSource == nullptr) engine::Log::Error("SoundEffectPlayer on ", gameObject->Name(), " has no audio source");
}

void SoundEffectPlayer::OnDestroy() {
    // A duplicate destroyed by Awake also ends here; the check keeps it from clearing the first
    // instance's registration.
    if (s_instance == this) s_instance = nullptr;
}

void SoundEffectPlayer::PlaySound(const engine::AudioClip* sound) {
    if (_audioSource == nullptr) return;
    _audioSource->SetClip(sound);
    _audioSource->Play();
}

void SoundEffectPlayer::PlayOneShotSound(const engine::AudioClip* sound) {
    // PlayOneShot takes a reference, so a null sound has to be stopped here.
    if (_audioSource != nullptr && sound != nullptr) _audioSource->PlayOneShot(*sound);
}

void SoundEffectPlayer::PlayButtonSound(const engine::AudioClip* overrideSound) {
    if (_audioSource == nullptr) return;
    _audioSource->Stop();
    PlaySound(overrideSound != nullptr ? overrideSound : _defaultButtonSound);
}

void SoundEffectPlayer::Stop() {
    if (_audioSource != nullptr) _audioSource->Stop();
}

} // namespace Velto::Audio
