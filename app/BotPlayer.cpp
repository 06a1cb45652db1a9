#include "app/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Vector2;
using Kind = BotSight::Kind;

namespace {

/// Ground units a hero's edge lies from its centre.
constexpr float HERO_RADIUS = 1.0f;
/// A ball that moved this much since the last frame is flying, not waiting to be struck.
constexpr float BALL_MOVING = 0.05f;
/// How far off the line to the target a run-up still counts as aimed, in degrees.
constexpr float AIM_TOLERANCE_DEGREES = 12.0f;
/// Coins further than this (world units) are left lying: the fight goes on ahead.
constexpr float COIN_DETOUR = 8.0f;
/// A ride that has not carried the hero this far (world units) for STUCK_FRAMES frames is held
/// up by something in the way.
constexpr float STUCK_DISTANCE = 0.5f;
constexpr int STUCK_FRAMES = 45;
/// On the way to an enemy the hero is often held a moment by the crowd it rides into: only a
/// hold-up this long (frames) is something in the way.
constexpr int FIGHT_STUCK_FRAMES = 180;
/// Upgrade levels the defence may lag behind the attack before it is bought instead.
constexpr int DEFENSE_LAG = 6;
/// The same enemy is fought for up to this many frames while it stays near (then the nearest
/// again), so that its blows follow each other closely enough to knock it out.
constexpr int FOCUS_FRAMES = 240;
/// An enemy seen within this many world units of where the fought one was is that one.
constexpr float FOCUS_TRACK = 1.5f;
/// Further than this from the hero, world units, the fought enemy is let go for the nearest.
constexpr float FOCUS_RANGE = 10.0f;
/// Frames an enemy gone out of view is still gone after.
constexpr int ENEMY_MEMORY_FRAMES = 60;
/// Closer than this to where an enemy was last seen, the bot would have seen it if it were there.
constexpr float FORGET_NEAR = 2.0f;
/// Seconds of game time after a blow's end before the next is let go: the hero's physics step
/// that ends it must have run.
constexpr double BLOW_OVER_MARGIN = 0.025;
/// Seconds of game time before a blow ends at which the finger goes down for the next one:
/// within the drag's first quarter second, which the hero cannot be hurt in.
constexpr double PRESS_LEAD = 0.1;
/// World units beyond a quick blow's reach within which the hero already strikes at an enemy.
constexpr float FIGHT_MARGIN = 3.0f;
/// Drag magnitude that keeps the hero almost still while the charge builds.
constexpr float CREEP = 0.05f;
/// Drag magnitude of the last steps up to the reward ball, slow enough to stay on the line.
constexpr float BALL_APPROACH = 0.35f;
/// A reward target that moved less than this since the last look stands still, world units.
constexpr float TARGET_STILL = 0.01f;
/// Closing in on the ball by less than this is no progress, world units.
constexpr float BALL_PROGRESS = 0.02f;
/// Frames without progress towards the ball after which the hero is held by the fence.
constexpr int BALL_BLOCKED_FRAMES = 12;

Vector2 Direction(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    return length > 1e-4f ? d / length : Vector2(0.0f, 1.0f);
}

} // namespace

void BotPlayer::Reset() {
    _held = false;
    _heldFrames = 0;
    _tapping = Tap::None;
    _reviveTried = false;
    _ballSeen = false;
    _enemyMemory = 0;
    _focusFrames = 0;
    _ballAimLocked = false;
    _ballCharging = false;
    _searchingBack = false;
    _fightStillFrames = 0;
}

BotPlayer::Touch BotPlayer::Lift(Vector2 at) {
    _held = false;
    _heldFrames = 0;
    return {at, false};
}

BotPlayer::Touch BotPlayer::TapButton(Vector2 at, Tap which) {
    _tapping = which;
    _tapAt = at;
    _held = false;
    return {at, true};
}

BotPlayer::Touch BotPlayer::Drag(Vector2 direction, float magnitude, bool release) {
    if (!_held) {
        // A new drag starts where the finger goes down; it steers from the next frame on.
        _held = true;
        _heldFrames = 0;
        return {_anchor, true};
    }
    ++_heldFrames;
    // Screen right is ground +x and screen up is ground +z for the hero's drags.
    const Touch touch{_anchor + direction * (DRAG_PIXELS * magnitude), !release};
    if (release) {
        _held = false;
        _heldFrames = 0;
    }
    return touch;
}

