#pragma once
// The game's tuning: a few designer switches set on the one options component, and every
// compile-time constant the rest of the game reads without an instance.
//
// Units unless a line says otherwise: durations, delays and waits in seconds of game time,
// distances, heights and positions in world units, angles in degrees. All floats are single
// precision; a value printed with seven or more digits (1.8000001f, 246.40001f) is the exact
// float of the product beside it and must stay that float, not the nearer short decimal.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "engine/tween/Ease.h"

class GameOptions : public engine::Component, public engine::Published<GameOptions> {
public:
    GameOptions();

    // Designer switches, in the order the editor shows them.
    /// Multiplier on the level requirements of accessories; nothing in the game reads it yet.
    float accessoryLevelRequirementMultiplier;
    /// Handed to the region builder on every level build; false builds levels without check points.
    bool useCheckPoints;
    /// Read by each enemy when it is initialised.
    bool enemiesAlwaysFallOffTheEdge;
    /// Camera zoom after an attack; nothing in the game reads it yet.
    bool zoomOutAfterAttack;

    // Input, charge and the hero.
    static constexpr float FULL_CHARGE_VALUE = 1.0f; ///< Charge level that counts as a full charge.
    /// Shortest drag vector that turns the hero; shorter drags keep the current facing.
    static constexpr float INPUT_VALID_MIN_MAG = 0.005f;
    static constexpr float FULL_CHARGE_ATTACK_POWER = 1.25f; ///< Attack power of a release at full charge.
    static constexpr float MIN_ATTACK_POWER = 0.2f; ///< Floor of the attack power of any release.
    /// Added to the hero's defence level when the damage scale of an enemy against the hero is computed.
    static constexpr int PLAYER_DEFENSE_APPEND = 2;
    /// Push-back distance of the hero when hit and still alive.
    static constexpr float PLAYER_HIT_STUN_DISTANCE = 3.5f;
    static constexpr float PLAYER_HIT_STUN_DURATION = 0.3f; ///< Stun time of the hero when hit and still alive.
    /// Push-back distance of the hero when it runs into an enemy without attacking.
    static constexpr float PLAYER_RUN_STUN_DISTANCE = 1.5f;
    static constexpr float PLAYER_RUN_STUN_DURATION = 0.2f; ///< Stun time for the same case.
    /// Push-back distance of the hero when it bumps into a chest.
    static constexpr float PLAYER_CHEST_STUN_DISTANCE = 2.0f;
    static constexpr float PLAYER_CHEST_STUN_DURATION = 0.3f; ///< Stun time for the same case.
    /// Full hit points of the hero; restored on reset, at a new check point and at level completion.
    static constexpr float PLAYER_MAX_HIT_POINTS = 1.0f;
    static constexpr float PLAYER_FALL_DOWN_DISTANCE = 4.0f; ///< Horizontal travel of the hero when knocked down.
    static constexpr float PLAYER_FALL_DOWN_DURATION = 0.5f; ///< Duration of that fall.
    static constexpr float PLAYER_FALL_DOWN_MOVE_Y = 0.5f; ///< Height of the hop during that fall.
    /// Wait between a skin unlock and the hero wearing the new skin.
    static constexpr float PLAYER_CHANGE_NEW_SKIN_DELAY = 3.0f;
    static constexpr float PLAYER_REVIVE_DELAY = 2.0f; ///< Wait between the hero's knock-down and the revive panel.
    static constexpr float PLAYER_REVIVE_INVINCIBLE_TIME = 3.0f; ///< Invincibility after a revive.

    // Hit streaks, reflection, slow motion and effects.
    /// Longest gap between two pushes of an enemy that continues its hit streak.
    static constexpr float HIT_STREAK_ALLOW_TIME = 1.05f;
    static constexpr int NORMAL_HIT_STREAK = 1; ///< Streak credit of a push with power below 1.
    static constexpr int FULL_CHARGE_HIT_STREAK = 3; ///< Streak credit of a push with power 1 or more.
    /// Damage multiplier of a reflected projectile when it hits an enemy.
    static constexpr float REFLECT_DAMAGE_SCALE = 4.0f;
    static constexpr float REFLECT_MIN_DAMAGE = 0.5f; ///< Lower bound of that multiplied damage.
    static constexpr float REFLECT_SPEED = 30.0f; ///< Speed of a reflected projectile.
    static constexpr float REFLECT_BOOSTED_SPEED = 60.0f; ///< Speed of a boosted reflected projectile.
    static constexpr float DEFAULT_SLOW_MO_SCALE = 0.2f; ///< Time scale of the default slow-motion effect.
    static constexpr float DEFAULT_SLOW_MO_DURATION = 0.5f; ///< Duration of the default slow-motion effect.
    /// Time scale of the level-transition slow motion, played when the hero is knocked down.
    static constexpr float TRANSITION_SLOW_MO_SCALE = 0.15f;
    static constexpr float TRANSITION_SLOW_MO_DURATION = 0.5f; ///< Its duration.
    /// Shortest interval between two repeats of a throttled effect.
    static constexpr float FX_DEFAULT_COOL_DOWN = 0.05f;
    static constexpr float FX_BLOW_COOL_DOWN = 0.2f; ///< Shortest interval between two blow effects.
    static constexpr float FX_SHAKE_CAMERA_DURATION = 2.0f; ///< Camera shake duration.

