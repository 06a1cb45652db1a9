#pragma once
// The game's scene built in code, as an editor scene would hold it: one object per manager with
// its templates and catalogues wired in, initialised in the game controller's start-up order,
// and the shared coin pool. Build it while an engine::Runtime is current, with a tween manager,
// a physics world and a render system joined to it (headless or windowed alike).
//
// The level dump and the tests build levels through it exactly as a level (re)start does; the
// game controller takes over the same wiring when it arrives.
#include <memory>

#include "game/LevelInfo.h"

class EnemyManager;
class EnvironmentManager;
class GameOptions;
class RegionManager;
class ThemeManager;
struct EnvironmentConfig;

namespace engine {
class GameObject;
}
namespace Velto::Pooling {
class AutoPooler;
}

namespace content {

class GameScene {
public:
    GameScene();
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// A level (re)start up to the end of its seeded build: the level and tier, the tier's
    /// environment and the theme, then the seeded clear and build (LevelBuild). Returns the
    /// environment configuration the level was built with.
    const EnvironmentConfig& RestartLevel(int level, int checkPointCellIndex = 0, bool showEntrance = false);

    engine::GameObject* root = nullptr; ///< "Game", holder of every manager
    GameOptions* gameOptions = nullptr;
    EnvironmentManager* environmentManager = nullptr;
    ThemeManager* themeManager = nullptr;
    RegionManager* regionManager = nullptr;
    EnemyManager* enemyManager = nullptr;
    LevelInfo levelInfo;

private:
    std::unique_ptr<Velto::Pooling::AutoPooler> _coinPool; ///< published as Coin::coinPool
};

} // namespace content