BotPlayer::Touch BotPlayer::Decide(const BotSight& sight) {
    _anchor = {sight.screenSize.x * 0.5f, sight.screenSize.y * 0.3f};

    if (_tapping != Tap::None) {
        _tapping = Tap::None;
        return {_tapAt, false};
    }
    // The ad's overlay lies over everything, the revive panel included, and takes every touch.
    if (sight.adOverlay.shown) {
        if (_held) return Lift(_anchor);
        if (sight.adOverlay.successShown) {
            ++_adPresses;
            return TapButton(sight.adOverlay.successButton, Tap::Ad);
        }
        if (sight.adOverlay.okShown) {
            ++_adPresses;
            return TapButton(sight.adOverlay.okButton, Tap::Ad);
        }
        return {_anchor, false};
    }
    if (sight.revivePanelShown) {
        if (_held) return Lift(_anchor);
        if (sight.reviveButtonShown && !_reviveTried) {
            _reviveTried = true;
            ++_revivePresses;
            return TapButton(sight.reviveButton, Tap::Revive);
        }
        if (sight.replayButtonReady) {
            ++_replayPresses;
            return TapButton(sight.replayButton, Tap::Replay);
        }
        return {_anchor, false};
    }
    if (!sight.heroDown) _reviveTried = false;
    if (!sight.heroSeen || sight.heroDown || sight.coverShown) return Lift(_anchor);

    // At a check point: spend the purse. Attack first: blows that follow each other closely keep
    // the hero out of harm's way, and what its blows do decides how long a level takes; defence
    // only when it has fallen DEFENSE_LAG levels behind.
    const BotSight::UpgradeButton& attack = sight.attackUpgrade;
    const BotSight::UpgradeButton& defense = sight.defenseUpgrade;
    if (attack.pressable || defense.pressable) {
        if (_held) return Lift(_anchor + Vector2(0.0f, DRAG_PIXELS)); // finish the drag first
        const bool defenseFirst = defense.pressable && (!attack.pressable || defense.level + DEFENSE_LAG <= attack.level);
        ++_upgradePresses;
        return TapButton(defenseFirst ? defense.center : attack.center, Tap::Upgrade);
    }

    // A shot about to land is met with a strike, which sends it back.
    if (const BotSight::Thing* shot = Nearest(sight, Kind::EnemyShot);
        shot && (shot->ground - sight.heroGround).Magnitude() <= SHOT_DANGER) {
        const Vector2 towardsShot = Direction(sight.heroGround, shot->ground);
        return Drag(towardsShot, 1.0f, _held && _heldFrames >= SHOT_HOLD_FRAMES);
    }
    if (const BotSight::Thing* enemy = EnemyToFight(sight)) {
        _lastEnemy = *enemy;
        _enemyMemory = ENEMY_MEMORY_FRAMES;
        return FightEnemy(sight, *enemy);
    }
    // An enemy that just went out of view at the screen's edge is still there: on towards where
    // it was, or the camera swinging back and forth would swing the bot with it.
    if (_enemyMemory > 0) {
        --_enemyMemory;
        if ((_lastEnemy.ground - sight.heroGround).Magnitude() > FORGET_NEAR) return FightEnemy(sight, _lastEnemy);
        _enemyMemory = 0;
    }

    const BotSight::Thing* ball = Nearest(sight, Kind::RewardBall);
    const bool ballMoving = ball && _ballSeen && (ball->ground - _lastBall).Magnitude() > BALL_MOVING;
    _ballSeen = ball != nullptr;
    if (ball) _lastBall = ball->ground;
    if (ball && !ballMoving) return StrikeBall(sight, *ball);
    if (ball) return Lift(_anchor); // the ball is flying through the targets: watch

    if (const BotSight::Thing* chest = Nearest(sight, Kind::Chest)) {
        const float distance = (chest->ground - sight.heroGround).Magnitude() - chest->size * 0.5f - HERO_RADIUS;
        const Vector2 direction = Direction(sight.heroGround, Waypoint(sight, chest->ground));
        return Drag(direction, 1.0f, distance <= STRIKE_REACH && _heldFrames >= MIN_HOLD_FRAMES);
    }
    if (const BotSight::Thing* coin = Nearest(sight, Kind::Coin);
        coin && (coin->ground - sight.heroGround).Magnitude() <= COIN_DETOUR)
        return RideTo(sight, coin->ground);
    if (const BotSight::Thing* exit = Nearest(sight, Kind::Exit)) return RideTo(sight, exit->ground);

    // Nothing to go for on screen: ride on along the path. At its end, with the progress bar not
    // full, some enemy was left behind out of sight: ride back for it, and on again from the start.
    const int here = CellIndexOf(sight, sight.heroGround);
    const int last = static_cast<int>(sight.pathCells.size()) - 1;
    if (here < 0) return Lift(_anchor);
    if (sight.levelProgress >= 1.0f) {
        _searchingBack = false;
        if (here >= last) return Lift(_anchor);
    } else if (here >= last) {
        _searchingBack = true;
    } else if (here == 0) {
        _searchingBack = false;
    }
    const int next = _searchingBack ? std::max(here - 1, 0) : std::min(here + 1, last);
    return RideTo(sight, sight.pathCells[static_cast<std::size_t>(next)]);
}

