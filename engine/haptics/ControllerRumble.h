#pragma once
// Vibration on the desktop: the rumble of a connected game controller that has one. With no
// such controller haptics are not supported and pulses go nowhere. The windowed run installs it
// with Haptics::SetBackend.
#include "engine/haptics/Haptics.h"

struct _SDL_GameController;

namespace engine {

class ControllerRumble : public HapticBackend {
public:
    ControllerRumble();
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    /// Looks for a controller with rumble when none is held (one may have been plugged in since).
    bool IsSupported() const override;
    /// A controller was plugged in: take it when none with rumble is held (pulses never look).
    void ControllerPlugged() { Controller(); }
    void Vibrate(std::int64_t milliseconds, int amplitude) override;

private:
    /// The held controller, or a newly found one; null when there is none with rumble.
    _SDL_GameController* Controller() const;

    bool _subsystem = false;
    mutable _SDL_GameController* _controller = nullptr;
};

} // namespace engine
