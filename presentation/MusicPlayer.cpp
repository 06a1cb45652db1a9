/*
 * Plays one track at a time on the audio source of its own object, after a start delay and with an
 * optional fade-in. PlayMusic loads the clip and sets a due time, Update starts the source when
 * real time reaches it, and the Fade routine raises the volume frame by frame. The first instance
 * to wake claims s_instance; a later one destroys its object and does nothing in Start.
 */
#include "presentation/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Velto::Audio {

namespace {
constexpr float FADE_DONE = 0.99f; // the fade snaps to full volume from here
}

MusicPlayer::MusicPlayer(std::vector<const engine::AudioClip*> firstMusic, float startDelay, float fadeRate,
                         bool playOnStart)
    : _firstMusic(std::move(firstMusic)), _startDelay(startDelay), _fadeRate(fadeRate), _playOnStart(playOnStart) {}

void MusicPlayer::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    s_instance = this;
    _audioSource = gameObject->GetComponent<engine::AudioSource>();
    if (_audioSource == nullptr) engine::Log::Error("MusicPlayer on ", gameObject->Name(), " has no audio source");
}

void MusicPlayer::OnDestroy() {
    // A duplicate being destroyed must not clear the slot of the player that holds it.
    if (s_instance == this) s_instance = nullptr;
}

const engine::AudioClip* MusicPlayer::RandomFirstMusic() const {
    if (_firstMusic.empty()) return nullptr;
    // No choice, no draw: the start of the music must not shift the game's random sequence.
    if (_firstMusic.size() == 1) return _firstMusic.front();
    return _firstMusic[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_firstMusic.size())))];
}

void MusicPlayer::Start() {
    if (s_instance != this || _audioSource == nullptr) return;
    // Fade scales up to this volume, so it is read before Start plays anything.
    _originalVolume = _audioSource->Volume();
    if (_playOnStart) {
        PlayMusic(RandomFirstMusic(), false, true);
    } else {
        _audioSource->SetClip(RandomFirstMusic());
        _audioSource->SetLoop(true);
        _audioSource->SetPitch(1.0f);
    }
}

void MusicPlayer::PlayMusic(const engine::AudioClip* music, bool fadeIn, bool loop) {
    if (_audioSource == nullptr) return;
    _audioSource->Stop();
    _audioSource->SetLoop(loop);
    _audioSource->SetClip(music);
    _audioSource->SetPitch(1.0f);
    _playDueAt = engine::Time::RealTimeAsDouble() + _startDelay;
    if (fadeIn) {
        // Starting below zero adds silence to the fade: from -1, a step of 0.1 gives -0.8, and the
        // volume is held at 0 until the level turns positive.
        _fadeLevel = -_startDelay;
        _audioSource->SetVolume(0.0f);
        // Two fades running at once would both advance _fadeLevel and write the volume.
        StopRoutine(_fade);
        _fade = StartRoutine(Fade());
    }
}

void MusicPlayer::Update() {
    if (_playDueAt >= 0.0 && engine::Time::RealTimeAsDouble() >= _playDueAt) {
        // A negative due time means nothing is pending, so the source is started once per request.
        _playDueAt = -1.0;
        if (_audioSource != nullptr) _audioSource->Play();
    }
}

engine::Routine MusicPlayer::Fade() {
    while (_fadeLevel < 1.0f && _fadeRate > 0.0f) {
        _fadeLevel = engine::Mathf::Lerp(_fadeLevel, 1.0f, engine::Time::DeltaTime() * _fadeRate);
        // Each step closes only a share of the remaining gap, so without this snap the level would
        // creep towards 1 and the loop would run on.
        if (_fadeLevel >= FADE_DONE) _fadeLevel = 1.0f;
        if (_audioSource != nullptr) _audioSource->SetVolume(std::max(0.0f, _fadeLevel * _originalVolume));
        co_await engine::WaitForNextFrame{};
    }
}

void MusicPlayer::PlayCurrentMusic() {
    if (_audioSource != nullptr) _audioSource->Play();
}

void MusicPlayer::StopMusic() {
    // Without this, a stop during the start delay would be undone when Update reached the due
    // time.
    _playDueAt = -1.0;
    if (_audioSource != nullptr) _audioSource->Stop();
}

void MusicPlayer::SetVolume(float volume) {
    if (_audioSource != nullptr) _audioSource->SetVolume(volume);
}

float MusicPlayer::GetVolume() const { return _audioSource != nullptr ? _audioSource->Volume() : 0.0f; }

} // namespace Velto::Audio
