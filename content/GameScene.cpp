#include "content/GameScene.h"

#include "actors/EnemyManager.h"
#include "actors/ProjectileManager.h"
#include "content/CheckPointTemplates.h"
#include "content/ChestTemplate.h"
#include "content/CoinTemplate.h"
#include "content/EnemyCatalogue.h"
#include "content/EnvironmentCatalogue.h"
#include "content/ExplosionTemplates.h"
#include "content/FxTemplates.h"
#include "content/GroundCellTemplate.h"
#include "content/HintTemplates.h"
#include "content/HudTemplates.h"
#include "content/HeroTemplate.h"
#include "content/LevelGateTemplates.h"
#include "content/ProjectileTemplates.h"
#include "content/PropSetTemplates.h"
#include "content/RewardTemplates.h"
#include "content/SkinCatalogue.h"
#include "content/SoundClips.h"
#include "content/WaveTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/AppManager.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/SkinManager.h"
#include "game/UpgradeManager.h"
#include "level/RegionManager.h"
#include "presentation/AudioHub.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraRotationInit.h"
#include "presentation/CameraShake.h"
#include "presentation/CameraZoomManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "presentation/EnvironmentConfig.h"
#include "presentation/EnvironmentManager.h"
#include "presentation/FXManager.h"
#include "presentation/HapticManager.h"
#include "presentation/MusicPlayer.h"
#include "presentation/SoundEffectPlayer.h"
#include "presentation/ThemeManager.h"
#include "presentation/TimeScaleManager.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace content {

namespace {

/// The camera rig: the follower moves the rig after the hero; the rig holds the viewing angle;
/// an inner offset point sets the camera's distance (which the zoom pulls back after a strike);
/// the main camera sits on that point looking down at the hero, and shakes about it.
void BuildCameraRig(GameScene& scene) {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    rig->AddComponent<CameraRotationInit>(CAMERA_START_ANGLES);
    engine::GameObject* offsetPoint = engine::GameObject::Create("CameraOffsetPoint");
    offsetPoint->transform->SetParent(rig->transform, false);
    offsetPoint->transform->SetLocalPosition({0.0f, 0.0f, -CAMERA_DISTANCE});
    engine::GameObject* camera = engine::GameObject::Create("MainCamera");
    camera->transform->SetParent(offsetPoint->transform, false);
    camera->AddComponent<engine::Camera>()->fieldOfView = CAMERA_FIELD_OF_VIEW;
    camera->AddComponent<CameraShake>(); // heavy hits shake the camera about its place on the rig
    scene.cameraFollow = rig->AddComponent<CameraFollow>();
    rig->AddComponent<CameraZoomManager>()->offsetPoint = offsetPoint->transform;
}

/// The sun of the toy world: from high up and to one side, so tops and cells show a lit and a
/// shaded face; the environment tints it with the theme. Sun and ambient add up to about 1 on a
/// face turned to the sun, so a lit top shows its own colour (more would wash every light colour
/// out to white) and the theme's tint of the sun shows on it; ambient keeps shaded faces bright.
constexpr engine::Vector3 SUN_ANGLES{50.0f, -30.0f, 0.0f}; ///< degrees
constexpr float SUN_INTENSITY = 0.6f;
constexpr engine::Color AMBIENT_LIGHT{0.4f, 0.4f, 0.42f};
/// World units from the camera where the fog into the background colour starts and is full:
/// the path near the hero stays clear, the backdrop far ahead melts into the sky.
constexpr float FOG_START_DISTANCE = 45.0f;
constexpr float FOG_END_DISTANCE = 170.0f;

void BuildMusicAndInterfaceSounds() {
    engine::GameObject* music = engine::GameObject::Create("Music");
    music->AddComponent<engine::AudioSource>()->SetVolume(SoundClips::MUSIC_VOLUME);
    music->AddComponent<Velto::Audio::MusicPlayer>(std::vector<const engine::AudioClip*>{&SoundClips::Shared().Music()});
    engine::GameObject* interface = engine::GameObject::Create("Interface sounds");
    interface->AddComponent<engine::AudioSource>()->SetVolume(SoundClips::EFFECTS_VOLUME);
    interface->AddComponent<Velto::Audio::SoundEffectPlayer>(&SoundClips::Shared().ButtonClick());
}

void BuildLightAndFog() {
    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    sun->transform->SetEulerAngles(SUN_ANGLES);
    sun->AddComponent<engine::Light>()->intensity = SUN_INTENSITY;
    engine::RenderSettings& settings = engine::RenderSettings::Global();
    settings.ambientLight = AMBIENT_LIGHT;
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = FOG_START_DISTANCE;
    settings.fogEndDistance = FOG_END_DISTANCE;
}

} // namespace

