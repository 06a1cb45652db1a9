// The controller's stick and the steering keys as the finger, read the way the game reads the
// finger: button 0 and the pointer of the input system, frame by frame.
#include "engine/input/VirtualFinger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// Drives a scripted mouse and the finger under test through a real runtime and reads the result
// back from Input alone. Each test sets sticks, keys or the mouse, steps frames, and compares the
// text Frame builds for them. A change made between two calls of Frame shows up in the second, so
// the order of setters and frames is part of what is tested.
class VirtualFingerTest : public ::testing::Test {
protected:
    // The body runs after the members below are built. Screen and Input are static and shared by
    // the tests, so both are reset here to keep one test's pointer from reaching the next.
    VirtualFingerTest() {
        Screen::Reset();
        Input::Reset();
    }

    static Vector2 Anchor() {
        return {static_cast<float>(Screen::Width()) * VirtualFinger::ANCHOR_X,
                static_cast<float>(Screen::Height()) * VirtualFinger::ANCHOR_Y};
    }

    /// One frame: button 0 as "D" (down), "H" (held), "U" (up), "." for nothing, and while it
    /// shows anything the pointer's offset from the finger's anchor in drag units (12 across).
    std::string Frame() {
        // Every call moves the game on by a sixtieth of a second, so calling this just to look at
        // the state also uses up a frame.
        runtime.Frame(1.0 / 60.0);
        std::string state;
        if (Input::GetPointerDown(0)) state += "D";
        if (Input::GetPointer(0)) state += "H";
        if (Input::GetPointerUp(0)) state += "U";
        if (state.empty()) return ".";
        // Both axes are measured in twelfths of the width, so a diagonal drag of full strength
        // reads 0.71,0.71 whatever the screen's shape.
        const float unit = static_cast<float>(Screen::Width()) / 12.0f;
        const Vector3 p = Input::PointerPosition();
        auto shown = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; }; // no "-0.00"
        char offset[40];
        std::snprintf(offset, sizeof offset, " %.2f,%.2f", shown((p.x - Anchor().x) / unit), shown((p.y - Anchor().y) / unit));
        return state + offset;
    }
    std::string Frames(int count) {
        std::string all;
        for (int i = 0; i < count; ++i) all += (i ? " | " : "") + Frame();
        return all;
    }
    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        // Only the key state changes here; nothing reacts before the next frame.
        for (KeyCode key : keys) pad.SetKey(key, down);
    }

    // Declaration order matters: the finger wraps the mouse and the input system takes the runtime
    // and the finger, so each must be built after what it points to and destroyed before it.
    Runtime runtime;
    ScriptedInputSource mouse;
    VirtualFinger pad{&mouse};
    InputSystem input{runtime, &pad};
};

// The expected strengths put the dead zone's edge at 0.25 and stretch the rest to the full range:
// a push of 0.625 gives (0.625 - 0.25) / 0.75 = 0.50. The corner (1, 1) is 1.41 long and is held
// to 1, which leaves 0.71 on each axis.
TEST_F(VirtualFingerTest, TheStickOutOfItsDeadZoneDragsFromTheAnchorByItsStrength) {
    const struct {
        const char* name;
        Vector2 stick;
        const char* frames;
    } cases[] = {
        {"resting inside the dead zone", {0.2f, -0.1f}, ". | ."},
        {"a full push right is a full-speed drag", {1.0f, 0.0f}, "DH 0.00,0.00 | H 1.00,0.00"},
        {"half way from the dead zone up", {0.0f, 0.625f}, "DH 0.00,0.00 | H 0.00,0.50"},
        {"a square stick's corner is no stronger than a full push", {1.0f, 1.0f}, "DH 0.00,0.00 | H 0.71,0.71"},
        {"down and left", {-0.6f, -0.8f}, "DH 0.00,0.00 | H -0.60,-0.80"},
    };
    // The finger goes down on the anchor in the first frame and moves only in the second, so the
    // game sees a press before it sees a drag.
    for (const auto& c : cases) {
        pad.SetStick(c.stick);
        EXPECT_EQ(Frames(2), c.frames) << c.name;
        // The text after the last bar is the second frame's state; a third frame with the same
        // stick must repeat it.
        EXPECT_EQ(Frame(), std::string(c.frames).substr(std::string(c.frames).rfind('|') + 2))
            << c.name << ": held still, the finger stays where it is";
        pad.CentreStick();
        // One frame lifts the finger and one passes with nothing, so the next case starts from
        // rest.
        Frames(2);
    }
}

