#include "app/BotSession.h"

#include "app/ServicesStart.h"

#include <cmath>
#include <sstream>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "content/DummyAdsTemplates.h"
#include "devtools/WorldDev.h"
#include "engine/platform/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/AppManager.h"
#include "services/VeltoMob.h"
#include "game/GameManager.h"
#include "level/Chest.h"
#include "level/RegionManager.h"
#include "storage/PlayerData.h"

namespace {

/// Seconds rounded to milliseconds, so that the report reads well.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

} // namespace

std::string BotLevelResult::ToJsonLine() const {
    engine::Json line;
    line["level"] = level;
    line["result"] = result;
    line["gameSeconds"] = Milliseconds(gameSeconds);
    line["realSeconds"] = Milliseconds(realSeconds);
    line["knockDowns"] = knockDowns;
    line["revives"] = revives;
    line["enemiesDefeated"] = enemiesDefeated;
    line["totalEnemies"] = totalEnemies;
    line["coins"] = coins;
    line["startCoins"] = startCoins;
    line["startAttackLevel"] = startAttackLevel;
    line["startDefenseLevel"] = startDefenseLevel;
    return line.dump();
}

BotSession::BotSession(const Settings& settings) : _settings(settings), _level(settings.firstLevel) {
    PlayerData::Instance().levelNumber = _level;
    // The browser only moves on past a failed level; the app has started the game.
    _browser = _scene.root->AddComponent<WorldDev>();
    _browser->startsGame = false;
    // The services start as they do for a player, on the simulated ad network: its overlay is
    // what the bot sees and presses when it takes a revive.
    ServicesStart::StartNow();
}

// The services' objects belong to this session's scene; the next session starts them afresh.
BotSession::~BotSession() { VeltoMob::Reset(); }

void BotSession::BeginLevel() {
    _started = true;
    _levelStartGameTime = engine::Time::GameTimeAsDouble();
    _levelStartRealTime = std::chrono::steady_clock::now();
    _coinsSeen = PlayerData::Instance().coins;
    _coinsEarned = 0;
    _startCoins = PlayerData::Instance().coins;
    _startAttackLevel = PlayerData::Instance().attackLevel;
    _startDefenseLevel = PlayerData::Instance().defenseLevel;
    _replaysAtStart = _bot.ReplayPresses();
    _heroWasDown = false;
    _knockDowns = 0;
    _revives = 0;
    _defeated = 0;
    _total = 0;
    _bot.Reset();
}

BotLevelResult BotSession::EndLevel(const char* result) {
    BotLevelResult line;
    line.level = _level;
    line.result = result;
    line.gameSeconds = engine::Time::GameTimeAsDouble() - _levelStartGameTime;
    line.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _levelStartRealTime).count();
    line.knockDowns = _knockDowns;
    line.revives = _revives;
    line.enemiesDefeated = _defeated;
    line.totalEnemies = _total;
    line.coins = _coinsEarned;
    line.startCoins = _startCoins;
    line.startAttackLevel = _startAttackLevel;
    line.startDefenseLevel = _startDefenseLevel;
    if (line.result != "won") line.leftBehind = DescribeLeftBehind();
    ++_played;
    if (line.result == "won") ++_won;
    ++_level;
    _started = false;
    return line;
}

