#pragma once
// The game's sounds by name: callers ask for a sound type or an attack sound type, at a pitch
// level, a random pitch or as a random pick among the type's clips. Each type plays on its own
// AudioSourceControl (wired in when the scene is built); the hub also keeps, per type, how often
// it was asked for and the pitch asked for, so a scene without sources can still be checked.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/AttackSoundEffectType.h"
#include "game/SoundEffectType.h"

class AudioSourceControl;

class AudioHub : public engine::Component, public engine::Published<AudioHub> {
public:
    static constexpr float BASE_PITCH = 1.06f; ///< pitch factor per pitch level
    static constexpr float MIN_PITCH = 0.8f;   ///< range of a random pitch
    static constexpr float MAX_PITCH = 1.2f;

    /// What was asked of one sound type. The pitch stays set for later plays without a level.
    struct Requests {
        int count = 0;
        float pitch = 1.0f;
        /// The global pause was on when it was last asked for: that sound waits, unheard, until
        /// the pause is lifted.
        bool underPause = false;
    };

    static constexpr int SOUND_TYPE_COUNT = static_cast<int>(SoundEffectType::PlayerDown) + 1;
    static constexpr int ATTACK_SOUND_TYPE_COUNT = static_cast<int>(AttackSoundEffectType::Thunder) + 1;

    /// The voice of each type, by SoundEffectType and AttackSoundEffectType; null plays nothing.
    /// Non-owning: the controls live on the scene's objects.
    std::array<AudioSourceControl*, SOUND_TYPE_COUNT> controls{};
    std::array<AudioSourceControl*, ATTACK_SOUND_TYPE_COUNT> attackControls{};

    void PlaySound(SoundEffectType type);
    /// Plays at pitch BASE_PITCH ^ pitchLevel (level 0 is pitch 1, negative levels are lower).
    void PlaySound(SoundEffectType type, int pitchLevel);
    /// Plays at a pitch drawn from the game-wide generator in [MIN_PITCH, MAX_PITCH] (one draw).
    void PlaySoundWithRandomPitch(SoundEffectType type);
    /// Plays the next clip of the type's shuffled clips at the pitch left on its source.
    void PlayRandomSound(SoundEffectType type);
    void PlayAttackSound(AttackSoundEffectType type, int pitchLevel);
    void PlayAttackSoundWithRandomPitch(AttackSoundEffectType type);

    const Requests& SoundRequests(SoundEffectType type) const;
    const Requests& AttackSoundRequests(AttackSoundEffectType type) const;

private:

    /// The entry of a type, or null (and an error logged) for a value outside the enumeration.
    Requests* Find(SoundEffectType type);
    Requests* Find(AttackSoundEffectType type);
    AudioSourceControl* ControlOf(SoundEffectType type) const;
    AudioSourceControl* ControlOf(AttackSoundEffectType type) const;
    /// A random pitch on the type's control and its clip played, or the same draw without one.
    template <typename Type> void PlayWithRandomPitch(Type type);

    std::array<Requests, SOUND_TYPE_COUNT> _sounds{};
    std::array<Requests, ATTACK_SOUND_TYPE_COUNT> _attackSounds{};
};
