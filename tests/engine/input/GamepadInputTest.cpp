// The controllers' SDL events, through SDL's own event queue (no display, no controller here:
// the events are pushed as the controller would send them), into the virtual finger and the
// input system as the game reads them.
#include "engine/input/GamepadInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualFinger.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

constexpr int PAD = 41;   ///< a controller's instance id
constexpr int OTHER = 42; ///< a second one

class GamepadInputTest : public ::testing::Test {
protected:
    GamepadInputTest() {
        Screen::Reset();
        Input::Reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void Axis(int which, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = which;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Button(int which, SDL_GameControllerButton button) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.which = which;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Device(Uint32 type, int which) {
        SDL_Event event{};
        event.type = type;
        event.cdevice.which = which;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    /// The window's pump, then one frame of the game.
    void Frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handled += controllers.Handle(event) ? 1 : 0;
        runtime.Frame(1.0 / 60.0);
    }
    /// The pointer's offset from where the finger goes down, pixels.
    static Vector2 Offset() {
        const Vector3 p = Input::PointerPosition();
        return {p.x - static_cast<float>(Screen::Width()) * VirtualFinger::ANCHOR_X,
                p.y - static_cast<float>(Screen::Height()) * VirtualFinger::ANCHOR_Y};
    }
    static float FullDrag() { return static_cast<float>(Screen::Width()) / 12.0f; }

    Runtime runtime;
    VirtualFinger finger;
    InputSystem input{runtime, &finger};
    GamepadInput controllers{finger};
    int handled = 0;
};

TEST_F(GamepadInputTest, TheLeftStickSteersWithScreenUpForTheStickPushedAway) {
    Axis(PAD, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Axis(PAD, SDL_CONTROLLER_AXIS_LEFTY, -32768); // SDL's y grows towards the player
    Axis(PAD, SDL_CONTROLLER_AXIS_RIGHTX, 32767); // the right stick does not steer
    Frame();
    EXPECT_EQ(handled, 3);
    EXPECT_TRUE(Input::GetPointerDown(0));
    Frame();
    EXPECT_NEAR(Offset().x, FullDrag() * 0.7071f, 0.01f);
    EXPECT_NEAR(Offset().y, FullDrag() * 0.7071f, 0.01f);

    Axis(PAD, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Axis(PAD, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frame();
    EXPECT_TRUE(Input::GetPointerUp(0)) << "back in the centre: the strike";
}

TEST_F(GamepadInputTest, AControllerPulledOutMidDragLetsTheFingerGo) {
    Axis(PAD, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    Frame();
    Frame();
    ASSERT_TRUE(Input::GetPointer(0));
    // A resting second controller's jitter does not take the stick over.
    Axis(OTHER, SDL_CONTROLLER_AXIS_LEFTY, 900);
    Device(SDL_CONTROLLERDEVICEREMOVED, OTHER);
    Frame();
    EXPECT_TRUE(Input::GetPointer(0));
    EXPECT_NEAR(Offset().x, -FullDrag(), 0.01f);
    EXPECT_NEAR(Offset().y, 0.0f, 0.01f);

    Device(SDL_CONTROLLERDEVICEREMOVED, PAD);
    Frame();
    EXPECT_TRUE(Input::GetPointerUp(0));
    Frame();
    EXPECT_FALSE(Input::GetPointer(0)) << "no drag stays stuck";
    EXPECT_FALSE(finger.WantsFinger());

    // Another controller steers from then on.
    Axis(OTHER, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    EXPECT_TRUE(Input::GetPointerDown(0));
}

TEST_F(GamepadInputTest, TheSouthButtonConfirmsAndAPlugThatCannotOpenIsLeftOut) {
    const Vector2 button(300.0f, 500.0f);
    finger.confirmPointFinder = [button] { return std::optional<Vector2>(button); };
    Button(PAD, SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_FALSE(Input::GetPointer(0)) << "only A confirms";
    Button(PAD, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_EQ(Input::PointerPosition(), Vector3(button.x, button.y, 0.0f));
    Frame();
    EXPECT_TRUE(Input::GetPointerUp(0));

    // There is no controller behind this device index: nothing opens and nothing breaks.
    bool added = false;
    controllers.onControllerAdded = [&added] { added = true; };
    Device(SDL_CONTROLLERDEVICEADDED, 7);
    Frame();
    EXPECT_EQ(controllers.OpenCount(), 0);
    EXPECT_FALSE(added);

    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    EXPECT_FALSE(controllers.Handle(other)) << "not a controller's: left to the window";
}

} // namespace
