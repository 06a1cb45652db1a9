#include "presentation/AudioHub.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {
const AudioHub::Requests NO_REQUESTS{};
}

float AudioHub::PitchOfLevel(int pitchLevel) { return std::pow(BASE_PITCH, static_cast<float>(pitchLevel)); }

float AudioHub::RandomPitch() { return engine::Random::Range(MIN_PITCH, MAX_PITCH); }

AudioHub::Requests* AudioHub::Find(SoundEffectType type) {
    const int index = static_cast<int>(type);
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

void AudioHub::PlaySound(SoundEffectType type) {
    if (Requests* entry = Find(type)) entry->count++;
}

void AudioHub::PlaySound(SoundEffectType type, int pitchLevel) {
    if (Requests* entry = Find(type)) {
        entry->pitch = PitchOfLevel(pitchLevel);
        entry->count++;
    }
}

void AudioHub::PlaySoundWithRandomPitch(SoundEffectType type) {
    if (Requests* entry = Find(type)) {
        entry->pitch = RandomPitch();
        entry->count++;
    }
}

void AudioHub::PlayAttackSound(AttackSoundEffectType type, int pitchLevel) {
    if (Requests* entry = Find(type)) {
        entry->pitch = PitchOfLevel(pitchLevel);
        entry->count++;
    }
}

void AudioHub::PlayAttackSoundWithRandomPitch(AttackSoundEffectType type) {
    if (Requests* entry = Find(type)) {
        entry->pitch = RandomPitch();
        entry->count++;
    }
}

const AudioHub::Requests& AudioHub::SoundRequests(SoundEffectType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < SOUND_TYPE_COUNT ? _sounds[static_cast<std::size_t>(index)] : NO_REQUESTS;
}

const AudioHub::Requests& AudioHub::AttackSoundRequests(AttackSoundEffectType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < ATTACK_SOUND_TYPE_COUNT ? _attackSounds[static_cast<std::size_t>(index)]
                                                         : NO_REQUESTS;
}
