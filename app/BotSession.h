#pragma once
// A bot's run through a range of levels in the headless game: the app starts as it always does,
// then each frame the bot looks, moves the finger and the main loop advances 1/60 s of real time.
// The session keeps the score of each level as a person watching would (knock-downs, revives,
// game overs, coins) and moves on past a failed or overlong level with the level browser.
#include <chrono>
#include <optional>
#include <string>

#include "app/BotEyes.h"
#include "app/BotPlayer.h"
#include "app/HeadlessEngine.h"
#include "content/GameScene.h"

class WorldDev;

struct BotLevelResult {
    int level = 0;
    std::string result; ///< "won", "failed" or "timeout"
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    int knockDowns = 0;
    int revives = 0;
    int enemiesDefeated = 0;
    int totalEnemies = 0;
    int coins = 0; ///< coins earned in the level (before any spent on upgrades)
    /// The progress the level started with: coins held and the attack and defence levels.
    int startCoins = 0;
    int startAttackLevel = 1;
    int startDefenseLevel = 1;
    /// For a level that did not end: what was left of it and where, for people (not the report).
    std::string leftBehind;

    /// One line of JSON, without its line break.
    std::string ToJsonLine() const;
};

class BotSession {
public:
    /// Game overs after which a level counts as failed.
    static constexpr int GAME_OVERS_TO_FAIL = 3;

    struct Settings {
        int firstLevel = 1;
        int lastLevel = 10;
        double maxSeconds = 600.0; ///< game seconds a level may take
    };

    /// Starts the game at the first level over the progress that is loaded now.
    explicit BotSession(const Settings& settings);
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    /// One frame. Returns the result of a level that ended in it.
    std::optional<BotLevelResult> Step();
    bool Finished() const { return _level > _settings.lastLevel; }
    int LevelsWon() const { return _won; }
    int LevelsPlayed() const { return _played; }
    /// Saves progress as losing focus does.
    void Save();

private:
    struct Watch; ///< what the session remembers of the level being played
    void BeginLevel();
    BotLevelResult EndLevel(const char* result);
    /// The living enemies and where they are, and where the hero is, in one line.
    std::string DescribeLeftBehind() const;

    Settings _settings;
    HeadlessEngine _engine;
    content::GameScene _scene{content::GameScene::StartMode::ByAppManager};
    WorldDev* _browser = nullptr;
    BotSight _sight;
    BotPlayer _bot;

    int _level = 0;     ///< the level being played
    bool _started = false; ///< the level's first frame has been seen
    int _won = 0;
    int _played = 0;
    double _levelStartGameTime = 0.0;
    std::chrono::steady_clock::time_point _levelStartRealTime;
    int _coinsSeen = 0;   ///< the balance last frame
    int _coinsEarned = 0; ///< rises of the balance in this level (purchases lower it)
    int _startCoins = 0;
    int _startAttackLevel = 1;
    int _startDefenseLevel = 1;
    int _replaysAtStart = 0;
    int _replaysAtKnockDown = 0;
    bool _heroWasDown = false;
    int _knockDowns = 0;
    int _revives = 0;
    int _defeated = 0; ///< enemies defeated as of the last frame of the level
    int _total = 0;
};
