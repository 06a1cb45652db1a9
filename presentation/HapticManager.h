#pragma once
// Vibration by haptic level. The component's enabled flag is the player's vibration setting, and
// callers check it before asking for an impact. This first version keeps what was asked for; the
// desktop vibration service arrives with the sound and haptics work, behind these same calls.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/HapticLevel.h"

class HapticManager : public engine::Component, public engine::Published<HapticManager> {
public:
    /// PlayAndroidImpact if this component is enabled.
    void PlayHapticFeedback(HapticLevel level);
    /// Plays the level's vibration, enabled or not (callers check Enabled() themselves).
    void PlayAndroidImpact(HapticLevel level);

    int ImpactCount() const { return _impactCount; }
    /// The level of the last impact asked for; meaningful once ImpactCount() > 0.
    HapticLevel LastImpactLevel() const { return _lastImpactLevel; }

private:
    int _impactCount = 0;
    HapticLevel _lastImpactLevel = HapticLevel::Tiny;
};
