#pragma once
// The background music: when first active it loops a random clip of its first music, and a
// fade-in starts below silence so it stays quiet through the start delay, then rises smoothly.
// No game code calls it; it runs by itself from the scene. One per game: a second one destroys
// its own object when created. Picking among several first musics draws from the game-wide
// generator; a single one draws nothing.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Velto::Audio {

class MusicPlayer : public engine::Component {
public:
    static MusicPlayer* Instance() { return s_instance; }

    MusicPlayer(std::vector<const engine::AudioClip*> firstMusic, float startDelay = 0.5f, float fadeRate = 2.0f,
                bool playOnStart = true);

    engine::AudioSource* audioSource() const { return _audioSource; }
    /// Stops, then plays music with pitch 1 after the start delay (seconds of real time).
    void PlayMusic(const engine::AudioClip* music, bool fadeIn, bool loop);
    void PlayCurrentMusic();
    void StopMusic();
    void SetVolume(float volume);
    float GetVolume() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Fade();
    const engine::AudioClip* RandomFirstMusic() const;

    static inline MusicPlayer* s_instance = nullptr;
    std::vector<const engine::AudioClip*> _firstMusic;
    float _startDelay;       ///< seconds of real time from PlayMusic to the first sound
    float _fadeRate;         ///< share of the way to full volume per second, about
    bool _playOnStart;
    engine::AudioSource* _audioSource = nullptr;
    float _originalVolume = 1.0f;
    float _fadeLevel = 1.0f;
    double _playDueAt = -1.0; ///< real time of the delayed play; below 0 when none is due
    engine::RoutineHandle _fade;
};

} // namespace Velto::Audio
