/*
 * Turns the argument list into checked options, and prints the usage and help from the same tables
 * that drive the parse. One pass from left to right looks each argument up; a table row's handler
 * either sets an option directly or sets aside the raw text. Once the whole line is read, the raw
 * texts are converted and the combinations checked, so the order in which a command's options are
 * given does not matter. The first problem found stops the parse and is returned as an error text;
 * an empty text means success.
 */
#include "app/CommandLine.h"

#include "engine/platform/AppInfo.h"
#include "services/Internal/Ads/AdsServerConfig.h"
#include "storage/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

/// Where an option is accepted, one bit per command. Before a command word the command is Play.
using CommandMask = unsigned;
// The enumerator is the position of the bit, so Bit(Command::Progress) | Bit(Command::Level)
// accepts an option after either word. Enumerators must stay below the bit width of unsigned,
// since a larger shift is undefined.
constexpr CommandMask Bit(Command command) { return 1u << static_cast<unsigned>(command); }
// Also a marker: the code below compares a mask with this value to tell global options from a
// command's own. An option that lists each command's bit separately would not count as global.
constexpr CommandMask EVERYWHERE = ~0u;

/// Scratch of the parse: raw values that are checked once the whole line is read.
struct PendingValues {
    // The bare N after the word "level", not an option's value; once it is set, a second bare
    // argument is refused. Like the other views here it points into the argument strings given to
    // Parse, so nothing may keep it after they are gone. What the options keep is copied or
    // converted first.
    std::optional<std::string_view> level;
    std::optional<std::string_view> checkPoint;
    std::optional<std::string_view> playLevel;
    std::optional<std::string_view> seconds;
    std::optional<std::string_view> levels;
    std::optional<std::string_view> maxSeconds;
    std::optional<std::string_view> size;
    std::optional<std::string_view> screenshotAt;
    std::optional<std::string_view> configServer;
    std::optional<std::string_view> ads;
    std::optional<std::string_view> dev;
    std::optional<std::string_view> jobs;
    std::optional<std::string_view> timeLimit;
    std::optional<std::string_view> botStart;
    // Tested only after the whole line is read, so "--levels 3-5 --bot" is as good as "--bot
    // --levels 3-5". The balance command takes --levels too and sets this as well, but its checks
    // do not look at it.
    bool botOnly = false; ///< an option that only the bot takes was given
};

// One row of the option table. The same row decides how the option is parsed, where it is accepted
// and how it is shown in the usage and the help, so a new option needs only a row, plus a check in
// ApplyPending if its value can be wrong.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName; ///< empty for a flag
    std::string_view help;
    CommandMask acceptedIn;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing;
    // that lets the table be constexpr. It returns nothing and so cannot refuse a value: text that
    // needs checking goes to pending. For a flag the value is empty.
    void (*apply)(CommandLineOptions& options, PendingValues& pending, std::string_view value);
};

// One command word, matched exactly as typed, with the enumerator that selects its options and its
// checks.
struct CommandSpec {
    std::string_view name;
    Command command;
    std::string_view help;
};

// The help texts below name the last level as a literal.
static_assert(PlayerData::MAX_LEVEL_NUMBER == 100000, "update the level range in the help texts and README.md");

