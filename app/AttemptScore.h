#pragma once
// The score of one attempt at a level, kept frame by frame as a person watching would keep it,
// and the game state at its end as one canonical text and its SHA-256 digest: what a recording
// writes at its end and a replay must reach again.
//
// The text holds the level and whether it was won, the frames and the game time, knock-downs,
// revives, game overs, coins earned, enemies defeated of the level's count, the player's record,
// the game-wide generator's state, the hero's place and every living enemy's place, printed
// exactly (a replay of the same input is the same to the last bit).
#include <string>

#include "app/BotEyes.h"
#include "engine/platform/Json.h"

class AttemptScore {
public:
    /// Starts watching an attempt at level, before its first frame.
    explicit AttemptScore(int level);

    /// After every frame.
    void Watch();

    bool Won() const { return _won; }
    std::string CanonicalText() const;
    /// SHA-256 of CanonicalText(), 64 lowercase hex digits.
    std::string Digest() const;
    /// The score for people: result, game seconds, knock-downs, revives, game overs, coins,
    /// enemies defeated and the level's enemies.
    engine::Json Summary() const;

private:
    int _level;
    BotSight _sight;
    bool _won = false;
    long _frames = 0;
    int _knockDowns = 0;
    int _revives = 0;
    int _gameOvers = 0;
    int _coinsEarned = 0;
    int _coinsSeen = 0;
    int _trialsSeen = 0;
    int _defeated = 0;
    int _total = 0;
    bool _heroWasDown = false;
    bool _wasReviving = false;
    double _startGameTime = 0.0;
};