std::string BotSession::DescribeLeftBehind() const {
    constexpr std::size_t SHOWN = 4; // enough to see where they went; the count tells the rest
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    const EnemyManager* enemies = EnemyManager::instance;
    const std::size_t living = enemies ? enemies->CurrentEnemies().size() : 0;
    text << living << " enemies left";
    if (enemies) {
        std::size_t shown = 0;
        for (const Enemy* enemy : enemies->CurrentEnemies()) {
            if (shown++ == SHOWN) {
                text << "; ...";
                break;
            }
            const engine::Vector3 p = enemy->transform->Position();
            text << (shown == 1 ? ": " : "; ") << ToString(enemy->enemyType) << (enemy->isBoss ? " boss" : "")
                 << " of cell " << enemy->cellIndex << " at (" << p.x << ", " << p.y << ", " << p.z << ")"
                 << (enemy->IsDead() ? " dead" : "") << (enemy->IsBlownUp() ? " blown up" : "")
                 << (enemy->IsStunned() ? " stunned" : "") << (enemy->activated ? "" : " asleep")
                 << (enemy->IsVisible() ? " on screen" : "");
        }
    }
    if (const GameManager* game = GameManager::instance; game && game->player) {
        const engine::Vector3 hero = game->PlayerPosition();
        text << "; hero at (" << hero.x << ", " << hero.y << ", " << hero.z << ")"
             << (game->IsRewardGameStarted() ? " in the reward game" : "");
    }
    // With every enemy gone, what stood between the hero and the next level.
    int closedChests = 0;
    for (const engine::GameObject* root : engine::Scene::Active()->Roots())
        if (const Chest* chest = root->GetComponent<Chest>(); chest && root->ActiveInHierarchy() && !chest->IsOpen())
            ++closedChests;
    text << "; " << closedChests << " closed chests";
    if (const RegionManager* region = RegionManager::instance) {
        const engine::GameObject* exit = region->LevelExit();
        text << "; the exit " << (exit && exit->ActiveInHierarchy() ? "open" : "not shown");
    }
    return text.str();
}

std::optional<BotLevelResult> BotSession::Step() {
    std::optional<BotLevelResult> ended;
    if (!Finished()) {
        BotEyes::Look(_sight);
        if (!_started && _sight.shownLevel == _level) BeginLevel();
        if (_started) {
            if (_sight.heroDown && !_heroWasDown) {
                ++_knockDowns;
                _replaysAtKnockDown = _bot.ReplayPresses();
            }
            // Up again without a replay: the revive worked.
            if (!_sight.heroDown && _heroWasDown && _bot.ReplayPresses() == _replaysAtKnockDown) ++_revives;
            _heroWasDown = _sight.heroDown;

            // The HUD's balance: what it gains is earned, what it loses was spent.
            const int coins = PlayerData::Instance().coins;
            if (coins > _coinsSeen) _coinsEarned += coins - _coinsSeen;
            _coinsSeen = coins;

            const bool playingHere = _sight.shownLevel == _level;
            if (playingHere) {
                // The score board of the level as the progress bar shows it: defeats against the
                // level's own count, so enemies that went away undefeated still show as missing.
                if (EnemyManager* enemies = EnemyManager::instance) _defeated = enemies->defeatedEnemyCount;
                if (GameManager* game = GameManager::instance) _total = game->LevelEnemyCount();
            }
            const bool standing = playingHere && !_sight.heroDown && !_sight.revivePanelShown && !_sight.coverShown;
            const int gameOvers = _bot.ReplayPresses() - _replaysAtStart;
            const bool overtime = engine::Time::GameTimeAsDouble() - _levelStartGameTime >= _settings.maxSeconds;
            if (_sight.shownLevel == _level + 1) {
                ended = EndLevel("won");
            } else if (standing && (gameOvers >= GAME_OVERS_TO_FAIL || overtime)) {
                ended = EndLevel(gameOvers >= GAME_OVERS_TO_FAIL ? "failed" : "timeout");
                if (!Finished()) {
                    // On past the level, as the level browser's next button does.
                    _browser->level = _level - 1;
                    _browser->NextLevel();
                }
            }
            if (ended && !Finished()) BotEyes::Look(_sight);
        }
        const BotPlayer::Touch touch = Finished() ? BotPlayer::Touch{} : _bot.Decide(_sight);
        _engine.pointer.SetPointer(touch.position, touch.held);
    }
    _engine.runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);
    return ended;
}

void BotSession::Save() {
    if (AppManager::instance) AppManager::instance->OnApplicationFocus(false);
}