// The order of the rows is the order in the usage line and the help. The handlers assign rather
// than add, so an option given twice keeps its last value.
constexpr OptionSpec OPTIONS[] = {
    {"--version", "", "print the version and exit", EVERYWHERE,
     [](CommandLineOptions& o, PendingValues&, std::string_view) { o.showVersion = true; }},
    {"--help", "", "print this help and exit", EVERYWHERE,
     [](CommandLineOptions& o, PendingValues&, std::string_view) { o.showHelp = true; }},
    {"--data-dir", "DIR",
     "keep progress and settings in DIR (default: $SPINBRAWL_DATA_DIR, else $XDG_DATA_HOME/spinbrawl, "
     "else ~/.local/share/spinbrawl)",
     EVERYWHERE, [](CommandLineOptions& o, PendingValues&, std::string_view value) { o.dataDirectory = std::string(value); }},
    {"--json", "", "print it as one JSON object on one line", Bit(Command::Progress) | Bit(Command::Level),
     [](CommandLineOptions& o, PendingValues&, std::string_view) { o.json = true; }},
    {"--checkpoint", "K", "build it as restarted from the check point on cell K (default 0, the start)",
     Bit(Command::Level), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.checkPoint = value; }},
    {"--no-checkpoints", "", "build it without check points", Bit(Command::Level),
     [](CommandLineOptions& o, PendingValues&, std::string_view) { o.useCheckPoints = false; }},
    {"--headless", "", "play without a window (null drawing and sound, 1/60 s of real time per frame)",
     Bit(Command::Play), [](CommandLineOptions& o, PendingValues&, std::string_view) { o.headless = true; }},
    {"--level", "N", "start at level N (1 to 100000) instead of the stored level", Bit(Command::Play),
     [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.playLevel = value; }},
    {"--seconds", "S", "stop after S seconds of game time and save progress", Bit(Command::Play),
     [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.seconds = value; }},
    {"--bot", "", "let the bot play levels 1-10 and report each as a line of JSON (replaces the stored progress)",
     Bit(Command::Play), [](CommandLineOptions& o, PendingValues&, std::string_view) { o.bot = true; }},
    {"--levels", "A-B", "the bot plays levels A to B, 1 <= A <= B <= 100000 (default 1-10; for balance 1-30)",
     Bit(Command::Play) | Bit(Command::Balance),
     [](CommandLineOptions&, PendingValues& p, std::string_view value) {
         p.levels = value;
         p.botOnly = true;
     }},
    {"--max-seconds", "S", "the bot gives up a level after S seconds of game time (default 600)", Bit(Command::Play),
     [](CommandLineOptions&, PendingValues& p, std::string_view value) {
         p.maxSeconds = value;
         p.botOnly = true;
     }},
    {"--report", "FILE", "write the bot's report to FILE instead of standard output", Bit(Command::Play),
     [](CommandLineOptions& o, PendingValues& p, std::string_view value) {
         // The path goes straight into the options because any non-empty text will do at this
         // point. Whether --bot and --headless are there as well is checked after the parse.
         o.reportPath = std::string(value);
         p.botOnly = true;
     }},
    {"--keep-progress", "", "the bot plays on the stored progress instead of fresh progress", Bit(Command::Play),
     [](CommandLineOptions& o, PendingValues& p, std::string_view) {
         o.keepProgress = true;
         p.botOnly = true;
     }},
    {"--start-progress", "C:A:D",
     "the bot's fresh progress holds C coins (0 to 999999999) and attack and defence levels A and D (1 to "
     "100000) instead of none and 1",
     Bit(Command::Play), [](CommandLineOptions&, PendingValues& p, std::string_view value) {
         p.botStart = value;
         p.botOnly = true;
     }},
    {"--size", "WxH", "open the window W pixels wide and H high (default 540x960)", Bit(Command::Play),
     [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.size = value; }},
    {"--screenshot", "FILE", "play for --seconds S (default 2) of game time, save the window's picture as a PNG and exit",
     Bit(Command::Play), [](CommandLineOptions& o, PendingValues&, std::string_view value) { o.screenshotPath = std::string(value); }},
    {"--screenshot-at", "WHEN",
     "when the screenshot is taken: seconds (after --seconds, the default) or knockdown (the hero is dragged "
     "straight ahead into the enemies and never strikes; the picture is taken when it is knocked down and the "
     "revive panel shows; --seconds S, default 60, is how long to wait)",
     Bit(Command::Play), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.screenshotAt = value; }},
    {"--require-internet", "", "watch the network and freeze the game behind a notice while it is unreachable",
     Bit(Command::Play), [](CommandLineOptions& o, PendingValues&, std::string_view) { o.requireInternet = true; }},
    {"--config-server", "URL",
     "ask the services configuration server at URL whether ads are on (default: $SPINBRAWL_CONFIG_SERVER, "
     "else a local address where nothing answers, so ads stay on)",
     Bit(Command::Play), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.configServer = value; }},
    {"--ads", "WHO",
     "who plays the ad network: simulated (the default, drawn in the game), bridge (the network's wrapper in a "
     "Java VM, when Java is installed) or none (no ads)",
     Bit(Command::Play), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.ads = value; }},
    {"--dev", "TOOL",
     "open a developer tool instead of the game and save no progress: world (the level browser: previous, "
     "restart and next buttons, at --level N) or models (every enemy kind as boss and ordinary enemy; Space "
     "lays them out again, - and = step the level, H hits one of each kind); both take [ ] \\ for the time "
     "scale and P to pause, and show the frame rate",
     Bit(Command::Play), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.dev = value; }},
    {"--fps", "", "show the frame rate over play in the window", Bit(Command::Play),
     [](CommandLineOptions& o, PendingValues&, std::string_view) { o.fps = true; }},
    {"--out", "DIR", "write balance.csv, the SVG plots and index.html into DIR (default ./balance)",
     Bit(Command::Balance), [](CommandLineOptions& o, PendingValues&, std::string_view value) { o.balanceOut = std::string(value); }},
    {"--jobs", "N",
     "play in N processes side by side, each a block of levels from fresh progress (default: one per core; "
     "1 plays them all on one progress, as the bot's own run does)",
     Bit(Command::Balance), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.jobs = value; }},
    {"--start-from", "FILE",
     "start each block's first level from the progress an earlier report's balance.csv FILE recorded for "
     "it (levels it lacks start fresh)",
     Bit(Command::Balance), [](CommandLineOptions& o, PendingValues&, std::string_view value) { o.balanceStartFrom = std::string(value); }},
    {"--time-limit", "S", "real seconds per level a process may take before it is stopped (default 120)",
     Bit(Command::Balance), [](CommandLineOptions&, PendingValues& p, std::string_view value) { p.timeLimit = value; }},
    {"--record", "FILE",
     "record the attempt's input and end state in FILE for --replay: a person's play in the window (until it "
     "closes or --seconds), or with --headless --bot one level, --levels N-N",
     Bit(Command::Play), [](CommandLineOptions& o, PendingValues&, std::string_view value) { o.recordPath = std::string(value); }},
    {"--replay", "FILE",
     "play a recording again and check that it ends as it did (exit 1 when not): in the window at its pace, "
     "with --headless as fast as it goes, or with --screenshot PNG after --seconds S (default: at its end); "
     "the stored progress is left alone",
     Bit(Command::Play), [](CommandLineOptions& o, PendingValues&, std::string_view value) { o.replayPath = std::string(value); }},
};

