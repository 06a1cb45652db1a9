/*
 * Starts the services, builds the scene that _game owns, hangs the chosen tool on it, and adds the
 * overlay last.
 */
#include "app/DevToolStart.h"

#include "app/CommandLine.h"
#include "app/ServicesStart.h"
#include "content/DevScenes.h"
#include "content/GameScene.h"
#include "devtools/ModelDev.h"
#include "devtools/WorldDev.h"

DevToolStart::DevToolStart(DevTool tool, std::optional<int> level) {
    ServicesStart::StartNow();
    _game = std::make_unique<content::GameScene>(content::GameScene::StartMode::ByDevTool);
    switch (tool) {
    case DevTool::World: {
        WorldDev* browser = content::BuildWorldDev(*_game).browser;
        if (level) browser->level = *level;
        break;
    }
    case DevTool::Models: {
        ModelDev* gallery = content::BuildModelDev(*_game);
        if (level) gallery->level = *level;
        break;
    }
    }
    content::BuildDevOverlay(/*timeScaleKeys=*/true);
}

// Defined here because the header only forward-declares GameScene, and unique_ptr needs the
// complete type to delete it.
DevToolStart::~DevToolStart() = default;
