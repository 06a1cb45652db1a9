#pragma once
// The command line of spinbrawl: global options, then an optional command with its own options.
// Options are rows of a table (name, value, help, where they are accepted and what they set), so
// a new option or command is one more row, and the help text is printed from the same table.
#include <optional>
#include <string>
#include <vector>

enum class Command { Play, Progress, Level, Balance };

/// --ads: who plays the ad network (the simulated one by default).
enum class AdsChoice { None, Simulated, Bridge };

/// --dev: which developer tool the window opens on.
enum class DevTool { World, Models };

struct CommandLineOptions {
    bool showHelp = false;
    bool showVersion = false;
    Command command = Command::Play;
    std::optional<std::string> dataDirectory; ///< --data-dir
    bool json = false;                        ///< progress --json, level --json
    int level = 0;                            ///< level N: the level to build, 1 to PlayerData::MAX_LEVEL_NUMBER
    int checkPointCellIndex = 0;              ///< level --checkpoint K: the restart cell, 0 or more
    bool useCheckPoints = true;               ///< cleared by level --no-checkpoints
    bool headless = false;                    ///< --headless: no window, null render and audio
    std::optional<int> playLevel;             ///< --level N (1 to the last level): play it instead of the stored one
    std::optional<double> seconds;            ///< --seconds S: stop after S seconds of game time
    bool bot = false;                         ///< --bot: the bot plays
    int botFirstLevel = 1;                    ///< --levels A-B, 1 <= A <= B <= PlayerData::MAX_LEVEL_NUMBER
    int botLastLevel = 10;
    double botMaxSeconds = 600.0;             ///< --max-seconds S: game seconds a level may take
    std::optional<std::string> reportPath;    ///< --report FILE (standard output when not given)
    bool keepProgress = false;                ///< --keep-progress: the bot plays on the stored progress
    int windowWidth = 540;                    ///< --size WxH: the window's size in pixels
    int windowHeight = 960;
    std::optional<std::string> screenshotPath; ///< --screenshot FILE.png: play, save the picture, exit
    /// --screenshot-at knockdown: the hero is dragged into the enemies and never strikes; the
    /// picture is taken when it is knocked down and the revive panel shows, --seconds S
    /// (default 60) being how long to wait for it.
    bool screenshotAtKnockDown = false;
    bool requireInternet = false;             ///< --require-internet: block play while the network is unreachable
    std::optional<std::string> configServer;  ///< --config-server URL: the services configuration server
    AdsChoice ads = AdsChoice::Simulated;     ///< --ads none|simulated|bridge
    /// --dev world|models: the level browser or the enemy model gallery (with --level N as its
    /// level), with the time-scale keys and the frame rate; such a run saves no progress.
    std::optional<DevTool> dev;
    bool fps = false;                         ///< --fps: the frame-rate overlay over play
    // balance: the bot's report over levels (botFirstLevel to botLastLevel, default 1-30).
    std::string balanceOut = "balance";       ///< balance --out DIR
    std::optional<int> balanceJobs;           ///< balance --jobs N (default: one per core)
    double balanceTimeLimit = 120.0;          ///< balance --time-limit S: real seconds per level a process may take
    std::optional<std::string> balanceStartFrom; ///< balance --start-from FILE: an earlier balance.csv
    /// --start-progress COINS:ATTACK:DEFENSE: the bot's fresh progress holds these instead of the
    /// defaults (how balance starts a block of levels where an earlier run had been).
    struct BotStart {
        int coins = 0;
        int attackLevel = 1;
        int defenseLevel = 1;
    };
    std::optional<BotStart> botStart;
    /// --record FILE: keep the run's input and its end state in FILE, for --replay (a person at
    /// the window, or the headless bot on one level, --levels N-N).
    std::optional<std::string> recordPath;
    /// --replay FILE: play a recording again from its input and check its end state (headless,
    /// in the window, or up to a --screenshot).
    std::optional<std::string> replayPath;
};

class CommandLine {
public:
    struct Result {
        CommandLineOptions options;
        std::string error; ///< empty when the arguments were understood
    };

    /// Parses the arguments after the program name. `--name=value` and `--name value` both work.
    static Result Parse(const std::vector<std::string>& arguments);

    /// The synopsis, one line starting with "usage: spinbrawl".
    static std::string UsageLine();
    /// The whole help: the synopsis, then every option and command with what it does.
    static std::string Help();
};
