/*
 * Drives the rumble of one game controller through SDL. Controller() does the searching: it keeps
 * a found controller open in _controller and lets go of one that has been unplugged. Vibrate uses
 * only what is held, so a search must have succeeded before a pulse can be felt.
 */
#include "engine/haptics/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

ControllerRumble::ControllerRumble() {
    _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystem) Log::Warning("Game controllers are not available (", SDL_GetError(), "); no vibration");
}

ControllerRumble::~ControllerRumble() {
    // The controller is closed while its subsystem is still running.
    if (_controller != nullptr) SDL_GameControllerClose(_controller);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* ControllerRumble::Controller() const {
    if (!_subsystem) return nullptr;
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_TRUE) return _controller;
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        // Cleared at once, because the search below may find nothing and Vibrate and the
        // destructor would then use a closed controller.
        _controller = nullptr;
    }
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* found = SDL_GameControllerOpen(i);
        if (found == nullptr) continue;
        if (SDL_GameControllerHasRumble(found) == SDL_TRUE) {
            _controller = found;
            return _controller;
        }
        // A controller without rumble is not kept open while the search goes on.
        SDL_GameControllerClose(found);
    }
    return nullptr;
}

bool ControllerRumble::IsSupported() const { return Controller() != nullptr; }

void ControllerRumble::Vibrate(std::int64_t milliseconds, int amplitude) {
    // Only the held controller: a pulse never scans for devices in the middle of play.
    if (_controller == nullptr || milliseconds <= 0) return;
    // Both motors at the pulse's strength, 0..255 spread over the motors' 0..65535.
    const auto strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 257);
    // Capped at ten seconds while still 64 bits wide, so a huge value cannot wrap when narrowed.
    const auto duration = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, 10000));
    SDL_GameControllerRumble(_controller, strength, strength, duration);
}

} // namespace engine
