#pragma once
// One sound type's voice and clips. The plain plays use the source's current clip (the first of
// clips when none was set), so a pitch set by a levelled play stays for later plain plays.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "util/ShuffleQueue.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class AudioSourceControl : public engine::Component {
public:
    static constexpr float BASE_PITCH = 1.06f; ///< pitch factor per pitch level
    static constexpr float MIN_PITCH = 0.8f;   ///< range of a random pitch
    static constexpr float MAX_PITCH = 1.2f;

    /// The clips of this type (set when the scene is built); they outlive the scene.
    std::vector<const engine::AudioClip*> clips;

    void PlayClip();
    /// Sets the pitch to BASE_PITCH ^ pitchLevel (level 0 is pitch 1) and plays.
    void PlayClip(int pitchLevel);
    /// Pitch uniform in [MIN_PITCH, MAX_PITCH] from the game-wide generator (one draw).
    void SetRandomPitch();
    /// Plays the next clip of a shuffled cycle over clips: every clip once before any repeats.
    void PlayRandomClip();

    static float PitchOfLevel(int pitchLevel);
    engine::AudioSource* Source() const { return _audioSource; }

protected:
    void Awake() override;

private:
    engine::AudioSource* _audioSource = nullptr;
    std::unique_ptr<ShuffleQueue<const engine::AudioClip*>> _shuffleClips;
};