// Play has no row because it is what runs without a command word. Typing "play" is therefore an
// unexpected argument.
constexpr CommandSpec COMMANDS[] = {
    {"progress", Command::Progress, "print the saved progress, one \"name: value\" line per field"},
    {"level", Command::Level, "build level N (1 to 100000) as a level start does and print its layout as JSON"},
    {"balance", Command::Balance,
     "let the bot play levels headless in parallel processes and write a report of each level as CSV, SVG "
     "plots and an HTML page"},
};

/// The whole of text as a decimal integer, or nothing.
std::optional<int> ParseInteger(std::string_view text) {
    // from_chars skips no spaces and takes no plus sign, but it does accept a minus, so callers
    // check the range themselves. "12x" stops at the x and fails the test against end; empty text
    // and numbers too large for int come back as errors.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

/// The most seconds of game time a run or a bot level may take, about 31 years.
constexpr double MAX_SECONDS = 1e9;

/// The whole of text as a number from 0 to MAX_SECONDS, or nothing.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Written as !(value >= 0) so that "nan", which from_chars can read, is refused too: each
    // comparison with it is false, and value < 0 would let it through. Infinity fails the upper
    // bound.
    if (error != std::errc() || stop != end || !(value >= 0) || value > MAX_SECONDS) return std::nullopt;
    return value;
}

