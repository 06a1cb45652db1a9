#pragma once
// How a --dev run starts: the services as for any run nobody plays through (no splash ad), the
// game scene wired but not started, the chosen developer tool, which starts the game in its
// first frame, and the overlay of the time-scale keys and the frame rate.
#include <memory>
#include <optional>

enum class DevTool;

namespace content {
class GameScene;
}

class DevToolStart {
public:
    /// level: the tool's level, 1 or more (the browser's level, the gallery's tier); the tool's
    /// own default when not given.
    DevToolStart(DevTool tool, std::optional<int> level);
    ~DevToolStart();
    DevToolStart(const DevToolStart&) = delete;
    DevToolStart& operator=(const DevToolStart&) = delete;

    content::GameScene& Game() const { return *_game; }

private:
    std::unique_ptr<content::GameScene> _game;
};
