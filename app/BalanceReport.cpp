/*
 * Turns a list of level results into text: CSV rows, two SVG plots and an HTML page. Both plot
 * functions first scan the levels for the largest value, build a Frame from it, which draws the
 * title, axes and gridlines, and then place their own marks through the frame's X and Y so that
 * everything shares one scale. The page calls the same two functions and embeds what they return,
 * so its plots match the stand-alone ones. SplitCsvLine undoes the quoting that CsvField applies.
 * Nothing is kept between calls, and an empty list of levels still gives complete output.
 */
#include "app/BalanceReport.h"

#include "app/SvgWriter.h"
#include "game/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int WIDTH = 900;
constexpr int HEIGHT = 420;
constexpr double LEFT = 70.0;
constexpr double RIGHT = 70.0;
constexpr double TOP = 50.0;
constexpr double BOTTOM = 60.0;
// The area left inside the margins is 760 by 310 units, with its baseline at y = 360; bars, lines
// and ticks are all placed from these numbers.
constexpr double PLOT_W = WIDTH - LEFT - RIGHT;
constexpr double PLOT_H = HEIGHT - TOP - BOTTOM;

// The page's caption calls the bars green, red and grey in words, so a change to these three
// colours needs a change there too.
constexpr const char* WON_COLOUR = "#3a9d5d";
constexpr const char* LOST_COLOUR = "#d0563b";
constexpr const char* ERROR_COLOUR = "#9a9a9a";
constexpr const char* RATE_COLOUR = "#2456a6";
constexpr const char* ATTACK_COLOUR = "#c2452d";
constexpr const char* DEFENSE_COLOUR = "#2456a6";
constexpr const char* COINS_COLOUR = "#e0b12f";

// An infinite or NaN value prints as zero, which keeps words such as "inf" out of the CSV and the
// labels.
std::string Fixed(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::isfinite(value) ? value : 0.0);
    return buffer;
}

/// The smallest of 1, 2 or 5 times a power of ten that is at least `value` / 5: five or so ticks.
double TickStep(double value) {
    // Written as a negated comparison so that NaN is caught along with zero and negatives, none of
    // which may reach log10.
    if (!(value > 0.0)) return 1.0;
    const double raw = value / 5.0;
    // For 37, raw is 7.4 and the power is 1, so 1, 2 and 5 are too small and the step is 10. For
    // 12, raw is 2.4 and the step is 5.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= raw) return step * power;
    // Reached only if rounding in log10 or pow leaves even ten times the power just short of raw.
    return 10.0 * power;
}

/// An axis top that is a whole number of ticks above every value.
double AxisTop(double largest) {
    // 37 has a step of 10 and ends at 40. When the largest value is 0 the ceiling is 0 too, so the
    // max lifts the top to one step, 1, and Y never divides by zero.
    const double step = TickStep(largest);
    return std::max(step, std::ceil(largest / step) * step);
}

/// The frame the two plots share: title, the level axis under the bars and a left value axis.
struct Frame {
    SvgWriter svg{WIDTH, HEIGHT};
    std::size_t count = 1;
    double leftTop = 1.0;

    // The count is held at 1 or more, so an empty list gives one full-width band instead of a
    // division by zero.
    double BandWidth() const { return PLOT_W / static_cast<double>(count); }
    // The half puts the point in the middle of its band: with 10 levels a band is 76 wide and
    // index 0 lands at 70 + 38 = 108.
    double X(std::size_t index) const { return LEFT + BandWidth() * (static_cast<double>(index) + 0.5); }
    // SVG's y grows downwards, so the value is subtracted from the baseline: zero gives 360, half
    // of the top 205, the top itself 50. Values outside the axis are clamped to its edge, so a top
    // that is too small flattens marks without any error.
    double Y(double value, double top) const { return TOP + PLOT_H - PLOT_H * std::clamp(value / top, 0.0, 1.0); }