// The test for a value comes first, so a failed ParseInteger can be passed in directly and counts
// as out of range.
bool IsLevelNumber(std::optional<int> value) { return value && *value >= 1 && *value <= PlayerData::MAX_LEVEL_NUMBER; }

/// A level number from 1 to the last level from text, or an error text naming what.
std::string ParseLevel(std::string_view text, const char* what, int& level) {
    // On an error level keeps its earlier value; the empty string returned at the end is the sign
    // of success.
    std::optional<int> value = ParseInteger(text);
    if (!IsLevelNumber(value))
        return std::string(what) + " '" + std::string(text) + "' is not a whole number from 1 to " +
               std::to_string(PlayerData::MAX_LEVEL_NUMBER);
    level = *value;
    return "";
}

/// "A-B" with 1 <= A <= B <= the last level into the bot's level range; an error text, or empty.
std::string ParseLevelRange(std::string_view text, CommandLineOptions& options) {
    // Built up front because a missing dash, a bad number and a reversed range all give the same
    // message.
    const std::string bad = "level range '" + std::string(text) + "' is not A-B with 1 <= A <= B <= " +
                            std::to_string(PlayerData::MAX_LEVEL_NUMBER);
    // The first dash splits the text: "5-10" gives 5 and 10. "-5-10" leaves nothing before the
    // dash and is refused, and "5--10" gives -10 as the last level, which is out of range.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return bad;
    std::optional<int> first = ParseInteger(text.substr(0, dash));
    std::optional<int> last = ParseInteger(text.substr(dash + 1));
    if (!IsLevelNumber(first) || !IsLevelNumber(last) || *last < *first) return bad;
    // Both ends are written only after both have passed, so a refused range leaves the options as
    // they were.
    options.botFirstLevel = *first;
    options.botLastLevel = *last;
    return "";
}

