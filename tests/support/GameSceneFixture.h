#pragma once
// A headless game scene for tests: the main loop with its subsystems in the game's order (input
// at the start of the frame; in each fixed step the fixed-step tweens, then the physics step; the
// visibility pass after the late updates), the game's layer collision matrix, and a scripted
// pointer. Tests build what they need with the real templates and advance time by hand.
#include <gtest/gtest.h>

#include "content/LayerCollisions.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"

class GameSceneFixture : public ::testing::Test {
protected:
    /// Real seconds of one headless frame.
    static constexpr double FRAME = engine::Runtime::DEFAULT_FRAME_SECONDS;

    GameSceneFixture() { content::ApplyLayerCollisions(physics); }

    /// Runs frames of FRAME real seconds until realSeconds have passed.
    void Advance(double realSeconds) { runtime.Advance(realSeconds, FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(FRAME);
    }
    /// A key pressed for one frame and let go in the next.
    void PressKey(engine::KeyCode key) {
        script.PressKey(key);
        Frames(1);
        script.ReleaseKey(key);
        Frames(1);
    }

    engine::GameObject* Spawn(const engine::Template& source, engine::Vector3 position = {}) {
        return engine::Instantiate(source, position, engine::Quaternion::Identity());
    }

    /// Pixels of the default headless screen, origin at the bottom-left.
    static engine::Vector2 ScreenCenter() {
        return {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.5f};
    }

private:
    // Declared before the runtime's users so that it is set when they are made.
    struct FreshStatics {
        FreshStatics() {
            engine::Screen::Reset();
            engine::Input::Reset();
            engine::AudioDevice::SetPaused(false); // a test that switched sound off left it paused
        }
    } _fresh;

protected:
    engine::Runtime runtime;
    engine::ScriptedInputSource script;
    engine::InputSystem input{runtime, &script};
    engine::TweenManager tweens{runtime};
    engine::PhysicsWorld physics;

private:
    // Joins the physics world to the loop right after the tweens, and leaves it before it goes.
    struct PhysicsJoin {
        PhysicsJoin(engine::Runtime& r, engine::PhysicsWorld& w) : runtime(r), world(w) { runtime.AddSubsystem(&world); }
        ~PhysicsJoin() { runtime.RemoveSubsystem(&world); }
        engine::Runtime& runtime;
        engine::PhysicsWorld& world;
    } _physicsJoin{runtime, physics};

protected:
    engine::RenderSystem render{runtime};
};
