#pragma once
// An older vibration companion the scene still carries; all vibration goes through
// HapticManager, so asking this one for feedback does nothing, by design.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/VibrateLevel.h"

class VibrationManager : public engine::Component, public engine::Published<VibrationManager> {
public:
    void PlayHapticFeedback(VibrateLevel) {}
};