TEST_F(VirtualFingerTest, SteeringKeysDragAtFullStrengthAndLettingGoStrikesTheirWay) {
    const struct {
        const char* name;
        std::initializer_list<KeyCode> keys;
        const char* drag;
    } cases[] = {
        {"up arrow", {KeyCode::UpArrow}, "0.00,1.00"},
        {"W and D: a diagonal as strong as a line", {KeyCode::W, KeyCode::D}, "0.71,0.71"},
        {"the arrow and the letter of one way", {KeyCode::A, KeyCode::LeftArrow}, "-1.00,0.00"},
        {"three keys, two of them down", {KeyCode::S, KeyCode::DownArrow, KeyCode::RightArrow}, "0.71,-0.71"},
        {"opposite keys cancel: down in place", {KeyCode::LeftArrow, KeyCode::RightArrow}, "0.00,0.00"},
        {"space alone: down in place", {KeyCode::Space}, "0.00,0.00"},
    };
    // Keys that cancel out still put the finger down, as does space; the drag is then zero long,
    // and the lift comes at the anchor.
    for (const auto& c : cases) {
        Keys(c.keys, true);
        EXPECT_EQ(Frames(2), std::string("DH 0.00,0.00 | H ") + c.drag) << c.name;
        Keys(c.keys, false);
        EXPECT_EQ(Frames(2), std::string("U ") + c.drag + " | .") << c.name;
    }
    // The keys of a diagonal let go a frame apart strike along it; let go slowly, along the last.
    Keys({KeyCode::W, KeyCode::D}, true);
    Frames(2);
    // With D gone the held finger swings from the diagonal to straight up at once. The diagonal is
    // only remembered for the lift, which is why the next frame's U is back at 0.71,0.71.
    pad.SetKey(KeyCode::D, false);
    EXPECT_EQ(Frame(), "H 0.00,1.00");
    pad.SetKey(KeyCode::W, false);
    EXPECT_EQ(Frame(), "U 0.71,0.71");
    Keys({KeyCode::W, KeyCode::D}, true);
    Frames(2);
    pad.SetKey(KeyCode::D, false);
    // One frame more than KEY_LIFT_FRAMES passes with W alone, so the diagonal is forgotten and
    // the lift goes straight up.
    Frames(1 + VirtualFinger::KEY_LIFT_FRAMES);
    pad.SetKey(KeyCode::W, false);
    EXPECT_EQ(Frame(), "U 0.00,1.00");
    // Keys the finger does not use are only keys.
    Keys({KeyCode::Q, KeyCode::Escape}, true);
    EXPECT_EQ(Frames(2), ". | .");
}

TEST_F(VirtualFingerTest, TheStickBackInTheCentreLiftsTheFingerWhereItLastSteered) {
    pad.SetStick({1.0f, 0.0f});
    EXPECT_EQ(Frames(2), "DH 0.00,0.00 | H 1.00,0.00");
    pad.SetStick({0.5f, 0.0f}); // on its way back
    // The finger follows the stick inwards: (0.5 - 0.25) / 0.75 = 0.33.
    EXPECT_EQ(Frame(), "H 0.33,0.00");
    // Inside the dead zone the finger lifts at its last steered place, 0.33, and does not slide to
    // the anchor first; that would turn the strike into one with no direction.
    pad.SetStick({0.1f, 0.02f});
    EXPECT_EQ(Frames(2), "U 0.33,0.00 | .");

    // A flick that is back before the finger has moved still strikes its way.
    pad.SetStick({0.0f, 1.0f});
    // Only the press has been shown so far, with the finger still on the anchor, yet the lift
    // below must carry the full push.
    EXPECT_EQ(Frame(), "DH 0.00,0.00");
    pad.CentreStick();
    EXPECT_EQ(Frames(2), "U 0.00,1.00 | .");
}

TEST_F(VirtualFingerTest, LettingSpaceGoStrikesAndASteeringKeyStillHeldStartsTheNextDrag) {
    Keys({KeyCode::Space, KeyCode::RightArrow}, true);
    EXPECT_EQ(Frames(2), "DH 0.00,0.00 | H 1.00,0.00");
    // Letting space go lifts the finger though the arrow is still down; the arrow then needs a new
    // press on the anchor before it can drag again.
    pad.SetKey(KeyCode::Space, false);
    EXPECT_EQ(Frames(3), "U 1.00,0.00 | DH 0.00,0.00 | H 1.00,0.00");
    // The stick outranks the keys while it is out.
    pad.SetStick({0.0f, -1.0f});
    // The finger stays down while control passes from key to stick and back, so there is neither a
    // U nor a D in these frames.
    EXPECT_EQ(Frame(), "H 0.00,-1.00");
    pad.CentreStick();
    EXPECT_EQ(Frame(), "H 1.00,0.00") << "the key still held steers again";
    pad.SetKey(KeyCode::RightArrow, false);
    EXPECT_EQ(Frames(2), "U 1.00,0.00 | .");
}