/// Checks the raw values against their command; an error text, or empty when all is well.
std::string ApplyPending(const PendingValues& pending, CommandLineOptions& options) {
    // The checks run in a fixed order and the first that fails is the one reported. Several of
    // them read options set by earlier ones, so moving a block can change what is accepted and not
    // just which message appears.
    if (options.command == Command::Play) {
        if (pending.playLevel) {
            // Parsed into a local because options.playLevel has to stay unset unless the option
            // was given; later checks use its presence to tell.
            int level = 0;
            if (std::string error = ParseLevel(*pending.playLevel, "level number", level); !error.empty()) return error;
            options.playLevel = level;
        }
        if (pending.seconds) {
            std::optional<double> seconds = ParseSeconds(*pending.seconds);
            // Zero passes here, unlike for --max-seconds and --time-limit further down.
            if (!seconds) return "seconds '" + std::string(*pending.seconds) + "' is not a number from 0 to 1000000000";
            options.seconds = *seconds;
        }
        if (pending.botOnly && !options.bot)
            return "--levels, --max-seconds, --report, --keep-progress and --start-progress need --bot";
        if (pending.botStart) {
            const std::string bad = "start progress '" + std::string(*pending.botStart) +
                                    "' is not C:A:D with 0 <= C <= " + std::to_string(PlayerData::MAX_COINS) +
                                    " and 1 <= A, D <= " + std::to_string(PlayerData::MAX_UPGRADE_LEVEL);
            const std::string_view text = *pending.botStart;
            const std::size_t first = text.find(':');
            // When the first colon is missing, this passes npos on instead of searching from first
            // + 1, which would wrap round to 0. One test of second then covers both missing
            // colons.
            const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
            if (second == std::string_view::npos) return bad;
            std::optional<int> coins = ParseInteger(text.substr(0, first));
            // For "500:3:2" the colons are at 3 and 5, so the coins are characters 0 to 2, the
            // attack level is the one character at 4 and the defence level starts at 6. With a
            // fourth part, as in "1:2:3:4", the last piece is "3:4", which is not an integer and
            // is refused.
            std::optional<int> attack = ParseInteger(text.substr(first + 1, second - first - 1));
            std::optional<int> defense = ParseInteger(text.substr(second + 1));
            auto upgrade = [](std::optional<int> level) {
                return level && *level >= 1 && *level <= PlayerData::MAX_UPGRADE_LEVEL;
            };
            // Coins may be 0 but the two upgrade levels start at 1. The null tests come before the
            // values are read.
            if (!coins || *coins < 0 || *coins > PlayerData::MAX_COINS || !upgrade(attack) || !upgrade(defense)) return bad;
            if (options.keepProgress) return "--start-progress makes fresh progress: leave out --keep-progress";
            options.botStart = CommandLineOptions::BotStart{*coins, *attack, *defense};
        }
        // A picture of the bot at play takes one level and a time; the bot's report run takes a range.
        if (options.bot && !options.screenshotPath && (options.playLevel || options.seconds))
            return "the bot takes --levels and --max-seconds instead of --level and --seconds";
        if (options.screenshotPath && options.headless) return "--screenshot needs the window: leave out --headless";
        // The window's bot run plays on screen and reports nothing, and a headless run has no window
        // to size: taking these quietly would let a script believe they did something.
        if (options.reportPath && options.bot && !options.headless) return "--report needs --headless";
        if (pending.size && options.headless) return "--size needs the window: leave out --headless";
        // Both words need --screenshot. "seconds" names the default and changes nothing;
        // "knockdown" sets a flag that the developer tool check below reads, so this block has to
        // stay above that one.
        if (pending.screenshotAt) {
            if (!options.screenshotPath) return "--screenshot-at needs --screenshot FILE";
            if (*pending.screenshotAt == "knockdown") {
                if (options.bot) return "--screenshot-at knockdown steers the hero itself: leave out --bot";
                options.screenshotAtKnockDown = true;
            } else if (*pending.screenshotAt != "seconds") {
                return "screenshot moment '" + std::string(*pending.screenshotAt) + "' is not seconds or knockdown";
            }
        }
        if (pending.size) {
            const std::string_view text = *pending.size;
            const std::size_t x = text.find('x');
            // Without an x both sides become empty and fail the test below. For "540x960" the x is
            // at 3, giving 540 and 960; a second x would end up in the height and make it
            // unreadable.
            std::optional<int> width = x == std::string_view::npos ? std::nullopt : ParseInteger(text.substr(0, x));
            std::optional<int> height = x == std::string_view::npos ? std::nullopt : ParseInteger(text.substr(x + 1));
            if (!width || !height || *width < 64 || *height < 64 || *width > 8192 || *height > 8192)
                return "size '" + std::string(text) + "' is not WxH with each from 64 to 8192";
            options.windowWidth = *width;
            options.windowHeight = *height;
        }
        // Has to come before the recording checks, which compare the first and last level to see
        // that only one is played.
        if (pending.levels) {
            if (std::string error = ParseLevelRange(*pending.levels, options); !error.empty()) return error;
        }
        if (pending.configServer) {
            using Velto::Mob::Internal::Ads::AdsServerConfig;
            // The check returns an error text, empty when the address is accepted, and only then
            // is the address copied into the options.
            const std::string error = AdsServerConfig::CheckServerAddress(*pending.configServer);
            if (!error.empty()) return "configuration server " + error;
            options.configServer = std::string(*pending.configServer);
        }
        // An unknown word is refused rather than replaced by the default. The recording and replay
        // checks look at pending.ads instead of options.ads, so even "--ads simulated" counts as
        // given and is refused there.
        if (pending.ads) {
            if (*pending.ads == "none") options.ads = AdsChoice::None;
            else if (*pending.ads == "simulated") options.ads = AdsChoice::Simulated;
            else if (*pending.ads == "bridge") options.ads = AdsChoice::Bridge;
            else return "ad provider '" + std::string(*pending.ads) + "' is not none, simulated or bridge";
        }
        if (pending.dev) {
            if (*pending.dev == "world") options.dev = DevTool::World;
            else if (*pending.dev == "models") options.dev = DevTool::Models;
            else return "developer tool '" + std::string(*pending.dev) + "' is not world or models";
            // These three refusals come after the name is checked, so a misspelt tool is reported
            // before a bad combination.
            if (options.bot) return "--dev opens a developer tool, not the bot's run: leave out --bot";
            if (options.headless) return "--dev needs the window: leave out --headless";
            if (options.screenshotAtKnockDown) return "--screenshot-at knockdown plays the game: leave out --dev";
        }
        if (options.fps) {
            if (options.headless) return "--fps needs the window: leave out --headless";
            if (options.bot) return "--fps shows over play and the developer tools: leave out --bot";
        }
        // A recording is played again exactly only from the same start: one attempt, on the simulated
        // ads, with no outside answers (a configuration server, the network watch) steering it.
        if (options.recordPath) {
            if (options.replayPath) return "--record and --replay do not go together";
            // A headless run without the bot has no one giving input, so there would be nothing to
            // record; the next check closes the other half, the bot in a window. What remains is a
            // person in the window or the bot headless.
            if (options.headless && !options.bot) return "--record with --headless needs --bot: nobody plays a headless run";
            if (options.bot && !options.headless) return "--record with --bot needs --headless";
            // Without --levels this compares the default range, so a bot recording has to name its
            // level, as in "--levels 7-7".
            if (options.bot && options.botFirstLevel != options.botLastLevel)
                return "--record with --bot records one level: give --levels N-N";
            if (options.screenshotPath || options.dev || options.fps)
                return "--record records play: leave out --screenshot, --dev and --fps";
            if (options.configServer || pending.ads || options.requireInternet)
                return "--record plays on the simulated ads offline: leave out --config-server, --ads and --require-internet";
        }
        if (options.replayPath) {
            // pending.size is tested because the window's width and height do not show whether the
            // user gave them. The options that need --bot do not have to be listed: without --bot
            // they were refused above, and with it they are refused here.
            if (options.bot || options.playLevel || pending.size || options.dev || options.fps || pending.screenshotAt ||
                options.configServer || pending.ads || options.requireInternet)
                return "--replay plays the recording as it was: it takes only --headless, or --screenshot FILE with --seconds S";
            // In a replay, seconds only sets the moment of the picture, so without a picture it
            // would have no use.
            if (options.seconds && !options.screenshotPath) return "--seconds with --replay needs --screenshot FILE";
        }
        if (pending.maxSeconds) {
            std::optional<double> seconds = ParseSeconds(*pending.maxSeconds);
            // Zero is refused because the session ends a level once the elapsed time is at or
            // above the limit, which would be true from its first frame. Exponents are read as
            // well, so "1e3" means 1000.
            if (!seconds || *seconds <= 0)
                return "max seconds '" + std::string(*pending.maxSeconds) + "' is not a number above 0 and at most 1000000000";
            options.botMaxSeconds = *seconds;
        }
        return "";
    }
    if (options.command == Command::Balance) {
        // The balance run has its own default range, set here over whatever the options held;
        // --levels then replaces it. The assignment has to come before the range is parsed, or it
        // would undo the user's choice.
        options.botFirstLevel = 1;
        options.botLastLevel = 30;
        if (pending.levels) {
            if (std::string error = ParseLevelRange(*pending.levels, options); !error.empty()) return error;
        }
        if (pending.jobs) {
            std::optional<int> jobs = ParseInteger(*pending.jobs);
            // Without --jobs the option keeps its initial value, so a number chosen by the user
            // can be told from none only if that initial value lies outside 1 to 1024.
            if (!jobs || *jobs < 1 || *jobs > 1024) return "jobs '" + std::string(*pending.jobs) + "' is not a whole number from 1 to 1024";
            options.balanceJobs = *jobs;
        }
        if (pending.timeLimit) {
            std::optional<double> seconds = ParseSeconds(*pending.timeLimit);
            // A limit of zero would leave a process no time for even one level, so only values
            // above 0 pass.
            if (!seconds || *seconds <= 0)
                return "time limit '" + std::string(*pending.timeLimit) + "' is not a number above 0 and at most 1000000000";
            options.balanceTimeLimit = *seconds;
        }
        return "";
    }
    // Progress takes only flags and the global options, none of which leave raw text behind, so
    // there is nothing to check for it.
    if (options.command != Command::Level) return "";
    // Reached by "level" alone or by "level --json", where no bare argument followed the word.
    if (!pending.level) return "level needs a level number N";
    if (std::string error = ParseLevel(*pending.level, "level number", options.level); !error.empty()) return error;
    if (pending.checkPoint) {
        std::optional<int> cell = ParseInteger(*pending.checkPoint);
        // Only the sign is checked here, with the upper bound being that of int; whether level N
        // has such a cell is not known at this point.
        if (!cell || *cell < 0)
            return "check point cell '" + std::string(*pending.checkPoint) + "' is not a whole number from 0 to " +
                   std::to_string(std::numeric_limits<int>::max());
        options.checkPointCellIndex = *cell;
    }
    return "";
}

