#pragma once
// The first scene's component: starts the mobile services, shows a splash ad when one is
// available, then loads the game scene.
#include <string>

#include "engine/scene/Component.h"

class Splash : public engine::Component {
public:
    std::string nextScene = "Game"; ///< loaded when the splash is done

    void OnInited();
    void OnSplashComplete();

protected:
    void Start() override;
};
