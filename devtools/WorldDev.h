#pragma once
// The level browser: rebuilds any level on demand through the game controller, for building and
// tuning levels (and for the bot, which moves on past a level it failed). Its three operations are
// meant for on-screen buttons.
#include <string>

#include "engine/scene/Component.h"

class WorldDev : public engine::Component {
public:
    int level = 1;
    /// Whether the browser starts the game itself when it first becomes active (a test scene);
    /// off where the app has started it already.
    bool startsGame = true;
    /// "关卡: 3, 攻击: 1, 防御: 1": the level, and the hero's attack and defence levels.
    std::string info;

    void RebuildWorld();
    void NextLevel();
    void PrevLevel();
    void RestartLevel();

protected:
    void Start() override;
};
