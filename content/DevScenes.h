#pragma once
// The developer tools' scenes, built on the game scene: the level browser with its on-screen
// panel, the enemy model gallery on a ground cell of its own, and the overlay of the time-scale
// keys and the frame rate. Build the game scene with GameScene::StartMode::ByDevTool for the
// browser and the gallery: their components start the game in their first frame.
class ModelDev;
class WorldDev;

namespace engine {
class GameObject;
class UIButton;
} // namespace engine

namespace content {

class GameScene;

struct WorldDevPanel {
    WorldDev* browser = nullptr;
    engine::UIButton* previous = nullptr;
    engine::UIButton* restart = nullptr;
    engine::UIButton* next = nullptr;
};

/// The browser on the game's root, with its info line and the previous, restart and next
/// buttons on a canvas over the HUD.
WorldDevPanel BuildWorldDev(GameScene& scene);

/// The gallery, its models standing on a ground cell under the rows, widened to hold three rows
/// of six.
ModelDev* BuildModelDev(GameScene& scene);

/// The frame-rate overlay (top-left), and with timeScaleKeys the time-scale keys, on one object
/// of their own.
engine::GameObject* BuildDevOverlay(bool timeScaleKeys);

} // namespace content
