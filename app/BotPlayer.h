#pragma once
// The bot's hands: from what the eyes saw this frame it decides where the finger is and whether
// it touches the screen, as one player would: steer towards the enemy it is fighting (the one it
// struck last while it stays near, else the nearest standing; with none left, the reward ball, a
// closed chest, a coin nearby, the exit), along the path when the target lies cells ahead; near
// enemies strike blow after blow, each the moment the last is over, with the finger down again
// just before, so that no moment is left in which the hero can be hurt; strike back an enemy shot
// about to land; send the reward ball at a target standing still with the blow that reaches; at
// a check point buy what the purse affords (attack first, defence when it lags far behind); ride
// back along the path for an enemy left behind; after a knock-down press the revive button, then
// replay when no revive came; while a simulated ad covers the screen, press what ends it well
// (the reward when it offers one, else OK).
//
// Its choices depend only on what it sees and on its own memory, so the same game gives the same
// play on every run.
#include "app/BotEyes.h"
#include "engine/math/Vector2.h"

class BotPlayer {
public:
    /// Where the finger goes this frame.
    struct Touch {
        engine::Vector2 position;
        bool held = false;
    };

    /// Screen pixels of a full-speed drag from where the finger went down.
    static constexpr float DRAG_PIXELS = 60.0f;
    /// World units from an enemy's edge at which a blow lands (the shortest dash).
    static constexpr float STRIKE_REACH = 3.0f;
    /// Frames a drag is held at least before it is lifted (the drag must be seen moving).
    static constexpr int MIN_HOLD_FRAMES = 6;
    /// Frames a charge for the reward ball may take before the bot strikes anyway.
    static constexpr int MAX_CHARGE_FRAMES = 90;
    /// World units from the hero at which an enemy shot is struck back (an attack reflects it).
    static constexpr float SHOT_DANGER = 3.5f;
    /// Frames a drag is held at least before it is lifted to meet a shot.
    static constexpr int SHOT_HOLD_FRAMES = 2;
    /// World units behind the ball where the strike at the targets starts.
    static constexpr float BALL_RUN_UP = 3.0f;

    /// The finger for this frame. A knock-down, the cover and an unseen hero lift it.
    Touch Decide(const BotSight& sight);

    /// Forget the current drag and the knock-down (a new level or attempt).
    void Reset();

    // What the bot did, for its report.
    int RevivePresses() const { return _revivePresses; }
    int ReplayPresses() const { return _replayPresses; }
    int UpgradePresses() const { return _upgradePresses; }
    int AdPresses() const { return _adPresses; }

private:
    enum class Tap { None, Revive, Replay, Upgrade, Ad };

    Touch Lift(engine::Vector2 at);
    Touch TapButton(engine::Vector2 at, Tap which);
    /// Drags from the anchor along ground direction (x, z); magnitude 0..1 of full speed.
    Touch Drag(engine::Vector2 direction, float magnitude, bool release);
    const BotSight::Thing* Nearest(const BotSight& sight, BotSight::Kind kind) const;
    /// The enemy being fought, followed while it stays near, else the nearest one.
    const BotSight::Thing* EnemyToFight(const BotSight& sight);
    /// The point to ride to for a target: the target itself when it is on the hero's cell or the
    /// next, else the centre of the next cell of the path towards it.
    engine::Vector2 Waypoint(const BotSight& sight, engine::Vector2 target) const;
    int CellIndexOf(const BotSight& sight, engine::Vector2 ground) const;
    Touch FightEnemy(const BotSight& sight, const BotSight::Thing& enemy);
    /// The reward target to send the ball at: one standing still first, then the one worth most.
    const BotSight::Thing* BestTarget(const BotSight& sight, engine::Vector2 ball) const;
    Touch StrikeBall(const BotSight& sight, const BotSight::Thing& ball);
    Touch ReleaseAtBall(engine::Vector2 strike);
    Touch RideTo(const BotSight& sight, engine::Vector2 target);

    engine::Vector2 _anchor;      ///< where the finger goes down, pixels
    bool _held = false;
    int _heldFrames = 0;
    Tap _tapping = Tap::None;     ///< a button pressed last frame, lifted this frame
    bool _reviveTried = false;    ///< the revive button was pressed during this knock-down
    int _revivePresses = 0;
    int _replayPresses = 0;
    int _upgradePresses = 0;
    int _adPresses = 0;
    engine::Vector2 _tapAt;       ///< where the button being tapped is
    engine::Vector2 _lastBall;    ///< the ball's place last frame: a moving ball is in flight
    bool _ballSeen = false;
    BotSight::Thing _lastEnemy{};  ///< the nearest enemy as last seen
    int _enemyMemory = 0;        ///< frames it is still gone after, having left the view
    engine::Vector2 _focus;      ///< where the enemy being fought was last seen
    int _focusFrames = 0;        ///< frames it is still fought before the nearest is chosen again
    engine::Vector2 _rideFrom;   ///< where the hero was when the ride last made headway
    int _rideStillFrames = 0;    ///< frames of riding since then
    engine::Vector2 _fightFrom;  ///< where the hero was when the way to a far enemy last made headway
    int _fightStillFrames = 0;   ///< frames on the way to a far enemy since then
    double _lastReleaseTime = -1000.0; ///< game time of the last blow in a fight, seconds
    bool _ballAimLocked = false; ///< lined up behind the ball: closing in for the strike
    bool _ballCharging = false;  ///< only the heavy strike reaches the ball from here
    engine::Vector2 _aim;        ///< ground direction from the ball to the target it is sent at
    float _ballClosest = 0.0f;   ///< the nearest the hero came to the ball's edge, world units
    int _ballCreepFrames = 0;    ///< frames since the hero last came closer to the ball
    bool _searchingBack = false; ///< riding back along the path for an enemy left behind
};
