#pragma once
// A main loop with a tween manager, and small helpers to build and advance a scene.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

constexpr double FRAME = 1.0 / 60.0; ///< seconds of real time per test frame

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        tweens.Init(true, true);
        tweens.SetCapacity(64, 8);
    }

    engine::Transform* NewTransform(const char* name = "object", engine::Vector3 localPosition = {}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform->SetLocalPosition(localPosition);
        return object->transform;
    }

    void Frames(int count, double seconds = FRAME) {
        for (int i = 0; i < count; ++i) runtime.Frame(seconds);
    }

    engine::Runtime runtime;
    engine::TweenManager tweens{runtime};
};

} // namespace tweentest