    // Combo.
    /// Seconds of scaled game time that a combo survives without a new hit.
    static constexpr float COMBO_PRESERVE_DURATION = 8.0f;
    /// Combo count at which the fever damage scale reaches its maximum.
    static constexpr int COMBO_NUMBER_FOR_MAX_DAMAGE = 200;
    /// Combo count at which fever starts; above it pushes use the fever damage rule.
    static constexpr int COMBO_NUMBER_BUFF = 10;
    static constexpr float COMBO_MIN_DAMAGE_SCALE = 1.25f; ///< Fever damage scale just above `COMBO_NUMBER_BUFF`.
    static constexpr float COMBO_MAX_DAMAGE_SCALE = 3.0f; ///< Fever damage scale at `COMBO_NUMBER_FOR_MAX_DAMAGE`.
    /// Push power below which fever raises the power, and the cap of that raise.
    static constexpr float COMBO_ADJUST_POWER_THRESHOLD = 1.5f;
    /// Combo counts above `COMBO_NUMBER_BUFF` over which the power raise reaches its full factor.
    static constexpr float COMBO_NUMBER_TO_ADJUST_POWER = 40.0f;
    static constexpr float COMBO_UI_FADE_OUT_DURATION = 2.0f; ///< Fade time of the combo counter.
    static constexpr float COMBO_UI_FADE_OUT_DELAY = 5.0f; ///< Wait before the combo counter fades.

    // Levels.
    static constexpr int EASY_LEVEL_START_NUMBER = 5; ///< First level number of the easy band of the level generator.
    static constexpr int HARD_LEVEL_START_NUMBER = 31; ///< First level at which up to two bonus chests drop.
    static constexpr int LEVEL_BONUS_NUMBER = 46; ///< First level at which up to three bonus chests drop.
    static constexpr int LEVELS_PER_TIER = 5; ///< Levels per tier: tier = (level − 1) / 5 in integer division.
    static constexpr float LEVEL_LENGTH_MULTIPLIER = 1.5f; ///< Scale of the level's length in cells.
    static constexpr int RANDOM_SEED = 42; ///< Fixed seed of the generator's own set-up and of the theme hue.
    /// Offset of the entrance and exit pieces as a fraction of a cell.
    static constexpr float LEVEL_ENTRANCE_OFFSET_SCALE = 0.52f;
    static constexpr float LEVEL_ENTRANCE_MOVE_DISTANCE = 20.0f; ///< Travel of the entrance piece when it moves in.
    static constexpr float LEVEL_EXTRANCE_MOVE_DURATION = 1.8f; ///< Duration of the entrance move.
    static constexpr float LEVEL_EXIT_MOVE_DELAY = 0.1f; ///< Delay before the exit piece moves in.
    static constexpr float LEVEL_EXIT_MOVE_DISTANCE = 40.0f; ///< Travel of the exit piece.
    static constexpr float LEVEL_EXIT_MOVE_DURATION = 1.8f; ///< Duration of the exit move.
    static constexpr float LEVEL_EXIT_ARROW_GLOW_COLOR = 0.4f; ///< Dim brightness of the pulsing exit arrow.
    static constexpr float LEVEL_EXIT_ARROW_GLOW_DURATION = 1.0f; ///< Duration of that pulse.
    /// Wait between covering the screen and building the next level.
    static constexpr float LEVEL_TRANSITION_WAIT = 0.3f;

