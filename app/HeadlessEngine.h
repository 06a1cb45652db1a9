#pragma once
// The engine as the game runs it without a window: the main loop with input (from a scripted
// source), tweens, physics with the game's layer matrix, and visibility with the null drawing
// backend, joined in the main loop's order.
#include "content/LayerCollisions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

struct HeadlessEngine {
    HeadlessEngine() {
        content::ApplyLayerCollisions(physics);
        runtime.AddSubsystem(&physics);
    }
    ~HeadlessEngine() { runtime.RemoveSubsystem(&physics); }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::Runtime runtime{"Game"};
    engine::ScriptedInputSource pointer; ///< the finger of a headless run (idle unless scripted)
    engine::InputSystem input{runtime, &pointer};
    engine::TweenManager tweens{runtime};
    engine::PhysicsWorld physics;
    engine::RenderSystem render{runtime};
};