    Frame(const std::vector<BalanceLevel>& levels, const std::string& title, const std::string& leftLabel,
          double largestLeft) {
        // Has to be set before BandWidth or X is used below, since both divide the plot by it.
        count = std::max<std::size_t>(1, levels.size());
        leftTop = AxisTop(largestLeft);
        svg.Title(title);
        svg.Text(WIDTH / 2.0, 22, title, 16, SvgWriter::Anchor::Middle);
        const double step = TickStep(largestLeft);
        // The half step of slack keeps the last gridline when repeated addition leaves v slightly
        // above the top.
        for (double v = 0.0; v <= leftTop + step / 2; v += step) {
            svg.Line(LEFT, Y(v, leftTop), LEFT + PLOT_W, Y(v, leftTop), "#e4e4e4");
            svg.Text(LEFT - 6, Y(v, leftTop) + 4, Fixed(v, step < 1.0 ? 1 : 0), 11, SvgWriter::Anchor::End);
        }
        svg.Line(LEFT, TOP, LEFT, TOP + PLOT_H, "#444");
        svg.Line(LEFT, TOP + PLOT_H, LEFT + PLOT_W, TOP + PLOT_H, "#444");
        svg.Text(18, TOP + PLOT_H / 2, leftLabel, 12, SvgWriter::Anchor::Middle, "#222", -90);
        // A level number under every band while they fit, else under every few.
        const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(28.0 / BandWidth())));
        // Labels are given 28 units each: 100 levels make bands of 7.6, so every fourth index is
        // labelled, 0 to 96, and the last one, 99, is added so that the end of the range can be
        // read.
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (i % every == 0 || i + 1 == levels.size())
                svg.Text(X(i), TOP + PLOT_H + 16, std::to_string(levels[i].level), 11, SvgWriter::Anchor::Middle);
        svg.Text(LEFT + PLOT_W / 2, HEIGHT - 14, "level", 12, SvgWriter::Anchor::Middle);
    }

    // Draws only the scale. Values meant for this axis must be passed to Y with the same top, as
    // the gridlines belong to the left axis.
    void RightAxis(double top, double step, const std::string& label, const std::string& suffix) {
        svg.Line(LEFT + PLOT_W, TOP, LEFT + PLOT_W, TOP + PLOT_H, "#444");
        for (double v = 0.0; v <= top + step / 2; v += step)
            svg.Text(LEFT + PLOT_W + 6, Y(v, top) + 4, Fixed(v, 0) + suffix, 11);
        svg.Text(WIDTH - 14, TOP + PLOT_H / 2, label, 12, SvgWriter::Anchor::Middle, "#222", 90);
    }

    /// A row of legend entries above the plot, right-aligned.
    void Legend(const std::vector<std::pair<std::string, std::string>>& entries) {
        // Entries are placed from the right edge leftwards, so the list is walked backwards to
        // make it read in its given order.
        double x = LEFT + PLOT_W;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            // Text width is estimated at 7 units a character, plus 26 for the swatch and gaps:
            // "win rate" takes 82 and starts at 748.
            x -= 7.0 * static_cast<double>(it->second.size()) + 26.0;
            svg.Rect(x, TOP - 15, 12, 10, it->first);
            svg.Text(x + 16, TOP - 6, it->second, 11);
        }
    }
};

const char* ResultColour(const BalanceLevel& level) {
    if (level.Won()) return WON_COLOUR;
    // Every result other than "won" and "error" takes the lost colour, so "failed" and "timeout"
    // look alike.
    return level.result == "error" ? ERROR_COLOUR : LOST_COLOUR;
}

std::string Tooltip(const BalanceLevel& level) {
    std::string text = "level " + std::to_string(level.level) + ": " + level.result;
    if (!level.reason.empty()) text += " (" + level.reason + ")";
    return text + ", " + Fixed(level.gameSeconds, 1) + " s, " + std::to_string(level.coinsEarned) + " coins, " +
           std::to_string(level.knockDowns) + " knock-downs";
}

} // namespace

std::string BalanceReport::CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    // Each inner quote is doubled, so the field a,"b" becomes "a,""b""".
    for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool BalanceReport::SplitCsvLine(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    std::size_t i = 0;
    // Each pass reads one field, with i at its first character. After a trailing comma i equals
    // the size and one more empty field is added, so "a," gives two fields and an empty line gives
    // one.
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                // The text ended inside quotes. A record whose quoted field holds a line break
                // must therefore be passed in whole, not cut at the break. On failure, fields
                // keeps what was read so far.
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    // Two quotes in a row stand for one literal quote; the extra step here and the
                    // loop's own skip both.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            if (i < line.size() && line[i] != ',') return false;
        } else {
            while (i < line.size() && line[i] != ',') {
                // A quote inside an unquoted field is refused as well, since CsvField would have
                // quoted such a field.
                if (line[i] == '"') return false;
                field += line[i++];
            }
        }
        fields.push_back(field);
        if (i >= line.size()) return true;
        ++i; // the comma
    }
}

std::string BalanceReport::Csv(const std::vector<BalanceLevel>& levels) {
    std::string csv = "level,result,reason,gameSeconds,knockDowns,revives,coinsEarned,enemiesDefeated,totalEnemies,"
                      "startCoins,startAttackLevel,startDefenseLevel,block\n";
    for (const BalanceLevel& l : levels) {
        // The values follow the header's order, so a new column has to go into both at the same
        // place. Only the two text fields can hold a comma or quote and need CsvField.
        csv += std::to_string(l.level) + "," + CsvField(l.result) + "," + CsvField(l.reason) + "," +
               Fixed(l.gameSeconds, 3) + "," + std::to_string(l.knockDowns) + "," + std::to_string(l.revives) + "," +
               std::to_string(l.coinsEarned) + "," + std::to_string(l.enemiesDefeated) + "," +
               std::to_string(l.totalEnemies) + "," + std::to_string(l.startCoins) + "," +
               std::to_string(l.startAttackLevel) + "," + std::to_string(l.startDefenseLevel) + "," +
               std::to_string(l.block) + "\n";
    }
    return csv;
}

