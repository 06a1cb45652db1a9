#pragma once
// The whole game scene as the app builds it, on a fresh process's progress, services (recording
// analytics, a scripted ad provider) and ads helper: what the interface, lifecycle and sound
// tests play against. A fixture that needs other starting progress (coins to spend, a trained attack) passes a setup that runs on the fresh
// defaults before the scene is built.
#include "content/GameScene.h"
#include "game/AdsHelper.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/ServicesDouble.h"

class GameWorldFixture : public GameSceneFixture {
protected:
    using ProgressSetup = void (*)(PlayerData& progress);

    explicit GameWorldFixture(ProgressSetup setup = nullptr) : _fresh(setup) {}

    /// Down in one frame, up in the next, as a finger taps.
    void Tap(engine::Vector2 at) {
        script.Tap(at);
        Frames(2);
    }

    ServicesDouble services; ///< declared before the scene, which is built on them

private:
    // Declared before the scene, so the scene is built on the fresh state.
    struct FreshProcess {
        explicit FreshProcess(ProgressSetup setup) {
            PlayerData::CreateDefaultData();
            if (setup) setup(PlayerData::Instance());
            AdsHelper::Instance().Reset();
        }
    } _fresh;

protected:
    content::GameScene scene;
};
