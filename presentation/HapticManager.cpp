/*
 * Turns a haptic level into a device vibration: Tiny is a single fixed pulse, while the other
 * levels index two parallel tables that Awake fills. Only PlayHapticFeedback looks at the enabled
 * flag.
 */
#include "presentation/HapticManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"

namespace {
constexpr std::int64_t TINY_MILLISECONDS = 20;
constexpr int TINY_AMPLITUDE = 40;
} // namespace

bool HapticManager::IsHapticSupported() { return engine::Haptics::IsSupported(); }

void HapticManager::Awake() {
    // The light, medium and heavy impacts: each waits 0 ms, then one pulse.
    _hapticPatterns = {{0, 20}, {0, 40}, {0, 80}};
    _hapticAmplitudes = {{0, 40}, {0, 120}, {0, 255}};
}

void HapticManager::PlayHapticFeedback(HapticLevel level) {
    if (Enabled()) PlayAndroidImpact(level);
}

void HapticManager::PlayAndroidImpact(HapticLevel level) {
    const int index = static_cast<int>(level);
    if (index < 0 || index > static_cast<int>(HapticLevel::Heavy)) {
        engine::Log::Error("Unknown haptic level ", index);
        return;
    }
    // Recorded before the device is driven, so an impact counts even if its patterns are not built
    // yet.
    _lastImpactLevel = level;
    _impactCount++;
    if (level == HapticLevel::Tiny) {
        engine::Haptics::Vibrate(TINY_MILLISECONDS, TINY_AMPLITUDE);
        return;
    }
    // The tables have no entry for Tiny, so level 1 reads entry 0 and level 3 reads entry 2, an 80
    // ms pulse at 255.
    const auto pattern = static_cast<std::size_t>(index - 1);
    if (pattern >= _hapticPatterns.size()) return; // not yet awake: no patterns to play
    engine::Haptics::VibratePattern(_hapticPatterns[pattern], _hapticAmplitudes[pattern]);
}
