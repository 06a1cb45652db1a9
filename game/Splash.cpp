/*
 * Runs as a chain of callbacks: service initialisation leads to OnInited, which reaches
 * OnSplashComplete directly or through the ad's callback, so the scene load waits for both.
 */
#include "game/Splash.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "services/VeltoMob.h"


void Splash::Start() {
    VeltoMob::Init([this] { OnInited(); });
}

void Splash::OnInited() {
    if (VeltoMob::IsSplashAdAvailable()) VeltoMob::ShowSplashAd([this] { OnSplashComplete(); }, true);
    else OnSplashComplete();
}

void Splash::OnSplashComplete() {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) {
        engine::Log::Error("No scene is running to load ", nextScene, " from the splash");
        return;
    }
    scene->LoadScene(nextScene);
}
