#pragma once
// How a run starts the mobile services. A window a person plays opens on the splash scene: the
// services start, the splash ad shows when one is ready (the simulated network's waits for its
// 确定), then the game scene loads. Runs that nobody watches (headless, the bot, screenshots)
// start the same services straight away, with no splash ad, so their frames stay those of the
// game alone and a run is the same every time.
#include <memory>

namespace content {
class GameScene;
}

class ServicesStart {
public:
    /// Starts the services at once, without a splash ad.
    static void StartNow();

    /// Builds the splash scene; the game scene follows when the splash is done.
    explicit ServicesStart(bool splashScene);
    ~ServicesStart();
    ServicesStart(const ServicesStart&) = delete;
    ServicesStart& operator=(const ServicesStart&) = delete;

    /// The game scene, once loaded.
    content::GameScene* Game() const { return _game.get(); }

private:
    std::unique_ptr<content::GameScene> _game;
};
