/*
 * Plays one sound type's clips through the AudioSource that Awake finds on the same object. Until
 * then, or when there is none, the play methods do nothing. Clip and pitch live on the source, so
 * a play inherits whatever earlier calls left there.
 */
#include "presentation/AudioSourceControl.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

void AudioSourceControl::Awake() {
    _audioSource = gameObject->GetComponent<engine::AudioSource>();
    if (_audioSource == nullptr) engine::Log::Error("AudioSourceControl on ", gameObject->Name(), " has no audio source");
}

float AudioSourceControl::PitchOfLevel(int pitchLevel) {
    return std::pow(BASE_PITCH, static_cast<float>(pitchLevel));
}

void AudioSourceControl::PlayClip() {
    if (_audioSource == nullptr) return;
    // After PlayRandomClip the source already has a clip, so a plain play repeats the last
    // shuffled one.
    if (_audioSource->Clip() == nullptr && !clips.empty()) _audioSource->SetClip(clips.front());
    _audioSource->Play();
}

void AudioSourceControl::PlayClip(int pitchLevel) {
    if (_audioSource == nullptr) return;
    _audioSource->SetPitch(PitchOfLevel(pitchLevel));
    PlayClip();
}

void AudioSourceControl::SetRandomPitch() {
    // Drawn before the source check, so the generator advances by one draw either way.
    const float pitch = engine::Random::Range(MIN_PITCH, MAX_PITCH);
    if (_audioSource != nullptr) _audioSource->SetPitch(pitch);
}

void AudioSourceControl::PlayRandomClip() {
    if (_audioSource == nullptr || clips.empty()) return;
    // The queue is filled once, on the first random play; later changes to clips don't reach it.
    if (!_shuffleClips) {
        _shuffleClips = std::make_unique<ShuffleQueue<const engine::AudioClip*>>();
        for (const engine::AudioClip* clip : clips) _shuffleClips->Add(clip, 1);
    }
    _audioSource->SetClip(_shuffleClips->GetNext());
    _audioSource->Play();
}