TEST_F(VirtualFingerTest, OneFingerAtATimeTheMouseOrThePad) {
    const Vector2 click(10.0f, 20.0f);
    mouse.Press(click);
    // The mouse is already pressed when the stick goes out, so the stick has to wait until the
    // mouse is released.
    pad.SetStick({1.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(Input::GetPointer(0));
    EXPECT_EQ(Input::PointerPosition(), Vector3(click.x, click.y, 0.0f)) << "the mouse's drag is left alone";
    mouse.Release(click);
    // The runtime is stepped directly because the mouse's place is checked in screen pixels, not
    // as an offset from the anchor.
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_EQ(Input::PointerPosition(), Vector3(click.x, click.y, 0.0f)) << "the mouse lets go where it is";
    EXPECT_EQ(Frames(2), "DH 0.00,0.00 | H 1.00,0.00") << "then the stick's finger goes down";
    mouse.MoveTo(click);
    // A whole tap during the stick's drag must leave no trace: no second press, no lift and no
    // jump to the click.
    mouse.Tap(click);
    EXPECT_EQ(Frames(3), "H 1.00,0.00 | H 1.00,0.00 | H 1.00,0.00") << "the mouse cannot pull the stick's drag";
    pad.CentreStick();
    EXPECT_EQ(Frames(2), "U 1.00,0.00 | .");
}

TEST_F(VirtualFingerTest, ConfirmTapsThePanelsConfirmPointLeavingADragFirst) {
    const Vector2 button(100.0f, 700.0f);
    std::optional<Vector2> confirmAt = button;
    // The finder captures the optional by reference, so resetting it further down takes the
    // confirm point away without setting a new finder.
    pad.confirmPointFinder = [&confirmAt] { return confirmAt; };
    // Each call steps one frame, so it must be called exactly once for the frame in which the
    // press is expected.
    auto downAtButton = [&] {
        runtime.Frame(1.0 / 60.0);
        return Input::GetPointerDown(0) && Input::PointerPosition() == Vector3(button.x, button.y, 0.0f);
    };

    pad.PressConfirm();
    EXPECT_TRUE(downAtButton());
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_EQ(Input::PointerPosition(), Vector3(button.x, button.y, 0.0f));
    EXPECT_EQ(Frame(), ".");

    pad.SetStick({1.0f, 0.0f});
    Frames(2);
    // Return stays down for the rest of the test but confirms once: lift the drag, press the
    // button, release it, then drag again from the anchor.
    pad.SetKey(KeyCode::Return, true); // the keyboard's confirm
    EXPECT_EQ(Frame(), "U 1.00,0.00") << "the drag is let go first";
    EXPECT_TRUE(downAtButton());
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_EQ(Frames(2), "DH 0.00,0.00 | H 1.00,0.00") << "the stick still out drags again";

    confirmAt.reset();
    pad.PressConfirm();
    EXPECT_EQ(Frames(2), "H 1.00,0.00 | H 1.00,0.00") << "nothing to confirm: the drag goes on";
    pad.CentreStick();
    // These two frames lift the drag, so the last confirm is tried with no finger down and must
    // not press anything.
    Frames(2);
    pad.PressConfirm();
    EXPECT_EQ(Frames(2), ". | .");
}

TEST_F(VirtualFingerTest, ADragWaitsWhileAWidgetLiesUnderWhereItWouldGoDown) {
    bool widget = true;
    // The predicate says yes for the anchor alone, the point where a drag would go down, and reads
    // the flag anew at each call.
    pad.pressesWidget = [&widget](Vector2 at) { return widget && at == Anchor(); };
    pad.SetStick({1.0f, 0.0f});
    EXPECT_EQ(Frames(2), ". | .") << "steering never presses a panel's button";
    widget = false;
    EXPECT_EQ(Frames(2), "DH 0.00,0.00 | H 1.00,0.00");
    // The widget test holds back only the press; a finger that is already down is not lifted by a
    // widget appearing under it.
    widget = true;
    EXPECT_EQ(Frame(), "H 1.00,0.00") << "a drag already down goes on";
}

TEST_F(VirtualFingerTest, WithoutSteeringKeysTheKeysAreOnlyKeys) {
    pad.keysSteer = false;
    // A confirm point is on offer here, so the silence below shows that Return itself is ignored
    // and not that it had nothing to press.
    pad.confirmPointFinder = [] { return std::optional<Vector2>(Vector2(1.0f, 1.0f)); };
    Keys({KeyCode::Space, KeyCode::UpArrow, KeyCode::Return}, true);
    EXPECT_EQ(Frames(2), ". | .");
    pad.SetStick({-1.0f, 0.0f});
    EXPECT_EQ(Frames(2), "DH 0.00,0.00 | H -1.00,0.00") << "the stick still plays";
}

} // namespace