// Names are compared whole, dashes included, so "--lev" does not stand for "--level". The pointer
// leads into the constant table and stays valid for the whole run; null means there is no such
// option. If two rows shared a name, the first would win.
const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& option : OPTIONS)
        if (option.name == name) return &option;
    return nullptr;
}

// Null means the word is not a command, which the parser then treats as an ordinary bare argument.
const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec& command : COMMANDS)
        if (command.name == name) return &command;
    return nullptr;
}

// Gives the option as a user types it: "--level N" for one with a value, just "--json" for a flag.
std::string Synopsis(const OptionSpec& option) {
    std::string text(option.name);
    if (!option.valueName.empty()) {
        text += ' ';
        text += option.valueName;
    }
    return text;
}

/// The options of the global mask, or a command's own options, as " [--name VALUE]" each.
std::string Bracketed(CommandMask mask) {
    std::string text;
    for (const OptionSpec& option : OPTIONS) {
        const bool global = option.acceptedIn == EVERYWHERE;
        // A command's list leaves out the global options, so the usage line shows them once at the
        // front and not again for each command. An option shared by two commands, such as
        // --levels, appears in both of their lists.
        if (mask == EVERYWHERE ? global : !global && (option.acceptedIn & mask) != 0)
            text += " [" + Synopsis(option) + "]";
    }
    return text;
}

} // namespace

