#pragma once
// Every sound of the game, synthesised once per run: a clip list per sound type and attack sound
// type (three jingles for a completed level, for the random pick), the button click and the music
// loop. Attach() gives a scene's sound hub one voice per type with these clips. The samples are
// made on a worker thread while the game starts (music first); a clip played or read before its
// samples are made waits for them.
#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/AttackSoundEffectType.h"
#include "game/SoundEffectType.h"
#include "presentation/AudioHub.h"

class SoundClips {
public:
    /// The volumes the scene's sources play these at. Effects stand a little under full volume so
    /// the music has room beside them when several blows land together; the music plays at full
    /// volume and its own level is set in its clip, so that its bed sits some 6 to 8 dB under
    /// the effects as they come in play: clearly heard on small speakers, never in their way.
    static constexpr float EFFECTS_VOLUME = 0.7f;
    static constexpr float MUSIC_VOLUME = 1.0f;

    /// The clips, made on the first call (their samples follow on the worker); they live until
    /// the program ends. Synthesis draws its noise from a sequence of its own under a fixed seed,
    /// the one the game-wide generator would give, which it leaves untouched.
    static const SoundClips& Shared();
    ~SoundClips();

    const std::vector<const engine::AudioClip*>& Sound(SoundEffectType type) const;
    const std::vector<const engine::AudioClip*>& AttackSound(AttackSoundEffectType type) const;
    const engine::AudioClip& ButtonClick() const { return *_buttonClick; }
    const engine::AudioClip& Music() const { return *_music; }

    /// Adds under hub's object one child per type with an AudioSource and an AudioSourceControl
    /// holding the type's clips, and wires them into hub.controls and hub.attackControls.
    void Attach(AudioHub& hub) const;

private:
    SoundClips();
    const engine::AudioClip* Keep(std::unique_ptr<engine::AudioClip> clip);

    std::vector<std::unique_ptr<engine::AudioClip>> _owned;
    std::array<std::vector<const engine::AudioClip*>, AudioHub::SOUND_TYPE_COUNT> _sounds;
    std::array<std::vector<const engine::AudioClip*>, AudioHub::ATTACK_SOUND_TYPE_COUNT> _attackSounds;
    const engine::AudioClip* _buttonClick = nullptr;
    const engine::AudioClip* _music = nullptr;
    std::thread _worker; ///< makes the samples; joined on destruction
};
