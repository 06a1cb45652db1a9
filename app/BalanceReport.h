#pragma once
// What `spinbrawl balance` writes about the bot's run over a range of levels: one row per level
// as CSV, two SVG plots (win rate and game time; coins earned against the upgrade prices the bot
// faced) and an HTML page that shows both with a legend. Pure text in, text out; the command
// writes the files.
#include <string>
#include <vector>

struct BalanceLevel {
    int level = 0;
    /// "won", "failed" or "timeout" as the bot reported it; "error" when its process gave no
    /// usable line for the level (it crashed, hung, or wrote something else).
    std::string result;
    std::string reason; ///< for "error": what went wrong with the process
    double gameSeconds = 0.0;
    int knockDowns = 0;
    int revives = 0;
    int coinsEarned = 0;
    int enemiesDefeated = 0;
    int totalEnemies = 0;
    /// The progress the level was started with.
    int startCoins = 0;
    int startAttackLevel = 0;
    int startDefenseLevel = 0;
    int block = 0; ///< the process (1 and up) that played it

    bool Won() const { return result == "won"; }
};

namespace BalanceReport {

/// Levels a point of the win-rate curve looks back over, itself included.
constexpr int WIN_RATE_WINDOW = 5;

/// `field` as one CSV field: quoted, with quotes doubled, when it holds a comma, quote or line break.
std::string CsvField(const std::string& field);
/// One line of CSV into its fields, quoted ones unquoted; false when a quote is left open or
/// stray text follows a closing quote.
bool SplitCsvLine(const std::string& line, std::vector<std::string>& fields);
/// A header row and one row per level, lines ended by "\n".
std::string Csv(const std::vector<BalanceLevel>& levels);
/// Game time per level as bars coloured by result, and the win rate over the last
/// WIN_RATE_WINDOW levels as a line on a 0-100 % axis.
std::string WinRateAndTimePlot(const std::vector<BalanceLevel>& levels);
/// Coins earned per level as bars, against the price of the next attack and defence upgrade the
/// bot faced at the level's start as lines.
std::string CoinsAgainstUpgradesPlot(const std::vector<BalanceLevel>& levels);
/// The page: a summary, both plots inline and a legend for each, and a table of the levels.
std::string IndexHtml(const std::vector<BalanceLevel>& levels, const std::string& startingProgressNote);

} // namespace BalanceReport
