#pragma once
// Vibration by haptic level. The component's enabled flag is the player's vibration setting, and
// callers check it before asking for an impact. Tiny is one short pulse; Light, Medium and Heavy
// are the impact patterns built when the manager is first active.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/HapticLevel.h"

class HapticManager : public engine::Component, public engine::Published<HapticManager> {
public:
    /// Whether the device can vibrate at all (on the desktop: a controller with rumble).
    static bool IsHapticSupported();

    /// PlayAndroidImpact if this component is enabled.
    void PlayHapticFeedback(HapticLevel level);
    /// Plays the level's vibration, enabled or not (callers check Enabled() themselves).
    void PlayAndroidImpact(HapticLevel level);

    int ImpactCount() const { return _impactCount; }
    /// The level of the last impact asked for; meaningful once ImpactCount() > 0.
    HapticLevel LastImpactLevel() const { return _lastImpactLevel; }

protected:
    void Awake() override;

private:
    /// For Light, Medium and Heavy in that order: milliseconds of each step and its amplitude
    /// (0..255, 0 is a pause).
    std::vector<std::vector<std::int64_t>> _hapticPatterns;
    std::vector<std::vector<int>> _hapticAmplitudes;
    int _impactCount = 0;
    HapticLevel _lastImpactLevel = HapticLevel::Tiny;
};