    // Enemies.
    /// Base attack and defence level of an enemy = floor(tier × 3).
    static constexpr float ENEMY_STRENGTH_LEVEL_PER_TIER = 3.0f;
    static constexpr float ENEMY_HURT_STREAK_PRESERVE_TIME = 1.05f; ///< Time an enemy's hurt streak lasts.
    static constexpr float ENEMY_STUN_DURATION = 0.5f; ///< Stun time of a pushed enemy.
    static constexpr float ENEMY_STUN_MOVE_DURATION = 0.3f; ///< Duration of the stun push-back move.
    static constexpr float ENEMY_BOUNCE_BACK_DURATION = 0.3f; ///< Duration of an unstunnable enemy's bounce back.
    /// Push power on a weakened, stunned enemy that touches a fence volume of layer `OUTSIDE`.
    static constexpr float ENEMY_HIT_OUTSIDE_POWER = 0.25f;
    static constexpr float ENEMY_HIT_OUTSIDE_DAMAGE = 0.25f; ///< Damage in the same case.
    static constexpr float ENEMY_BLOW_UP_DURATION = 0.3f; ///< Duration of an enemy's blow-up flight.
    static constexpr float ENEMY_BLOW_UP_MOVE_Y = 0.5f; ///< Height of that flight.
    static constexpr float ENEMY_BLOW_UP_DISTANCE = 9.0f; ///< Distance of that flight.
    /// Distance from a blown-away enemy to the point where it disappears.
    static constexpr float ENEMY_DISAPPEAR_DISTANCE = 100.0f;
    static constexpr float ENEMY_FALL_OFF_CHECK_DISTANCE = 5.0f; ///< Probe distance of the fall-off-the-edge check.
    static constexpr float ENEMY_FALL_OFF_DURATION = 2.0f; ///< Duration of a fall off the edge.
    static constexpr float ENEMY_FALL_OFF_POS_Y = -80.0f; ///< Height an enemy falls to when it leaves the ground.
    static constexpr float ENEMY_HIT_GROUND_DURATION = 0.5f; ///< Duration of an enemy's landing.
    static constexpr float ENEMY_BURY_MOVE_Y = -1.0f; ///< Sink depth of a defeated enemy.
    static constexpr float ENEMY_BURY_DURATION = 0.5f; ///< Duration of that sink.
    /// Shortest time a knocked-down enemy lies on the ground.
    static constexpr float ENEMY_ON_GROUND_MIN_TIME = 1.5f;
    static constexpr float ENEMY_ON_GROUND_MAX_TIME = 3.0f; ///< Longest such time.
    /// Squared distance from the hero beyond which remaining enemies no longer matter.
    static constexpr float ENEMY_IRRELEVANT_SQR_DISTANCE = 900.0f;
    /// Squared distance within which an enemy's alert reaches others.
    static constexpr float ENEMY_ALERT_SQR_DISTANCE = 900.0f;
    static constexpr float ENEMY_ALERT_COOL_DOWN_TIME = 0.5f; ///< Shortest interval between two alerts.
    static constexpr float ENEMY_ALERT_RADIUS = 5.0f; ///< Radius of an alert.
    static constexpr float ENEMY_MOVING_ALERT_RADIUS = 14.0f; ///< Radius of the alert that follows the moving hero.
    static constexpr float ENEMY_THINK_DURATION = 1.0f; ///< Duration of an enemy's thinking state.
    static constexpr float ENEMY_MELEE_ATTACK_RADIUS = 2.5f; ///< Attack range of melee enemies.
    static constexpr float ENEMY_RANGED_ATTACK_RADIUS = 12.0f; ///< Attack range of ranged enemies.
    static constexpr float ENEMY_TRIPLE_SHOT_ANGLE = 10.0f; ///< Angle between the shots of a triple shot.
    static constexpr float ENEMY_FORM_GAP_SCALE = 1.2f; ///< Scale of formation gaps.
    static constexpr float ENEMY_FORM_NORMAL_GAP = 1.5f; ///< Default gap between enemies of a group.
    static constexpr float ENEMY_FORM_CIRCLE_GAP = 1.8000001f; ///< Gap of circle formations.
    static constexpr float ENEMY_FORM_RECT_MIN_GAP = 1.08f; ///< Smallest gap of rectangle formations.
    static constexpr float ENEMY_FORM_RECT_MAX_GAP = 1.8000001f; ///< Largest gap of rectangle formations.
    static constexpr float ENEMY_FORM_TRIANGLE_MIN_GAP = 1.2f; ///< Smallest gap of triangle formations.
    static constexpr float ENEMY_FORM_TRIANGLE_MAX_GAP = 1.8000001f; ///< Largest gap of triangle formations.
    static constexpr float ENEMY_PROJECTILE_DEFAULT_SPEED = 12.0f; ///< Speed of an enemy projectile at speed scale 1.