BotPlayer::Touch BotPlayer::FightEnemy(const BotSight& sight, const BotSight::Thing& enemy) {
    const float distance = (enemy.ground - sight.heroGround).Magnitude() - enemy.size * 0.5f - HERO_RADIUS;
    const Vector2 way = Direction(sight.heroGround, Waypoint(sight, enemy.ground));
    // Near enemies the hero strikes blow after blow: a hero in a blow, or in the first moments of
    // a drag, cannot be hurt, each blow dashes it closer, and blows that follow within a second
    // knock out even what the hero's damage cannot hurt.
    // The next blow goes the moment this one is over: a blow's volume stays on until then, and
    // an enemy already inside it is struck again only when it comes on anew. The finger goes down
    // again just before the blow ends, so the drag's first moments cover the gap: there is no
    // moment between blows to be hurt in.
    const double blowEnds = _lastReleaseTime + sight.lightReach.seconds;
    const bool close = distance <= sight.lightReach.withDash + FIGHT_MARGIN;
    if (close) {
        if (!_held && sight.gameTime < blowEnds - PRESS_LEAD) return Lift(_anchor);
        if (_held && _heldFrames >= MIN_HOLD_FRAMES && sight.gameTime >= blowEnds + BLOW_OVER_MARGIN) {
            _lastReleaseTime = sight.gameTime;
            return Drag(way, 1.0f, true);
        }
        return Drag(way, 1.0f, false);
    }
    // On the way to an enemy further off, something may hold the hero up (a board slid across
    // the way in front of the enemies it guards): pressed against it, the hero would ride into it
    // for the rest of the level. Held up that long, a blow's dash carries it on as on a ride.
    if ((sight.heroGround - _fightFrom).Magnitude() > STUCK_DISTANCE) {
        _fightFrom = sight.heroGround;
        _fightStillFrames = 0;
    } else {
        ++_fightStillFrames;
    }
    const bool stuck = _fightStillFrames >= FIGHT_STUCK_FRAMES && _held && _heldFrames >= MIN_HOLD_FRAMES;
    if (stuck) _fightStillFrames = 0;
    return Drag(way, 1.0f, stuck);
}

const BotSight::Thing* BotPlayer::BestTarget(const BotSight& sight, Vector2 ball) const {
    // A target that stands still is a sure hit; a swinging one only if nothing stands still. Then
    // the one worth most, and between equals the nearest to the ball.
    const BotSight::Thing* best = nullptr;
    auto still = [](const BotSight::Thing& t) { return t.motion.Magnitude() <= TARGET_STILL; };
    for (const BotSight::Thing& thing : sight.things) {
        if (thing.kind != Kind::RewardTarget) continue;
        if (!best) {
            best = &thing;
            continue;
        }
        if (still(thing) != still(*best)) {
            if (still(thing)) best = &thing;
            continue;
        }
        if (thing.value > best->value ||
            (thing.value == best->value &&
             (thing.ground - ball).SqrMagnitude() < (best->ground - ball).SqrMagnitude()))
            best = &thing;
    }
    return best;
}