// Reads each argument as an option, a command word or the level number, in that order of trial.
// When an error is returned the options may be partly filled, so a caller has to look at the error
// before using them.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    PendingValues pending;
    Command current = Command::Play;
    std::string_view currentName;
    // The first option given that only playing takes: a command word after it would leave it
    // unused and its value unchecked, so the line is refused instead.
    std::string_view playOption;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.starts_with("--")) {
            std::string_view name = argument;
            std::optional<std::string_view> inlineValue;
            // Splits at the first equals sign only, so a value may contain more of them:
            // "--report=a=b.txt" gives the name "--report" and the value "a=b.txt".
            if (auto equals = argument.find('='); equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                inlineValue = argument.substr(equals + 1);
            }
            const OptionSpec* match = FindOption(name);
            if (match == nullptr) {
                result.error = "unknown option '" + std::string(name) + "'";
                return result;
            }
            // The command in force at this point decides, not the one named later: "--json
            // progress" is refused with the advice that the option must follow its command, while
            // "progress --json" is accepted.
            if ((match->acceptedIn & Bit(current)) == 0) {
                result.error = current == Command::Play
                                   ? "option '" + std::string(name) + "' must follow its command"
                                   : "option '" + std::string(name) + "' does not apply to '" + std::string(currentName) + "'";
                return result;
            }
            std::string_view value;
            if (match->valueName.empty()) {
                // Tests whether an equals sign was there, not whether text followed it, so
                // "--json=" is refused as well.
                if (inlineValue) {
                    result.error = "option '" + std::string(name) + "' takes no value";
                    return result;
                }
            } else if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size() && !std::string_view(arguments[i + 1]).starts_with("--")) {
                // Moving i on uses up the value, so the loop does not read it again as a bare
                // argument.
                value = arguments[++i];
            } else {
                result.error = "option '" + std::string(name) + "' needs a value " + std::string(match->valueName);
                return result;
            }
            // Catches both "--report=" and an empty argument after the name, so no handler of an
            // option that takes a value is given empty text.
            if (!match->valueName.empty() && value.empty()) {
                result.error = "option '" + std::string(name) + "' needs a non-empty " + std::string(match->valueName);
                return result;
            }
            // Global options are not noted, which is why "--data-dir DIR progress" is accepted and
            // "--fps progress" is not. Only the first play option is kept, for the error message.
            if (current == Command::Play && match->acceptedIn != EVERYWHERE && playOption.empty()) playOption = name;
            match->apply(result.options, pending, value);
            continue;
        }
        // Command words are looked for only until one has been found. In "progress level" the
        // second word falls through to the unexpected argument error.
        if (current == Command::Play) {
            if (const CommandSpec* command = FindCommand(argument)) {
                if (!playOption.empty()) {
                    result.error = "option '" + std::string(playOption) + "' does not apply to '" +
                                   std::string(command->name) + "'";
                    return result;
                }
                // Sets the parser's state and the result together; from here on options are
                // checked against the new command, and currentName supplies its name for errors.
                current = result.options.command = command->command;
                currentName = command->name;
                continue;
            }
        }
        // Takes any bare argument as N and leaves the number to be checked after the loop. In
        // "level 5 6" the 6 finds the place taken and is refused.
        if (current == Command::Level && !pending.level) {
            pending.level = argument;
            continue;
        }
        result.error = "unexpected argument '" + std::string(argument) + "'";
        return result;
    }
    // Runs for --help and --version too, so a bad value beside them is still reported.
    result.error = ApplyPending(pending, result.options);
    return result;
}