    // Props and explosions.
    static constexpr int PROP_SET_MIN_LEVEL = 2; ///< First level that may hold prop sets.
    static constexpr float PROP_SET_REQUIREMENT_SCALE = 0.68f; ///< Scale of prop-set level requirements.
    static constexpr float PROP_SET_BUTTON_OFFSET = 5.0f; ///< Distance of a prop set's remote button.
    static constexpr float PROP_FORCE_SCALE = 100.0f; ///< Impulse per unit of push power on a movable prop.
    static constexpr float PROP_ATTACK_MIN_LERP = 1.0f; ///< Prop push factor at attack level 0.
    /// Prop push factor at attack level `PROP_ATTACK_LERP_LEVEL` and above.
    static constexpr float PROP_ATTACK_MAX_LERP = 2.0f;
    static constexpr float PROP_ATTACK_LERP_LEVEL = 40.0f; ///< Attack level at which the prop push factor is full.
    /// Mass above which a prop stops the hero's dash and doubles the push factor.
    static constexpr float PROP_MASS_THRESHOLD = 3.0f;
    static constexpr float PROP_HIT_MOMENTUM = 5.0f; ///< Least speed × mass at which a moving prop hurts an enemy.
    static constexpr float PROP_SLOW_PLAYER_SCALE = 0.2f; ///< Speed loss of the hero per touching prop.
    static constexpr float PROP_HIT_ENEMY_POWER = 0.25f; ///< Push power of a prop hitting an enemy.
    static constexpr float PROP_HIT_ENEMY_DAMAGE = 0.25f; ///< Damage of a prop hitting an enemy.
    static constexpr float PROP_REMOTE_BUTTON_DURATION = 0.5f; ///< Press animation time of a remote button.
    static constexpr float PROP_REMOTE_BUTTON_DELAY = 0.2f; ///< Delay of that animation.
    static constexpr float PROP_REMOTE_BUTTON_LIFE_TIME = 2.0f; ///< Time a pressed remote button stays.
    static constexpr float PROP_REMOTE_BUTTON_DOWN_Y = -1.0f; ///< Sink depth of a used remote button.
    static constexpr float PROP_REMOTE_BUTTON_DOWN_TIME = 0.5f; ///< Duration of that sink.
    static constexpr float PROP_REMOTE_BUTTON_DOWN_DELAY = 1.0f; ///< Delay before that sink.
    static constexpr float EXPLOSION_BASE_FORCE = 200.0f; ///< Base force of an explosion on rigid bodies.
    static constexpr float EXPLOSION_BOOST_SCALE = 1.25f; ///< Force scale of a boosted explosion.
    static constexpr float EXPLOSION_BOOST_MIN_STRENGTH = 2.25f; ///< Least strength of a boosted explosion.
    static constexpr float EXPLOSION_COLLISOIN_TIME = 0.1f; ///< Time an explosion's trigger volume stays enabled.
    static constexpr float EXPLOSION_PUSH_ENEMY_POWER = 1.25f; ///< Push power of an explosion on an enemy.
    /// Squared speed above which an explosive prop goes off.
    static constexpr float EXPLOSIVE_TRIGGER_SQR_SPEED = 0.1f;

