#pragma once
// What the bot sees of the game in one frame, as a player's eyes would: the hero and the things
// on screen (enemies standing, their shots in flight, coins lying about, closed chests, the reward
// ball and its targets, the level exit), the ground cells of the path, and the interface (the revive panel's buttons,
// the cover between levels, the level label, the simulated ad's overlay and its buttons). Things
// off screen are not seen. Where a player judges depth, the eyes give a thing's place on the
// ground (world x and z).
//
// The eyes only read the scene; they never change it. The lists keep their storage from frame to
// frame, so looking allocates nothing once the level's crowds have been seen.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct BotSight {
    enum class Kind { Enemy, Coin, Chest, RewardBall, RewardTarget, Exit, EnemyShot };
    struct Thing {
        Kind kind;
        engine::Vector2 screen; ///< pixels, origin bottom-left
        engine::Vector2 ground; ///< world x, z
        float size = 1.0f;      ///< how big it looks, world units across
        int value = 0;          ///< the number shown on a reward target
        bool boss = false;      ///< an enemy that looks like a boss
        /// How far it moved on the ground since the last look, world units (reward targets; zero
        /// for what was not seen last time).
        engine::Vector2 motion;
    };

    /// How far ahead of the hero's centre a strike lands, as a player learns it from the skin:
    /// the hit volume's front edge when the hero cannot dash (against a fence), and with the dash
    /// of the strike added. World units. (Shots do not count: they do not move the reward ball.)
    struct Reach {
        float volume = 0.0f;
        float withDash = 0.0f;
        float seconds = 0.3f; ///< how long the blow lasts, game time: the hero cannot be hurt in it
    };

    double gameTime = 0.0; ///< seconds of game time, the pace a player feels the game run at
    bool heroSeen = false;
    bool heroDown = false; ///< the hero has fallen over
    engine::Vector2 heroScreen;
    engine::Vector2 heroGround;
    float heroForwardAngle = 0.0f; ///< degrees about the vertical, 0 along +z
    bool fullCharged = false;      ///< the full-charge glow is on the hero
    Reach lightReach;              ///< a quick release

    std::vector<Thing> things;
    /// The reward targets' places at the last look, in the order they stand, for their motion.
    struct TargetPlace {
        engine::Vector2 ground;
        bool seen = false;
    };
    std::vector<TargetPlace> lastTargetPlaces;
    std::vector<engine::Vector2> pathCells; ///< cell centres on the ground, in path order
    float cellSize = 14.0f;                 ///< world units across a cell

    int shownLevel = 0;          ///< the level label of the HUD
    float levelProgress = 0.0f;  ///< the HUD's progress bar, 0..1
    bool coverShown = false;     ///< the cover between levels
    bool revivePanelShown = false;
    bool reviveButtonShown = false;
    bool replayButtonReady = false; ///< faded in and taking presses
    engine::Vector2 reviveButton;   ///< centres, pixels
    engine::Vector2 replayButton;
    engine::Vector2 screenSize;

    /// The simulated ad network's overlay, drawn above everything while an ad "plays".
    struct AdOverlay {
        bool shown = false;
        bool successShown = false; ///< "看广告成功": a rewarded video's
        bool okShown = false;      ///< "确定": every other kind's
        engine::Vector2 successButton; ///< centres, pixels
        engine::Vector2 okButton;
    };
    AdOverlay adOverlay;

    /// An upgrade button of the centre panel, as shown while the hero stands at a check point.
    struct UpgradeButton {
        engine::Vector2 center;
        bool pressable = false; ///< the panel is up and the purse affords it
        int level = 0;          ///< the level the button shows
    };
    UpgradeButton attackUpgrade;
    UpgradeButton defenseUpgrade;
};

class BotEyes {
public:
    /// Fills sight from the running game's scene.
    static void Look(BotSight& sight);
};
