#pragma once
// A main loop with tweens and a scripted pointer, a 720 x 1280 screen and a canvas with the
// event system, and a helper to hang elements under it.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace uitest {

constexpr double FRAME = 1.0 / 60.0;

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        engine::Screen::SetResolution(720, 1280);
        engine::Canvas::ResetForTests();
        engine::UIEventSystem::Reset();
        tweens.Init(true, true);
        engine::GameObject* root = engine::GameObject::Create("canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::UIEventSystem>();
    }
    ~UIFixture() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Screen::Reset();
        engine::Canvas::ResetForTests();
        engine::UIEventSystem::Reset();
    }

    /// An element anchored at one point of its parent (the canvas when none), with its pivot there too.
    engine::RectTransform* Element(const char* name, engine::Vector2 anchor, engine::Vector2 position,
                                   engine::Vector2 size, engine::RectTransform* parent = nullptr) {
        engine::GameObject* object =
            engine::GameObject::Create(name, parent ? parent->transform : canvas->transform);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->Place(anchor, position, size);
        return rect;
    }

    void Frames(int count, double seconds = FRAME) {
        for (int i = 0; i < count; ++i) runtime.Frame(seconds);
    }
    /// Runs frames until this much real time has passed.
    void RealSeconds(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

    engine::Runtime runtime;
    engine::TweenManager tweens{runtime};
    engine::ScriptedInputSource script;
    engine::InputSystem input{runtime, &script};
    engine::Canvas* canvas = nullptr;
};

} // namespace uitest