    // Reward game.
    /// Half-width of the targets' angular spread: their angles run from −35 to +35 degrees.
    static constexpr float REWARD_TARGET_ANGLE_RANGE = 35.0f;
    /// Base distance of a reward target from the ball stand.
    static constexpr float REWARD_TARGET_BASE_DISTANCE = 3.0f;
    static constexpr float REWARD_TARGET_SINGLE_DISTANCE = 6.0f; ///< Distance of a lone reward target.
    static constexpr float REWARD_TARGET_FINAL_SCALE = 1.3f; ///< Final scale of a shown reward target.
    static constexpr float REWARD_TARGET_Y_SCALE = 1.0f; ///< Vertical scale of a reward target.
    static constexpr float REWARD_TARGET_INIT_Y = -20.0f; ///< Start height of a rising reward target.
    static constexpr float REWARD_TARGET_FINAL_Y = 1.5f; ///< Final height of a reward target.
    static constexpr float REWARD_TARGET_SHAKE_Y = 1.55f; ///< Height of a reward target's idle bob.
    static constexpr float REWARD_TARGET_SHAKE_DURATION = 1.0f; ///< Period of that bob.
    static constexpr float REWARD_TARGET_DURATION = 0.25f; ///< Show and hide animation time of a reward target.
    static constexpr float REWARD_TARGET_UP_DURATION = 1.0f; ///< Rise time of a reward target.
    static constexpr float REWARD_TARGET_UP_DELAY = 0.3f; ///< Delay between the rises of successive targets.
    static constexpr float REWARD_BALL_STAND_OFFSET = 0.47f; ///< Offset factor of the ball stand's position.
    static constexpr float REWARD_BALL_DOWN_DURATION = 1.25f; ///< Descent time of the reward ball.
    static constexpr float REWARD_BALL_GLOW_DIM_VALUE = 0.4f; ///< Dim brightness of the ball's glow pulse.
    static constexpr float REWARD_BALL_GLOW_DURATION = 2.0f; ///< Duration of that pulse.
    static constexpr float REWARD_BALL_GLOW_WAIT_TIME = 1.0f; ///< Wait before that pulse.
    static constexpr float REWARD_BALL_INIT_Y = 30.0f; ///< Start height of the descending ball.
    static constexpr float REWARD_BALL_FINAL_Y = 0.9f; ///< Rest height of the ball.
    static constexpr float REWARD_BALL_SHAKE_Y = 1.15f; ///< Height of the ball's idle bob.
    static constexpr float REWARD_BALL_SHAKE_DURATION = 1.0f; ///< Period of that bob.

    // Camera.
    static constexpr float MIN_ZOOM_OUT_SCALE = 1.1f; ///< Camera distance multiplier after an attack with no charge.
    static constexpr float MAX_ZOOM_OUT_SCALE = 1.25f; ///< Same at full charge.
    static constexpr float MIN_ZOOM_OUT_DURATION = 0.3f; ///< Shortest zoom-out time.
    static constexpr float MIN_ZOOM_IN_BACK_DURATION = 1.0f; ///< Shortest zoom-back time.
    static constexpr engine::Ease ZOOM_IN_BACK_EASE = engine::Ease::InOutSine; ///< Easing of the zoom back.
    static constexpr float OFFSET_Y_FOR_REWARD_GAME = 3.5f; ///< Camera follow offset height during the reward game.
    static constexpr float OFFSET_Z_FOR_REWARD_GAME = -1.0f; ///< Camera follow offset depth during the reward game.

    // Cells, environment and the spinning tops.
    static constexpr float CELL_MAX_LENGTH = 44.0f; ///< Length bound of the cell layout.
    /// Slot units across a cell: the slot unit is the cell size divided by 9.
    static constexpr float SLOT_UNITS_ON_CELL = 9.0f;
    static constexpr float ENVIRONMENT_MAX_DEPTH = 616.0f; ///< Depth of the decorated environment.
    static constexpr float ENVIRONMENT_MAX_WIDTH = 246.40001f; ///< Width of the decorated environment.
    static constexpr float HUE_INCREMENT_PER_INDEX = 0.06513f; ///< Hue step of the theme colour per level.
    static constexpr float GYRO_ROTATE_SPEED = 720.0f; ///< Spin of a stable top, degrees per second.
    static constexpr float GYRO_UNSTABLE_ROTATE_SPEED = 240.0f; ///< Spin of an unstable top, degrees per second.
    static constexpr float GYRO_UNSTABLE_ANGLE_X = 12.0f; ///< Tilt of an unstable top.
    static constexpr float GYRO_BLOW_UP_ANGLE_X = -25.0f; ///< Tilt of a blown-up enemy's top.
    static constexpr float GYRO_DOWN_ON_GROUND_ANGLE_X = -55.0f; ///< Tilt of a fallen top.
    static constexpr float GYRO_DOWN_ON_GOURND_MOVE_Y = -0.28f; ///< Drop of a fallen enemy's top.

