/*
 * Drives the input system from a scripted source and reads the result through the static Input
 * calls, as game code does. The script queues changes, a runtime frame lets the system take them
 * up, and only then is the state of that frame read. Frames are written as letters, so a whole
 * press can be compared as one string such as "DH H U". The tests cover changes that come faster
 * than frames, timed changes, per-frame pointer states, and what remains when a nested system
 * ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    /// One frame, then button 0 as "D" (down), "H" (held), "U" (up) letters, "." for nothing.
    std::string Frame(int button = 0) {
        // The frame has to run before the reads, since it moves queued changes into Input. A press
        // sets both down and held in its first frame, giving "DH"; a release frame is no longer
        // held and gives "U".
        runtime.Frame(1.0 / 60.0);
        std::string state;
        if (Input::GetPointerDown(button)) state += "D";
        if (Input::GetPointer(button)) state += "H";
        if (Input::GetPointerUp(button)) state += "U";
        return state.empty() ? "." : state;
    }
    std::string Frames(int count, int button = 0) {
        std::string all;
        for (int i = 0; i < count; ++i) all += (i ? " " : "") + Frame(button);
        return all;
    }
    Runtime runtime;
    ScriptedInputSource script;
    // Declared last because it is built on the runtime and the script; it is therefore also
    // destroyed before them.
    InputSystem input{runtime, &script};
};

TEST_F(InputTest, PressHoldRelease) {
    script.Press({100, 200});
    EXPECT_EQ(Frames(2), "DH H");
    EXPECT_EQ(Input::PointerPosition(), Vector3(100, 200, 0));
    script.MoveTo({150, 260});
    EXPECT_EQ(Frame(), "H");
    EXPECT_EQ(Input::PointerPosition(), Vector3(150, 260, 0));
    script.Release();
    EXPECT_EQ(Frames(2), "U .");
    // A release leaves the pointer where it last was.
    EXPECT_EQ(Input::PointerPosition(), Vector3(150, 260, 0));
}

TEST_F(InputTest, ChangesFasterThanFramesAreShownOneAFrame) {
    struct Case {
        const char* name;
        void (*script)(ScriptedInputSource&);
        const char* frames;
    } cases[] = {
        {"tap inside one frame", [](ScriptedInputSource& s) { s.Tap({10, 10}); }, "DH U ."},
        {"three taps", [](ScriptedInputSource& s) { for (int i = 0; i < 3; ++i) s.Tap({10, 10}); }, "DH U DH U DH U ."},
        {"a second press report is no change", [](ScriptedInputSource& s) { s.Press({1, 1}); s.Press({1, 1}); s.Release(); }, "DH U ."},
        {"a release with nothing held is no change", [](ScriptedInputSource& s) { s.Release(); }, ". ."},
    };
    for (const Case& c : cases) {
        c.script(script);
        const std::string expected = c.frames;
        // The frame count is the number of spaces plus one: "DH U ." has two spaces and runs three
        // frames. The closing "." also shows that no change is left over for the next case, which
        // shares the same script.
        EXPECT_EQ(Frames(static_cast<int>(std::count(expected.begin(), expected.end(), ' ') + 1)), expected) << c.name;
    }
    // Held, then let go and pressed again between two frames: up, then down.
    script.Press({1, 1});
    // This frame shows the press, so the release and the new press below both fall between two
    // frames.
    Frame();
    script.Release();
    script.Press({2, 2});
    EXPECT_EQ(Frames(3), "U DH H");
}

TEST_F(InputTest, OtherButtonsAndKeysFollowTheSameRule) {
    script.Tap({5, 5}, 1);
    script.PressKey(KeyCode::Space);
    script.ReleaseKey(KeyCode::Space);
    script.PressKey(KeyCode::Escape);
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetPointerDown(1));
    EXPECT_FALSE(Input::GetPointer(0));
    // Space, Escape and button 1 all go down in the same frame: the limit of one change a frame
    // holds for each key or button separately. The release of Space therefore waits for the next
    // frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space) && Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyDown());
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetPointerUp(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::Escape));
    // Escape is still held here, so AnyDown reports new presses and not held ones.
    EXPECT_FALSE(Input::AnyDown());
    // Out of range: never pressed, never a crash.
    EXPECT_FALSE(Input::GetPointer(3) || Input::GetPointerDown(-1) || Input::GetKey(KeyCode::None) || Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, TimedScriptArrivesAtTheFirstFrameThatReachesItsTime) {
    // Frames end at 1/60, 2/60, ... seconds of real time.
    script.ReleaseAt(0.09);
    script.PressAt(0.04, {50, 60});
    script.MoveToAt(0.06, {70, 80});
    EXPECT_EQ(script.PendingCount(), 3u);
    // The press at 0.04 appears in the third frame, which ends at 0.05; the move at 0.06 in the
    // fourth; the release at 0.09 in the sixth, which ends at 0.1.
    EXPECT_EQ(Frames(7), ". . DH H H U .");
    EXPECT_EQ(Input::PointerPosition(), Vector3(70, 80, 0)) << "released where the pointer was";
    EXPECT_EQ(script.PendingCount(), 0u);
}

TEST_F(InputTest, FrameByFrameStateBecomesChanges) {
    std::string seen;
    const struct {
        Vector2 position;
        bool held;
    } steps[] = {{{0, 0}, false}, {{10, 10}, true}, {{20, 10}, true}, {{30, 10}, false}, {{30, 10}, false}};
    for (const auto& step : steps) {
        // The source is told only whether the pointer is held now; a press or release comes from
        // the difference to the step before, so repeating a state gives no new "D" or "U".
        script.SetPointer(step.position, step.held);
        seen += Frame() + " ";
        EXPECT_EQ(Input::PointerPosition(), Vector3(step.position.x, step.position.y, 0));
    }
    EXPECT_EQ(seen, ". DH H U . ");
}

TEST_F(InputTest, NothingIsPressedOnceTheSystemGoes) {
    script.Press({1, 1});
    // Makes the press visible, so there is a held button to lose.
    Frame();
    {
        Runtime other;
        // The newer system is current while it lives, and its end hands the place back to the
        // outer one.
        InputSystem inner(other);
        EXPECT_EQ(InputSystem::Current(), &inner);
    }
    EXPECT_EQ(InputSystem::Current(), &input);
    // The script never released the button, so it can only have been cleared by the change of
    // systems.
    EXPECT_FALSE(Input::GetPointer(0));
}

} // namespace
