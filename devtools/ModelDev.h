#pragma once
// The enemy model gallery: every kind of enemy, as a boss and as an ordinary enemy, stands in
// three rows of six on one ground cell facing the camera, in the colours of a level's tier.
// Keys: Space lays them out again, Minus and Equals step the level down and up, H hits one
// enemy of each kind to show its next damage stage.
#include "engine/scene/Component.h"

class GroundCell;

class ModelDev : public engine::Component {
public:
    static constexpr int ROWS = 3;
    static constexpr int COLUMNS = 6;
    static constexpr float HIT_DAMAGE = 0.15f; ///< hit points an H press takes

    int level = 10;             ///< the level whose tier colours the models, >= 1
    GroundCell* cell = nullptr; ///< where the models stand; set before the gallery starts
    /// Whether the gallery starts the game itself when it first becomes active; off where the
    /// scene has started it already.
    bool startsGame = true;

    /// The gallery afresh for the current level.
    void ResetModels();
    /// One enemy of each kind takes HIT_DAMAGE.
    void HitEnemies();

protected:
    void Start() override;
    void Update() override;
};
