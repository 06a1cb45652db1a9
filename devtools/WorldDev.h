#pragma once
// The level browser: rebuilds any level on demand through the game controller, for building and
// tuning levels (and for the bot, which moves on past a level it failed). Its three operations are
// meant for on-screen buttons.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class UIText;
}

class WorldDev : public engine::Component {
public:
    int level = 1;
    /// Whether the browser starts the game itself when it first becomes active (a test scene);
    /// off where the app has started it already.
    bool startsGame = true;
    /// Shows InfoText() when set (the browser's on-screen panel).
    engine::UIText* info = nullptr;

    /// "关卡: 3, 攻击: 1, 防御: 1": the level, and the hero's attack and defence levels, as of the
    /// last rebuild.
    const std::string& InfoText() const { return _infoText; }

    void RebuildWorld();
    void NextLevel();
    void PrevLevel();
    void RestartLevel();

protected:
    void Start() override;

private:
    std::string _infoText;
};
