#pragma once
// The game's scene built in code, as an editor scene would hold it: one object per manager with
// its templates and catalogues wired in, the camera rig, and the game controller with its
// references set; the controller's Init then starts the managers, creates the hero and the shared
// coin pool. Build it while an engine::Runtime is current, with a tween manager, a physics world
// and a render system joined to it (headless or windowed alike).
//
// The app, the level dump and the tests build levels through the controller exactly as a level
// (re)start does.
#include "engine/math/Vector3.h"
#include "game/LevelInfo.h"

class AudioHub;
class CameraFollow;
class ComboManager;
class EnemyManager;
class EnvironmentManager;
class FXManager;
class GameManager;
class GameOptions;
class HapticManager;
class HintManager;
class Player;
class ProjectileManager;
class RegionManager;
class SkinManager;
class ThemeManager;
class TimeScaleManager;
class UIHint;
class UIManager;
class UpgradeManager;
struct EnvironmentConfig;

namespace engine {
class GameObject;
}

namespace content {

/// The camera's viewing angle, degrees (pitched down at the path ahead).
inline constexpr engine::Vector3 CAMERA_START_ANGLES{40.0f, 0.0f, 0.0f};
/// World units from the followed point back to the camera.
inline constexpr float CAMERA_DISTANCE = 26.0f;
/// Vertical field of view, degrees.
inline constexpr float CAMERA_FIELD_OF_VIEW = 60.0f;

class GameScene {
public:
    /// Now: the controller's Init runs in the constructor (tools and tests). ByAppManager: an
    /// AppManager joins the scene and starts the game, at the stored level, in its first frame.
    /// ByDevTool: nothing starts; a developer tool added to the scene starts the game itself.
    enum class StartMode { Now, ByAppManager, ByDevTool };

    explicit GameScene(StartMode startMode = StartMode::Now);
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// A level (re)start up to the end of its seeded build (GameManager::BuildLevel). Returns the
    /// environment configuration the level was built with.
    const EnvironmentConfig& RestartLevel(int level, int checkPointCellIndex = 0, bool showEntrance = false);

    engine::GameObject* root = nullptr; ///< "Game", holder of every manager
    GameOptions* gameOptions = nullptr;
    EnvironmentManager* environmentManager = nullptr;
    ThemeManager* themeManager = nullptr;
    RegionManager* regionManager = nullptr;
    EnemyManager* enemyManager = nullptr;
    ProjectileManager* projectileManager = nullptr;
    TimeScaleManager* timeScaleManager = nullptr;
    FXManager* fxManager = nullptr;
    ComboManager* comboManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    SkinManager* skinManager = nullptr;
    HintManager* hintManager = nullptr;
    UIManager* uiManager = nullptr;
    UIHint* hintUI = nullptr; ///< the tutorial's hint layer on the HUD's canvas
    AudioHub* audioHub = nullptr;
    HapticManager* hapticManager = nullptr;
    CameraFollow* cameraFollow = nullptr;
    GameManager* gameManager = nullptr;
    Player* player = nullptr; ///< created by the controller's Init (StartMode::Now)
    /// The level of the last RestartLevel, as the controller holds it.
    LevelInfo levelInfo;
};

} // namespace content
