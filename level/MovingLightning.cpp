/*
 * Compares game time with the next strike time in each update, and enabling resets that time so a
 * strike is due at once.
 */
#include "level/MovingLightning.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "presentation/FXManager.h"

void MovingLightning::OnEnable() { _nextLightingTime = 0.0f; }

void MovingLightning::Update() {
    const float now = engine::Time::GameTime();
    if (now < _nextLightingTime) return;
    if (FXManager* fx = FXManager::instance) fx->PlayLightningFX(transform->Position());
    // Counted from this frame, so a long frame gives one strike, not several to catch up.
    _nextLightingTime = now + interval;
}