std::string BalanceReport::WinRateAndTimePlot(const std::vector<BalanceLevel>& levels) {
    double longest = 0.0;
    for (const BalanceLevel& l : levels) longest = std::max(longest, l.gameSeconds);
    Frame frame(levels, "Win rate and game time per level", "game seconds", longest);
    // The top of 100 must stay equal to the one given to Y for the rate points below.
    frame.RightAxis(100.0, 20.0, "win rate over the last " + std::to_string(WIN_RATE_WINDOW) + " levels", " %");
    frame.Legend({{WON_COLOUR, "won"}, {LOST_COLOUR, "failed / timeout"}, {ERROR_COLOUR, "error"},
                  {RATE_COLOUR, "win rate"}});
    const double band = frame.BandWidth();
    std::vector<std::pair<double, double>> rate;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BalanceLevel& l = levels[i];
        const double top = frame.Y(l.gameSeconds, frame.leftTop);
        frame.svg.Rect(frame.X(i) - band * 0.35, top, band * 0.7, TOP + PLOT_H - top, ResultColour(l), Tooltip(l));
        // The test comes before the subtraction because the index is unsigned and would wrap. With
        // a window of 5, index 6 looks at 2 to 6, while index 2 looks at 0 to 2.
        const std::size_t from = i + 1 >= WIN_RATE_WINDOW ? i + 1 - WIN_RATE_WINDOW : 0;
        int won = 0;
        for (std::size_t j = from; j <= i; ++j) won += levels[j].Won() ? 1 : 0;
        // Divides by the levels really in the window, so early points are not pulled down: two
        // wins in the first three levels give 66.7 %. A level with an error counts as not won.
        rate.emplace_back(frame.X(i), frame.Y(100.0 * won / static_cast<double>(i + 1 - from), 100.0));
    }
    // Drawn after the bars so that the line lies on top of them.
    frame.svg.Polyline(rate, RATE_COLOUR, 2.5);
    return frame.svg.Finish();
}

std::string BalanceReport::CoinsAgainstUpgradesPlot(const std::vector<BalanceLevel>& levels) {
    double largest = 0.0;
    for (const BalanceLevel& l : levels) {
        largest = std::max(largest, static_cast<double>(l.coinsEarned));
        largest = std::max(largest, static_cast<double>(l.startCoins));
        // Prices and held coins count towards the axis top too, or Y would clamp their marks to
        // the upper edge. A start level of 0 means the start is unknown and has no price.
        if (l.startAttackLevel > 0) largest = std::max(largest, double(UpgradeManager::CostForUpgradeLevel(l.startAttackLevel)));
        if (l.startDefenseLevel > 0)
            largest = std::max(largest, double(UpgradeManager::CostForUpgradeLevel(l.startDefenseLevel)));
    }
    Frame frame(levels, "Coins earned per level against upgrade prices", "coins", largest);
    // The colour of the held coins is written out here and again at the dots, and the two must
    // agree.
    frame.Legend({{COINS_COLOUR, "coins earned"}, {"#8a6d1e", "coins held at start"},
                  {ATTACK_COLOUR, "next attack upgrade"}, {DEFENSE_COLOUR, "next defence upgrade"}});
    const double band = frame.BandWidth();
    std::vector<std::pair<double, double>> attack;
    std::vector<std::pair<double, double>> defense;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BalanceLevel& l = levels[i];
        const double top = frame.Y(l.coinsEarned, frame.leftTop);
        frame.svg.Rect(frame.X(i) - band * 0.35, top, band * 0.7, TOP + PLOT_H - top, COINS_COLOUR, Tooltip(l));
        // A level whose process failed has no known start: its prices are left out of the lines.
        if (l.startAttackLevel <= 0) continue;
        frame.svg.Circle(frame.X(i), frame.Y(l.startCoins, frame.leftTop), 3, "#8a6d1e",
                         "level " + std::to_string(l.level) + ": " + std::to_string(l.startCoins) + " coins held at start");
        // A level skipped above adds no point, so the line runs straight from the level before it
        // to the one after.
        attack.emplace_back(frame.X(i), frame.Y(UpgradeManager::CostForUpgradeLevel(l.startAttackLevel), frame.leftTop));
        defense.emplace_back(frame.X(i), frame.Y(UpgradeManager::CostForUpgradeLevel(l.startDefenseLevel), frame.leftTop));
    }
    frame.svg.Polyline(attack, ATTACK_COLOUR, 2.5);
    frame.svg.Polyline(defense, DEFENSE_COLOUR, 2.0);
    return frame.svg.Finish();
}