// Lists the global options, then those of play, then each command in brackets with its own. The N
// of "level" is added by hand because it is not an option and has no row in the table.
std::string CommandLine::UsageLine() {
    std::string line = "usage: spinbrawl" + Bracketed(EVERYWHERE) + Bracketed(Bit(Command::Play));
    for (const CommandSpec& command : COMMANDS)
        line += " [" + std::string(command.name) + (command.command == Command::Level ? " N" : "") +
                Bracketed(Bit(command.command)) + "]";
    return line;
}

std::string CommandLine::Help() {
    std::string text = UsageLine() + "\n\n";
    text += std::string(engine::AppInfo::ProductName()) + " " + std::string(engine::AppInfo::Version()) +
            ": ride a spinning top along the path and fling every enemy off its edge.\n"
            "With no command it plays: in a window (the mouse is the finger) or with --headless.\n\noptions:\n";
    static constexpr std::size_t HELP_COLUMN = 22;
    // Takes left by value because it indents and pads it. "--level N" is 11 characters with its
    // indent and is padded to 22; "--config-server URL" is 21, so it gets two spaces and its help
    // starts at 23. Long names push their help to the right instead of running into it.
    auto row = [&text](std::string left, std::string_view help) {
        left.insert(0, "  ");
        left.resize(std::max(left.size() + 2, HELP_COLUMN), ' ');
        text += left + std::string(help) + "\n";
    };
    for (const OptionSpec& option : OPTIONS)
        if (option.acceptedIn == EVERYWHERE) row(Synopsis(option), option.help);
    text += "\nplaying:\n";
    for (const OptionSpec& option : OPTIONS)
        if (option.acceptedIn != EVERYWHERE && (option.acceptedIn & Bit(Command::Play)) != 0) row(Synopsis(option), option.help);
    text += "\ncommands:\n";
    for (const CommandSpec& command : COMMANDS) {
        row(std::string(command.name) + (command.command == Command::Level ? " N" : ""), command.help);
        // The two extra spaces set a command's options below its name. An option that several
        // commands accept is printed under each of them, so --levels appears both here for balance
        // and in the list for playing.
        for (const OptionSpec& option : OPTIONS)
            if (option.acceptedIn != EVERYWHERE && (option.acceptedIn & Bit(command.command)) != 0)
                row("  " + Synopsis(option), option.help);
    }
    return text;
}
