#include "presentation/HapticManager.h"

void HapticManager::PlayHapticFeedback(HapticLevel level) {
    if (Enabled()) PlayAndroidImpact(level);
}

void HapticManager::PlayAndroidImpact(HapticLevel level) {
    _lastImpactLevel = level;
    _impactCount++;
}