std::string BalanceReport::IndexHtml(const std::vector<BalanceLevel>& levels, const std::string& startingProgressNote) {
    int won = 0;
    int errors = 0;
    double seconds = 0.0;
    long coins = 0;
    for (const BalanceLevel& l : levels) {
        won += l.Won() ? 1 : 0;
        errors += l.result == "error" ? 1 : 0;
        seconds += l.gameSeconds;
        coins += l.coinsEarned;
    }
    // Taken from the first and last entries without sorting, so the levels must come in ascending
    // order for the range to be right.
    const std::string range = levels.empty() ? std::string("no levels")
                                             : "levels " + std::to_string(levels.front().level) + "-" +
                                                   std::to_string(levels.back().level);
    // The plots go in as they are, less their XML declaration, which HTML does not take.
    auto inline_svg = [](const std::string& svg) {
        const std::size_t start = svg.find("<svg");
        return start == std::string::npos ? svg : svg.substr(start);
    };
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Balance report, " +
                       SvgWriter::Escape(range) +
                       "</title>\n<style>body{font-family:sans-serif;max-width:940px;margin:24px auto;color:#222}"
                       "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:2px 6px;"
                       "text-align:right}figure{margin:16px 0}figcaption{font-size:14px;color:#444}</style>\n"
                       "</head>\n<body>\n<h1>Balance report, " + SvgWriter::Escape(range) + "</h1>\n<p>The bot won " +
                       std::to_string(won) + " of " + std::to_string(levels.size()) + " levels in " + Fixed(seconds, 0) +
                       " seconds of game time and earned " + std::to_string(coins) + " coins.";
    // The sentence appears only when something failed; those levels still count in the total that
    // the wins are measured against.
    if (errors > 0)
        html += " <strong>" + std::to_string(errors) + (errors == 1 ? " level has" : " levels have") +
                " no result: its process failed.</strong>";
    html += "</p>\n<p>" + SvgWriter::Escape(startingProgressNote) + "</p>\n";
    html += "<figure>\n" + inline_svg(WinRateAndTimePlot(levels)) +
            "<figcaption>Bars: game seconds the bot took for each level, green when it won, red when it failed "
            "(three game overs) or ran out of time, grey when its process gave no result. Line (right axis): the "
            "share of the last " + std::to_string(WIN_RATE_WINDOW) + " levels it won.</figcaption>\n</figure>\n";
    // The caption spells out the price formula as text, so it has to be changed together with
    // UpgradeManager::CostForUpgradeLevel.
    html += "<figure>\n" + inline_svg(CoinsAgainstUpgradesPlot(levels)) +
            "<figcaption>Bars: coins the bot earned in each level. Dots: coins it held when the level started. "
            "Lines: what the next attack and defence upgrade cost at that start (an upgrade from level L costs "
            "50 L + 50). Where the bars stay under the lines, a level's pay no longer buys an upgrade.</figcaption>\n"
            "</figure>\n";
    // These eleven headings must keep the order of the cells written in the loop below.
    html += "<table>\n<tr><th>level</th><th>result</th><th>game s</th><th>knock-downs</th><th>revives</th>"
            "<th>coins</th><th>enemies</th><th>start coins</th><th>attack</th><th>defence</th><th>note</th></tr>\n";
    for (const BalanceLevel& l : levels)
        html += "<tr><td>" + std::to_string(l.level) + "</td><td>" + SvgWriter::Escape(l.result) + "</td><td>" +
                Fixed(l.gameSeconds, 1) + "</td><td>" + std::to_string(l.knockDowns) + "</td><td>" +
                std::to_string(l.revives) + "</td><td>" + std::to_string(l.coinsEarned) + "</td><td>" +
                std::to_string(l.enemiesDefeated) + "/" + std::to_string(l.totalEnemies) + "</td><td>" +
                std::to_string(l.startCoins) + "</td><td>" + std::to_string(l.startAttackLevel) + "</td><td>" +
                std::to_string(l.startDefenseLevel) + "</td><td>" + SvgWriter::Escape(l.reason) + "</td></tr>\n";
    // The file names are plain text here and must follow the names the files are written under.
    html += "</table>\n<p>The same numbers are in balance.csv; the plots alone are win-rate-time.svg and "
            "coins-upgrades.svg.</p>\n</body>\n</html>\n";
    return html;
}