BotPlayer::Touch BotPlayer::StrikeBall(const BotSight& sight, const BotSight::Thing& ball) {
    if (!_ballAimLocked) {
        const BotSight::Thing* best = BestTarget(sight, ball.ground);
        _aim = best ? Direction(ball.ground, best->ground) : Direction(sight.heroGround, ball.ground);
    }
    const Vector2 runUp = ball.ground - _aim * BALL_RUN_UP;
    const Vector2 towardsBall = ball.ground - sight.heroGround;
    const float cosine = Vector2::Dot(Direction(sight.heroGround, ball.ground), _aim);
    const bool aimed = (runUp - sight.heroGround).Magnitude() < 1.0f ||
                       (cosine >= std::cos(AIM_TOLERANCE_DEGREES * 0.01745329f) &&
                        towardsBall.Magnitude() <= BALL_RUN_UP + 1.5f);
    // Once lined up the bot commits to the strike along that line: a swinging target would
    // otherwise keep it lining up again for ever.
    if (aimed && !_ballAimLocked) {
        _ballAimLocked = true;
        _ballCreepFrames = 0;
        _ballClosest = towardsBall.Magnitude();
    }
    if (!_ballAimLocked) return RideTo(sight, runUp);

    // Closer along the line until the quick strike reaches the ball, or until the fence in front
    // of the stand stops the hero; then the strike that reaches from there.
    const Vector2 strike = Direction(sight.heroGround, ball.ground);
    const float gap = towardsBall.Magnitude() - ball.size * 0.5f;
    if (gap < _ballClosest - BALL_PROGRESS) {
        _ballClosest = gap;
        _ballCreepFrames = 0;
    } else {
        ++_ballCreepFrames;
    }
    // A dash is not counted on: the fence stops it.
    const bool blocked = _ballCreepFrames >= BALL_BLOCKED_FRAMES;
    const bool lightReaches = gap <= sight.lightReach.volume;
    if (!_ballCharging && lightReaches && _held && _heldFrames >= MIN_HOLD_FRAMES) return ReleaseAtBall(strike);
    // Held short of the ball: the full charge's strike, the one that reaches furthest.
    if (blocked && !lightReaches) _ballCharging = true;
    if (_ballCharging) {
        if (_held && (sight.fullCharged || _heldFrames >= MAX_CHARGE_FRAMES)) return ReleaseAtBall(strike);
        return Drag(strike, CREEP, false);
    }
    return Drag(strike, BALL_APPROACH, false);
}

BotPlayer::Touch BotPlayer::ReleaseAtBall(Vector2 strike) {
    _ballAimLocked = false;
    _ballCharging = false;
    return Drag(strike, 1.0f, true);
}

BotPlayer::Touch BotPlayer::RideTo(const BotSight& sight, Vector2 target) {
    // Held up on the way (a board across the path, a crate, a corner): a blow's dash carries the
    // hero on where riding cannot.
    if ((sight.heroGround - _rideFrom).Magnitude() > STUCK_DISTANCE) {
        _rideFrom = sight.heroGround;
        _rideStillFrames = 0;
    } else {
        ++_rideStillFrames;
    }
    const bool stuck = _rideStillFrames >= STUCK_FRAMES;
    if (stuck && _held && _heldFrames >= MIN_HOLD_FRAMES) _rideStillFrames = 0;
    return Drag(Direction(sight.heroGround, Waypoint(sight, target)), 1.0f, stuck && _heldFrames >= MIN_HOLD_FRAMES);
}

const BotSight::Thing* BotPlayer::EnemyToFight(const BotSight& sight) {
    // The enemy struck last is followed from frame to frame by where it went: a blow sends it a
    // few units away, so the nearest one is often another by the next frame.
    if (_focusFrames > 0) {
        const BotSight::Thing* followed = nullptr;
        float best = FOCUS_TRACK * FOCUS_TRACK;
        for (const BotSight::Thing& thing : sight.things) {
            if (thing.kind != Kind::Enemy) continue;
            const float moved = (thing.ground - _focus).SqrMagnitude();
            if (moved <= best) {
                followed = &thing;
                best = moved;
            }
        }
        if (followed && (followed->ground - sight.heroGround).Magnitude() <= FOCUS_RANGE) {
            --_focusFrames;
            _focus = followed->ground;
            return followed;
        }
    }
    const BotSight::Thing* nearest = Nearest(sight, Kind::Enemy);
    _focusFrames = nearest ? FOCUS_FRAMES : 0;
    if (nearest) _focus = nearest->ground;
    return nearest;
}

const BotSight::Thing* BotPlayer::Nearest(const BotSight& sight, Kind kind) const {
    const BotSight::Thing* nearest = nullptr;
    float best = 0.0f;
    for (const BotSight::Thing& thing : sight.things) {
        if (thing.kind != kind) continue;
        const float distance = (thing.ground - sight.heroGround).SqrMagnitude();
        if (!nearest || distance < best) {
            nearest = &thing;
            best = distance;
        }
    }
    return nearest;
}

int BotPlayer::CellIndexOf(const BotSight& sight, Vector2 ground) const {
    int found = -1;
    float best = 0.0f;
    for (std::size_t i = 0; i < sight.pathCells.size(); ++i) {
        const Vector2 d = ground - sight.pathCells[i];
        const float distance = std::max(std::fabs(d.x), std::fabs(d.y));
        if (found < 0 || distance < best) {
            found = static_cast<int>(i);
            best = distance;
        }
    }
    return found;
}

Vector2 BotPlayer::Waypoint(const BotSight& sight, Vector2 target) const {
    const int here = CellIndexOf(sight, sight.heroGround);
    const int there = CellIndexOf(sight, target);
    if (here < 0 || there < 0 || std::abs(there - here) <= 1) return target;
    return sight.pathCells[static_cast<std::size_t>(here + (there > here ? 1 : -1))];
}
