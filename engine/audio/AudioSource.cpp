/*
 * Turns play, stop and setting calls into OpenAL voices: a main voice generated with the source,
 * and a ring of one-shot voices generated on first need. A voice number of 0 means there is no
 * voice; the settings, clip and play count are kept even then, so a silent run can still be
 * inspected. Play and PlayOneShot record the play first and then go through StartVoice, which
 * gives the voice its buffer and settings.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Starts voice on clip from its beginning. Under the global pause the device mixes nothing, so
// the voice waits at its start until the pause is lifted.
void StartVoice(unsigned voice, const AudioClip& clip, float pitch, float gain, bool loop) {
    // OpenAL refuses to change the buffer of a voice that is playing or paused, so the stop has to
    // come first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(clip.BufferId()));
    alSourcef(voice, AL_PITCH, pitch);
    alSourcef(voice, AL_GAIN, gain);
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
}

bool Sounding(unsigned voice) {
    if (voice == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace

AudioSource::AudioSource() {
    if (!AudioDevice::Open()) return;
    // The main voice is made with the source so that playing in steady play allocates nothing;
    // one-shot voices come with the first one-shot (few sources use them, and voices are few).
    alGetError();
    // The error read just before empties the flag, so the check below sees only this call's
    // outcome.
    alGenSources(1, &_voice);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("The sound output has no voice left for ", gameObject->Name(), "; it stays silent");
        _voice = 0;
        return;
    }
    // With its position left at zero, a listener-relative voice sits at the listener, so distance
    // does not weaken it.
    alSourcei(_voice, AL_SOURCE_RELATIVE, AL_TRUE);
}

AudioSource::~AudioSource() {
    // One-shot voices are made only when there is a main voice, so without one there is nothing to
    // delete.
    if (!AudioDevice::IsOpen() || _voice == 0) return;
    alSourceStop(_voice);
    alDeleteSources(1, &_voice);
    // The one-shot voices are made all together or not at all, so the first one answers for the
    // whole array.
    if (_oneShots[0] == 0) return;
    for (unsigned voice : _oneShots) alSourceStop(voice);
    alDeleteSources(ONE_SHOT_VOICES, _oneShots.data());
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == _clip) return;
    if (_voice != 0) alSourceStop(_voice);
    _clip = clip;
}

void AudioSource::SetPitch(float pitch) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        Log::Error("Sound pitch must be above 0, not ", pitch);
        return;
    }
    _pitch = pitch;
    if (_voice != 0) alSourcef(_voice, AL_PITCH, _pitch);
}

void AudioSource::SetVolume(float volume) {
    // Non-finite values become 0 before the clamp: NaN would pass through it, and infinity would
    // come out as full volume.
    _volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (_voice != 0) alSourcef(_voice, AL_GAIN, _volume);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice != 0) alSourcei(_voice, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (_clip == nullptr) return;
    // Counted before the voice is checked, so a silent run counts the same plays.
    _playCount++;
    _lastPlayed = _clip;
    if (_voice != 0 && _clip->BufferId() != 0) StartVoice(_voice, *_clip, _pitch, _volume, _loop);
}

void AudioSource::Stop() {
    if (_voice != 0) alSourceStop(_voice);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    _playCount++;
    _lastPlayed = &clip;
    if (_voice == 0 || clip.BufferId() == 0) return;
    if (_oneShots[0] == 0) {
        alGetError();
        alGenSources(ONE_SHOT_VOICES, _oneShots.data());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("The sound output has no voice left for one-shots of ", gameObject->Name());
            // Zeros make the next one-shot try again.
            _oneShots.fill(0);
            return;
        }
        for (unsigned voice : _oneShots) alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    const unsigned voice = _oneShots[static_cast<std::size_t>(_nextOneShot)];
    // The ring goes 0, 1, 2, 3 and back to 0, so a fifth one-shot restarts the voice of the first.
    _nextOneShot = (_nextOneShot + 1) % ONE_SHOT_VOICES;
    // Volume 0.5 with a scale of 3 gives 1.5, which is held to 1.
    StartVoice(voice, clip, _pitch, std::clamp(_volume * volumeScale, 0.0f, 1.0f), false);
}

bool AudioSource::IsPlaying() const { return Sounding(_voice); }

float AudioSource::PlaybackTime() const {
    if (_voice == 0) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(_voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

int AudioSource::SoundingVoices() const {
    int count = Sounding(_voice) ? 1 : 0;
    for (unsigned voice : _oneShots) count += Sounding(voice) ? 1 : 0; // 0: never made, silent
    return count;
}

void AudioSource::OnDisable() {
    // A source on an object that goes inactive falls silent, one-shots included.
    if (_voice == 0) return;
    alSourceStop(_voice);
    for (unsigned voice : _oneShots)
        if (voice != 0) alSourceStop(voice);
}

} // namespace engine
