/*
 * Turns a request for a sound type into a play on that type's AudioSourceControl and a record of
 * the request. Each play method first gets the record through Find, which also rejects values
 * outside the enumeration, and only then looks up the control. The record is written whether or
 * not a control is wired in. Ordinary and attack sounds follow the same path over separate arrays.
 */
#include "presentation/AudioHub.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "presentation/AudioSourceControl.h"

namespace {
// The read accessors return a reference, so the fallback for an unknown type has to outlive the
// call.
const AudioHub::Requests NO_REQUESTS{};

// The pitch a control's source is left at, or the one recorded when there is no source.
float PitchLeft(const AudioSourceControl* control, float recorded) {
    // Without a source no pitch was changed, so the earlier recorded value stays.
    if (control == nullptr || control->Source() == nullptr) return recorded;
    return control->Source()->Pitch();
}
} // namespace

AudioHub::Requests* AudioHub::Find(SoundEffectType type) {
    const int index = static_cast<int>(type);
    // The check runs on the signed value, before the cast to an unsigned index would turn -1 into
    // a huge number.
    if (index < 0 || index >= SOUND_TYPE_COUNT) {
        engine::Log::Error("Unknown sound type ", index);
        return nullptr;
    }
    return &_sounds[static_cast<std::size_t>(index)];
}

AudioHub::Requests* AudioHub::Find(AttackSoundEffectType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= ATTACK_SOUND_TYPE_COUNT) {
        engine::Log::Error("Unknown attack sound type ", index);
        return nullptr;
    }
    return &_attackSounds[static_cast<std::size_t>(index)];
}

AudioSourceControl* AudioHub::ControlOf(SoundEffectType type) const {
    // No range check here: the type must already have passed Find.
    return controls[static_cast<std::size_t>(type)];
}

AudioSourceControl* AudioHub::ControlOf(AttackSoundEffectType type) const {
    return attackControls[static_cast<std::size_t>(type)];
}

void AudioHub::PlaySound(SoundEffectType type) {
    // The recorded pitch is left alone because a plain play uses the pitch already on the source.
    if (Requests* entry = Find(type)) {
        entry->count++;
        entry->underPause = engine::AudioDevice::IsPaused();
        if (AudioSourceControl* control = ControlOf(type)) control->PlayClip();
    }
}

void AudioHub::PlaySound(SoundEffectType type, int pitchLevel) {
    if (Requests* entry = Find(type)) {
        // Level 2 records 1.06 * 1.06 = 1.1236 even when there is no control to play it.
        entry->pitch = AudioSourceControl::PitchOfLevel(pitchLevel);
        entry->count++;
        entry->underPause = engine::AudioDevice::IsPaused();
        if (AudioSourceControl* control = ControlOf(type)) control->PlayClip(pitchLevel);
    }
}

// The enum type selects the matching Find and ControlOf overloads, so both kinds of sound share
// one body.
template <typename Type> void AudioHub::PlayWithRandomPitch(Type type) {
    if (Requests* entry = Find(type)) {
        AudioSourceControl* control = ControlOf(type);
        if (control != nullptr) {
            control->SetRandomPitch();
            control->PlayClip();
            // The control draws the pitch itself, so the value is read back from its source;
            // drawing again here would take a second number from the shared generator.
            entry->pitch = PitchLeft(control, entry->pitch);
        } else {
            // The same single draw as a wired control makes, so a scene without sound draws alike.
            entry->pitch = engine::Random::Range(MIN_PITCH, MAX_PITCH);
        }
        entry->count++;
        entry->underPause = engine::AudioDevice::IsPaused();
    }
}

void AudioHub::PlaySoundWithRandomPitch(SoundEffectType type) { PlayWithRandomPitch(type); }

void AudioHub::PlayRandomSound(SoundEffectType type) {
    if (Requests* entry = Find(type)) {
        entry->count++;
        entry->underPause = engine::AudioDevice::IsPaused();
        if (AudioSourceControl* control = ControlOf(type)) control->PlayRandomClip();
    }
}

void AudioHub::PlayAttackSound(AttackSoundEffectType type, int pitchLevel) {
    if (Requests* entry = Find(type)) {
        entry->pitch = AudioSourceControl::PitchOfLevel(pitchLevel);
        entry->count++;
        entry->underPause = engine::AudioDevice::IsPaused();
        if (AudioSourceControl* control = ControlOf(type)) control->PlayClip(pitchLevel);
    }
}

void AudioHub::PlayAttackSoundWithRandomPitch(AttackSoundEffectType type) { PlayWithRandomPitch(type); }

const AudioHub::Requests& AudioHub::SoundRequests(SoundEffectType type) const {
    const int index = static_cast<int>(type);
    // Unlike Find, this logs nothing for an unknown type, which reads as count 0 at pitch 1.
    return index >= 0 && index < SOUND_TYPE_COUNT ? _sounds[static_cast<std::size_t>(index)] : NO_REQUESTS;
}

const AudioHub::Requests& AudioHub::AttackSoundRequests(AttackSoundEffectType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < ATTACK_SOUND_TYPE_COUNT ? _attackSounds[static_cast<std::size_t>(index)]
                                                         : NO_REQUESTS;
}
