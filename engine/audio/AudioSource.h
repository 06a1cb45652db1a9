#pragma once
// A scene object's voice: plays its current clip with a pitch, a volume and a loop flag, and
// plays one-shots on top of it. Playing restarts the voice, cutting off whatever it was playing.
#include <array>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    /// One-shots that can sound together on top of the main voice (made with the first one-shot);
    /// the oldest is cut off first.
    static constexpr int ONE_SHOT_VOICES = 4;

    AudioSource();
    ~AudioSource() override;

    /// The clip the plain Play plays; null plays nothing.
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip);
    float Pitch() const { return _pitch; }
    /// pitch > 0 (a speed factor: 2 is an octave up); anything else is refused with an error.
    void SetPitch(float pitch);
    float Volume() const { return _volume; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    void Play();
    void Stop();
    /// Plays clip once on top of whatever plays, at this source's pitch, volume times volumeScale.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    /// The main voice is sounding (or would be, were the global pause lifted).
    bool IsPlaying() const;
    /// Seconds into the clip of the main voice.
    float PlaybackTime() const;
    /// Voices of this source sounding now, the main one and the one-shots.
    int SoundingVoices() const;
    /// How many times Play and PlayOneShot were called, and the clip of the last of them.
    int PlayCount() const { return _playCount; }
    const AudioClip* LastPlayedClip() const { return _lastPlayed; }

protected:
    void OnDisable() override;

private:
    unsigned _voice = 0;
    std::array<unsigned, ONE_SHOT_VOICES> _oneShots{};
    int _nextOneShot = 0;
    const AudioClip* _clip = nullptr;
    const AudioClip* _lastPlayed = nullptr;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    bool _loop = false;
    int _playCount = 0;
};

} // namespace engine
