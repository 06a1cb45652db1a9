/*
 * Reduces each request to at most one backend pulse: a pattern is boiled down to a single step,
 * which then goes through the same clamping and checks as a lone pulse.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void Haptics::Vibrate(std::int64_t milliseconds, int amplitude) {
    amplitude = std::clamp(amplitude, 0, 255);
    if (s_backend == nullptr || milliseconds <= 0 || amplitude == 0) return;
    s_backend->Vibrate(milliseconds, amplitude);
}

void Haptics::VibratePattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes) {
    if (timings.size() != amplitudes.size()) {
        Log::Error("Vibration pattern of ", timings.size(), " timings has ", amplitudes.size(), " amplitudes");
        return;
    }
    // The list's size stands for nothing found yet. The strict comparison keeps the earliest of
    // equals: 10 and 20 ms, both at 80, play the 10.
    std::size_t strongest = timings.size();
    for (std::size_t i = 0; i < timings.size(); ++i)
        if (timings[i] > 0 && amplitudes[i] > 0 && (strongest == timings.size() || amplitudes[i] > amplitudes[strongest]))
            strongest = i;
    if (strongest < timings.size()) Vibrate(timings[strongest], amplitudes[strongest]);
}

} // namespace engine