    // Coins and chests.
    static constexpr int POOL_INIT_COIN_NUMBER = 256; ///< Initial size of the coin pool.
    static constexpr bool COIN_MORE_FX = true; ///< Coins play their extra effects.
    static constexpr int MAX_ONE_LINE_COINS = 10; ///< Most coins in one line of coins.
    static constexpr float COIN_ROTATE_DURATION = 2.0f; ///< Period of a coin's idle spin.
    static constexpr float COIN_ON_GROUND_Y = 0.52f; ///< Height of a resting coin.
    static constexpr float COIN_COLLECT_MOVE_DISTANCE = 4.0f; ///< Rise of a collected coin.
    static constexpr float COIN_COLLECT_START_SIZE = 0.4f; ///< Start scale of a collected coin.
    static constexpr float COIN_COLLECT_END_SIZE = 0.8f; ///< End scale of a collected coin.
    static constexpr float COIN_COLLECT_ROTATE_Y = 720.0f; ///< Spin of a collected coin.
    static constexpr float COIN_COLLECT_DURATION = 0.5f; ///< Duration of the collect animation.
    static constexpr float ENEMY_COIN_CIRCLE_RADIUS = 1.5f; ///< Radius of the ring of coins a defeated enemy drops.
    static constexpr float ENEMY_COIN_START_Y = 1.0f; ///< Start height of those coins.
    static constexpr float REWARD_CHEST_OFFSET_Z = 0.25f; ///< Depth offset of reward chests.
    static constexpr float CHEST_GAP = 2.15f; ///< Gap between dropped chests.
    static constexpr float CHEST_DROP_DELAY = 0.25f; ///< Delay between successive chest drops.
    static constexpr float CHEST_DROP_HEIGHT = 50.0f; ///< Start height of a dropping chest.
    static constexpr float CHEST_DROP_DURATION = 0.25f; ///< Fall time of a chest.
    static constexpr float CHEST_SQUASH_X = 1.5f; ///< Landing squash scale, x.
    static constexpr float CHEST_SQUASH_Y = 0.25f; ///< Landing squash scale, y.
    static constexpr float CHEST_SQUASH_Z = 1.5f; ///< Landing squash scale, z.
    static constexpr float CHEST_SQUASH_DURATOIN = 0.1f; ///< Duration of the squash.
    static constexpr float CHEST_SINK_Y = -5.0f; ///< Sink depth of an emptied chest.
    static constexpr float CHEST_SINK_DURATION = 2.0f; ///< Duration of that sink.
    static constexpr float CHEST_BACK_ROTATE_X = 60.0f; ///< Tilt of a chest's back when it opens.
    static constexpr float CHEST_OPEN_DURATION = 0.4f; ///< Duration of the opening.
    static constexpr float CHEST_EXIT_DELAY = 0.4f; ///< Delay before an opened chest leaves.
    static constexpr int CHEST_COINS_BASE = 20; ///< Base coin count of a chest.
    static constexpr int CHEST_COINS_NORMAL_SCALE = 1; ///< Coin scale of a normal chest.
    static constexpr int CHEST_COINS_BONUS_SCALE = 2; ///< Coin scale of a bonus chest.
    static constexpr int CHEST_MAX_COINS = 150; ///< Most coins from one chest.
    static constexpr float CHEST_COINS_DURATOIN = 1.0f; ///< Time over which a chest releases its coins.
    static constexpr float CHEST_COIN_JUMP_DURATION = 0.35f; ///< Flight time of a chest coin.
    static constexpr float CHEST_COIN_JUMP_Y = 8.0f; ///< Jump height of a chest coin.

    // User interface and scene text.
    static constexpr float UI_ANIMATE_DURATION = 0.25f; ///< Standard UI fade and slide time.
    static constexpr float UI_LONG_DURATION = 0.5f; ///< Long UI fade time.
    static constexpr float UI_CHECK_POINT_TIPS_DURATION = 2.0f; ///< Time the check-point tip stays fully shown.
    static constexpr float UI_LOOP_SCALE = 1.05f; ///< Peak scale of pulsing UI elements.
    static constexpr float UI_LOOP_DURATION = 0.5f; ///< Half period of that pulse.
    static constexpr float UI_HIDE_MOVE_X = 450.0f; ///< Sideways distance from which sliding HUD elements enter.
    static constexpr float UI_PROGRESS_DURATION = 2.0f; ///< Duration of the skin progress bar animation.
    static constexpr float UI_REPLAY_DELAY = 2.0f; ///< Delay before the replay button of the revive panel fades in.
    static constexpr float UI_REVIVE_COUNT_DOWN = 5.0f; ///< Duration of the revive panel's count-down ring.
    static constexpr int UI_BUTTON_PITCH = 5; ///< Pitch level of the button sound.
    static constexpr float SCENE_TEXT_FADE_IN_DURATION = 0.2f; ///< Fade-in of a floating scene text.
    static constexpr float SCENE_TEXT_MOVE_Y = 1.25f; ///< Rise of a floating scene text.
    static constexpr float SCENE_TEXT_MOVE_DURATION = 0.6f; ///< Duration of that rise.
};
