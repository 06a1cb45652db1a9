#include "app/ServicesStart.h"

#include "content/DummyAdsTemplates.h"
#include "content/GameScene.h"
#include "content/VeltoMobSettings.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Splash.h"
#include "services/VeltoMob.h"
#include "services/VeltoMobLoader.h"

namespace {

void PrepareServices() {
    // The app registers the settings with its command line; a session without it takes the defaults.
    if (!engine::Resources::Has(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME)) content::RegisterVeltoMobSettings();
    // The desktop's ads run on the simulated network; its overlay is drawn with the game's UI.
    content::UseDummyAdsLook();
}

} // namespace

void ServicesStart::StartNow() {
    PrepareServices();
    VeltoMob::Init({});
}

ServicesStart::ServicesStart(bool splashScene) {
    if (!splashScene) {
        StartNow();
        _game = std::make_unique<content::GameScene>(content::GameScene::StartMode::ByAppManager);
        return;
    }
    PrepareServices();
    engine::Scene::RegisterScene("Game", [this](engine::Scene&) {
        _game = std::make_unique<content::GameScene>(content::GameScene::StartMode::ByAppManager);
    });
    engine::GameObject::Create("Splash")->AddComponent<Splash>();
}

ServicesStart::~ServicesStart() = default;
