/*
 * Keeps score of one attempt by comparing what each frame shows with what the frame before showed.
 * Watch must run once per frame, since a change is counted only at the frame where it appears.
 * Summary gives the counts for reading, while CanonicalText joins them with the live game state
 * and Digest hashes that text.
 */
#include "app/AttemptScore.h"

#include <charconv>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/EnemyType.h"
#include "game/GameManager.h"
#include "storage/DataHash.h"
#include "storage/PlayerData.h"

namespace {

/// The shortest text that reads back to the same number.
template <typename Number> std::string Exact(Number value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Exact(const engine::Vector3& p) { return Exact(p.x) + " " + Exact(p.y) + " " + Exact(p.z); }

} // namespace

// Coins owned already are taken as seen, so only later gains count as earned.
AttemptScore::AttemptScore(int level)
    : _level(level), _coinsSeen(PlayerData::Instance().coins), _startGameTime(engine::Time::GameTimeAsDouble()) {}

void AttemptScore::Watch() {
    ++_frames;
    BotEyes::Look(_sight);
    // Seeing the next level is the sign of a win. From then on only _frames still grows, so
    // nothing that happens in the next level enters this score.
    if (_sight.shownLevel == _level + 1) _won = true;
    if (_won) return; // the attempt is over; the next level is another one
    // Counts the moment of falling, not the frames spent lying down.
    if (_sight.heroDown && !_heroWasDown) ++_knockDowns;
    _heroWasDown = _sight.heroDown;
    const int coins = PlayerData::Instance().coins;
    // Spending lowers _coinsSeen but not the earnings: going 100, 130, 80, 90 earns 30 + 10 = 40.
    if (coins > _coinsSeen) _coinsEarned += coins - _coinsSeen;
    _coinsSeen = coins;
    if (const GameManager* game = GameManager::instance) {
        // A revive starts the hero's grace; a refused revive or a lost trial is a game over.
        if (game->HasReviveInvincible() && !_wasReviving) ++_revives;
        _wasReviving = game->HasReviveInvincible();
        // Adds the rise since the last frame; a counter that falls back is followed down without
        // counting.
        if (game->LevelTrials() > _trialsSeen) _gameOvers += game->LevelTrials() - _trialsSeen;
        _trialsSeen = game->LevelTrials();
        if (_sight.shownLevel == _level) _total = game->LevelEnemyCount();
    }
    // Copied, not summed, so the last value seen while this level was shown stays.
    if (const EnemyManager* enemies = EnemyManager::instance; enemies && _sight.shownLevel == _level)
        _defeated = enemies->defeatedEnemyCount;
}

// Digest hashes these bytes, so changing a label, the order of lines or the number format changes
// every digest and no longer matches those recorded before.
std::string AttemptScore::CanonicalText() const {
    std::string text;
    text += "level " + std::to_string(_level) + "\n";
    text += std::string("result ") + (_won ? "won" : "not won") + "\n";
    text += "frames " + std::to_string(_frames) + "\n";
    text += "gameTime " + Exact(engine::Time::GameTimeAsDouble()) + "\n";
    text += "realTime " + Exact(engine::Time::RealTimeAsDouble()) + "\n";
    text += "knockDowns " + std::to_string(_knockDowns) + "\n";
    text += "revives " + std::to_string(_revives) + "\n";
    text += "gameOvers " + std::to_string(_gameOvers) + "\n";
    text += "coinsEarned " + std::to_string(_coinsEarned) + "\n";
    text += "enemiesDefeated " + std::to_string(_defeated) + " of " + std::to_string(_total) + "\n";
    text += "record " + PlayerData::Instance().ToJson() + "\n";
    const engine::Random::State random = engine::Random::GetState();
    text += "random " + std::to_string(random.s0) + " " + std::to_string(random.s1) + " " + std::to_string(random.s2) +
            " " + std::to_string(random.s3) + "\n";
    if (const GameManager* game = GameManager::instance; game && game->player)
        text += "hero " + Exact(game->PlayerPosition()) + "\n";
    if (const EnemyManager* enemies = EnemyManager::instance) {
        // Enemies are written in list order, so the same enemies in another order give another
        // digest.
        for (const Enemy* enemy : enemies->CurrentEnemies()) {
            text += std::string("enemy ") + ToString(enemy->enemyType) + (enemy->isBoss ? " boss" : "") + " cell " +
                    std::to_string(enemy->cellIndex) + " at " + Exact(enemy->transform->Position()) +
                    (enemy->IsDead() ? " dead" : "") + "\n";
        }
    }
    return text;
}

// Builds the text anew, so it describes the game at the moment of the call.
std::string AttemptScore::Digest() const { return DataHash::CreateSHA256(CanonicalText()); }

engine::Json AttemptScore::Summary() const {
    engine::Json summary;
    summary["result"] = _won ? "won" : "not won";
    // Time since the attempt began, unlike the absolute clock in CanonicalText.
    summary["gameSeconds"] = engine::Time::GameTimeAsDouble() - _startGameTime;
    summary["knockDowns"] = _knockDowns;
    summary["revives"] = _revives;
    summary["gameOvers"] = _gameOvers;
    summary["coins"] = _coinsEarned;
    summary["enemiesDefeated"] = _defeated;
    summary["totalEnemies"] = _total;
    return summary;
}
