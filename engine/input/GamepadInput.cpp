/*
 * Turns SDL controller events into stick positions and confirm presses on one shared virtual
 * finger. Handle routes them: device events keep the open list in step with what is plugged in,
 * left-stick motion goes to Steer, and the A button goes straight to the finger. Steer and Close
 * share the id of the steering controller, which decides whose axes count.
 */
#include "engine/input/GamepadInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/VirtualFinger.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

/// Controllers a player is likely to plug in at once; more only grow the list.
constexpr std::size_t USUAL_CONTROLLERS = 4;

// SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and is
// raised to -1.
float AxisValue(Sint16 value) { return std::max(static_cast<float>(value) / 32767.0f, -1.0f); }

int InstanceOf(SDL_GameController* controller) {
    return static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
}

} // namespace

GamepadInput::GamepadInput(VirtualFinger& finger) : _finger(finger) {
    _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystem) Log::Warning("Game controllers are not available (", SDL_GetError(), "); play with the mouse or keys");
    _open.reserve(USUAL_CONTROLLERS);
}

GamepadInput::~GamepadInput() {
    // Controllers are closed while their subsystem is still up; the quit below pairs only with a
    // start that succeeded.
    for (SDL_GameController* controller : _open) SDL_GameControllerClose(controller);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL's added event carries a device index, but removal and motion events carry an instance id, so
// Close and Steer work by id.
void GamepadInput::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("The game controller just plugged in cannot be opened (", SDL_GetError(), ")");
        return;
    }
    // Opening one already open hands back the same controller with one more reference.
    if (std::find(_open.begin(), _open.end(), controller) != _open.end()) {
        SDL_GameControllerClose(controller);
        return;
    }
    _open.push_back(controller);
    if (onControllerAdded) onControllerAdded();
}

void GamepadInput::Close(int instanceId) {
    auto it = std::find_if(_open.begin(), _open.end(),
                           [instanceId](SDL_GameController* controller) { return InstanceOf(controller) == instanceId; });
    if (it != _open.end()) {
        SDL_GameControllerClose(*it);
        _open.erase(it);
    }
    // Unplugging a controller that isn't steering must leave the current drag alone.
    if (instanceId != _steering) return;
    _steering = -1;
    _x = _y = 0.0f;
    _finger.CentreStick();
}

void GamepadInput::Steer(int instanceId, int axis, float value) {
    if (instanceId != _steering) {
        // A resting controller's jitter must not break the drag another one holds.
        if (_steering >= 0 && Vector2(_x, _y).Magnitude() > VirtualFinger::DEAD_ZONE) return;
        _steering = instanceId;
        // The new controller starts centred, so the previous one's leftover axis doesn't mix with
        // its first event.
        _x = _y = 0.0f;
    }
    // An event brings one axis only; the other keeps its last value, and the finger gets both.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) _x = value;
    else _y = -value;
    _finger.SetStick({_x, _y});
}

bool GamepadInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            Steer(event.caxis.which, event.caxis.axis, AxisValue(event.caxis.value));
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) _finger.PressConfirm();
        return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
    }
}

} // namespace engine
