#pragma once
// Vibration of the device the player holds. The game asks for one-shot pulses and timed
// patterns; a backend turns them into whatever the hardware does (a controller's rumble on the
// desktop). With no backend installed nothing vibrates and haptics are not supported. Main
// thread only.
#include <cstdint>
#include <span>

namespace engine {

class HapticBackend {
public:
    virtual ~HapticBackend() = default;
    virtual bool IsSupported() const = 0;
    /// One pulse: milliseconds > 0, amplitude 1..255.
    virtual void Vibrate(std::int64_t milliseconds, int amplitude) = 0;
};

class Haptics {
public:
    /// The backend in use, not owned; it must live until it is replaced (null: none).
    static void SetBackend(HapticBackend* backend) { s_backend = backend; }
    static HapticBackend* Backend() { return s_backend; }

    static bool IsSupported() { return s_backend != nullptr && s_backend->IsSupported(); }
    /// One pulse (amplitude clamped to 0..255; a zero amplitude or length is a pause).
    static void Vibrate(std::int64_t milliseconds, int amplitude);
    /// A pattern played once: timings[i] milliseconds at amplitudes[i]; zero-amplitude steps
    /// are pauses. The two lists must be equally long, otherwise nothing plays and an error is
    /// logged. A backend plays one pulse at a time, so a pattern's pauses shift its pulses: this
    /// hands over the pattern's strongest pulse (what a short impact pattern amounts to).
    static void VibratePattern(std::span<const std::int64_t> timings, std::span<const int> amplitudes);

private:
    static inline HapticBackend* s_backend = nullptr;
};

} // namespace engine
