#pragma once
// The window's game controllers, through SDL's game-controller API: opens each one as it is
// plugged in (those present at start arrive the same way) and closes it when it goes, and plays
// their left stick and south button (A) on a virtual finger. Any controller may steer; another
// one takes the stick over only while the steering one rests in its dead zone. A controller
// pulled out while its stick steers lets the finger go on the next frame, which strikes as a
// lifted finger does: no drag stays stuck. Main thread only.
#include <functional>
#include <vector>

struct _SDL_GameController;
union SDL_Event;

namespace engine {

class VirtualFinger;

class GamepadInput {
public:
    /// Starts SDL's controller subsystem; finger must outlive this.
    explicit GamepadInput(VirtualFinger& finger);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Called after a controller was opened (the rumble looks for it).
    std::function<void()> onControllerAdded;

    /// Takes a controller event (true) or leaves the event alone (false).
    bool Handle(const SDL_Event& event);
    /// Controllers open now.
    int OpenCount() const { return static_cast<int>(_open.size()); }

private:
    void Open(int deviceIndex);
    void Close(int instanceId);
    void Steer(int instanceId, int axis, float value);

    VirtualFinger& _finger;
    bool _subsystem = false;
    std::vector<_SDL_GameController*> _open;
    int _steering = -1;  ///< instance id of the controller whose stick steers, -1: none
    float _x = 0.0f;     ///< its left stick, -1..1, x to the right
    float _y = 0.0f;     ///< and y up (SDL's axis points down)
};

} // namespace engine