GameScene::GameScene(StartMode startMode) {
    root = engine::GameObject::Create("Game");
    gameOptions = root->AddComponent<GameOptions>();
    environmentManager = root->AddComponent<EnvironmentManager>();
    themeManager = root->AddComponent<ThemeManager>();
    regionManager = root->AddComponent<RegionManager>();
    enemyManager = root->AddComponent<EnemyManager>();
    projectileManager = root->AddComponent<ProjectileManager>();
    timeScaleManager = root->AddComponent<TimeScaleManager>();
    fxManager = root->AddComponent<FXManager>();
    comboManager = root->AddComponent<ComboManager>();
    upgradeManager = root->AddComponent<UpgradeManager>();
    skinManager = root->AddComponent<SkinManager>();
    hintManager = root->AddComponent<HintManager>();
    uiManager = root->AddComponent<UIManager>();
    engine::GameObject* hudCanvas = BuildHud(*uiManager);
    hintUI = BuildHintLayer(hudCanvas->transform);
    audioHub = root->AddComponent<AudioHub>();
    SoundClips::Shared().Attach(*audioHub); // a voice per sound type with its synthesised clips
    hapticManager = root->AddComponent<HapticManager>();
    BuildMusicAndInterfaceSounds();
    BuildCameraRig(*this);
    BuildLightAndFog();
    gameManager = root->AddComponent<GameManager>();

    ApplyEnvironmentCatalogue(*environmentManager);

    RegionManager& region = *regionManager;
    region.groundCellTemplate = GroundCellTemplate();
    region.cellSize = GROUND_CELL_SIZE;
    region.startPointTemplate = StartPointTemplate();
    region.checkPointTemplate = CheckPointTemplate();
    region.rewardTargetTemplates = RewardTargetTemplates();
    region.rewardBallStandTemplate = RewardBallStandTemplate();
    region.levelEntranceTemplate = LevelEntranceTemplate();
    region.levelExitTemplate = LevelExitTemplate();
    region.chestTemplate = ChestTemplate();
    region.waveTemplates = WaveTemplates();
    region.propSetTemplates = PropSetTemplates();
    region.remoteButtonTemplate = RemoteButtonTemplate();

    SetUpEnemyManager(*enemyManager);
    skinManager->skins = SkinCatalogue();
    fxManager->timeScaleManager = timeScaleManager;
    fxManager->coinFxTemplate = CoinFxTemplate();
    fxManager->sceneTextTemplate = SceneTextTemplate();
    fxManager->upgradeFxTemplate = UpgradeFxTemplate();
    fxManager->reviveFxTemplate = ReviveFxTemplate();
    fxManager->winFxTemplate = WinFxTemplate();
    fxManager->rewardTargetFxTemplate = RewardTargetFxTemplate();
    fxManager->lightningTemplate = LightningTemplate();
    fxManager->explosionTemplates = ExplosionTemplates();
    projectileManager->enemyProjectileTemplate = EnemyProjectileTemplate();

    GameManager& game = *gameManager;
    game.gameOptions = gameOptions;
    game.environmentManager = environmentManager;
    game.themeManager = themeManager;
    game.regionManager = regionManager;
    game.enemyManager = enemyManager;
    game.projectileManager = projectileManager;
    game.fxManager = fxManager;
    game.comboManager = comboManager;
    game.skinManager = skinManager;
    game.upgradeManager = upgradeManager;
    game.hintManager = hintManager;
    game.hintUI = hintUI;
    game.playerTemplate = HeroTemplate();
    game.coinTemplate = CoinTemplate();
    if (startMode == StartMode::ByAppManager) {
        root->AddComponent<AppManager>();
        return;
    }
    if (startMode == StartMode::ByDevTool) return;
    game.Init();
    player = game.player;
}

const EnvironmentConfig& GameScene::RestartLevel(int level, int checkPointCellIndex, bool showEntrance) {
    const EnvironmentConfig& config = gameManager->BuildLevel(level, checkPointCellIndex, showEntrance);
    levelInfo = gameManager->levelInfo;
    return config;
}

} // namespace content
