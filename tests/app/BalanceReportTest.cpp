/*
 * Checks the SVG plots, the CSV text and the HTML page that are made in memory from a list of
 * level results, without running the game. Level() and SmallRun() build the input. The SVG goes
 * through ParseXml(), so escaping is judged by what a real parser reads back, while the CSV and
 * the page are checked as plain strings. Several tests rely on the exact make-up of SmallRun(), so
 * a change there reaches their expected counts and rows.
 */
#include "app/BalanceReport.h"
#include "app/SvgWriter.h"

#include <gtest/gtest.h>

#include <expat.h>
#include <string>
#include <vector>

namespace {

/// What an XML parser makes of a document: whether it is well formed, and the element names and
/// character data it saw, in order.
struct Parsed {
    bool wellFormed = false;
    // Expat's description of the error, filled only when the document is not well formed.
    std::string problem;
    std::vector<std::string> elements;
    // The character data of all elements run together with nothing between them.
    std::string text;
};

Parsed ParseXml(const std::string& document) {
    Parsed parsed;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    // Expat hands this pointer to each handler as its first argument. The lambdas capture nothing,
    // which lets them convert to C function pointers, so this is their only way to reach the
    // result.
    XML_SetUserData(parser, &parsed);
    XML_SetStartElementHandler(parser, [](void* data, const XML_Char* name, const XML_Char**) {
        static_cast<Parsed*>(data)->elements.emplace_back(name);
    });
    // Expat gives a length and no terminating zero, and it may deliver one stretch of text in
    // several calls, hence the append. Entities arrive decoded: "&lt;" is read as "<".
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        static_cast<Parsed*>(data)->text.append(text, static_cast<std::size_t>(length));
    });
    // The last argument marks this as the final piece of input. Without it a document that breaks
    // off inside an element would still count as good so far.
    parsed.wellFormed = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    // The error code belongs to the parser, so it has to be read before the parser is freed.
    if (!parsed.wellFormed) parsed.problem = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return parsed;
}

// Builds a level from the values the tests vary; the fields not set here keep their defaults, such
// as the 0 start coins that show up in the CSV test.
BalanceLevel Level(int number, const char* result, double seconds, int coins, int attack, int defense) {
    BalanceLevel level;
    level.level = number;
    level.result = result;
    level.gameSeconds = seconds;
    level.coinsEarned = coins;
    level.startAttackLevel = attack;
    level.startDefenseLevel = defense;
    level.totalEnemies = 10;
    // Won() depends on the result, so this has to come after the result is set. A won level gets
    // 10 of 10 enemies, any other 4 of 10.
    level.enemiesDefeated = level.Won() ? 10 : 4;
    level.block = 1;
    return level;
}

/// A small run with every kind of result, and a reason full of markup as a crashed child's
/// standard error could hold.
std::vector<BalanceLevel> SmallRun() {
    // Two of the five levels are won and one has no result, which is what the page test expects to
    // read in the summary.
    std::vector<BalanceLevel> levels = {Level(1, "won", 31.5, 120, 1, 1), Level(2, "won", 40.25, 180, 2, 1),
                                        Level(3, "failed", 95.0, 60, 2, 2), Level(4, "timeout", 600.0, 0, 3, 2),
                                        Level(5, "error", 0.0, 0, 0, 0)};
    // The last character, \x01, is not allowed in XML 1.0 even when escaped, so the plots can only
    // be well formed if it is dropped. The comma and the double quotes force the CSV field to be
    // quoted.
    levels[4].reason = "its process exited with status 1: <b>bad</b> & \"quoted\", 'too'\x01";
    return levels;
}

} // namespace

TEST(SvgWriter, EscapesMarkupInTextAndAttributes) {
    struct Case {
        const char* raw;
        const char* escaped;
    };
    // The bell is dropped because XML cannot hold it, while the tab is allowed and stays. The last
    // case shows that entities are not recognised: "&amp;" is escaped once more, so text must pass
    // through Escape() just once.
    for (const Case& c : {Case{"a<b>&c", "a&lt;b&gt;&amp;c"}, Case{"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
                          Case{"bell\x07 tab\t", "bell tab\t"}, Case{"plain", "plain"}, Case{"&amp;", "&amp;amp;"}})
        EXPECT_EQ(SvgWriter::Escape(c.raw), c.escaped) << c.raw;

    SvgWriter svg(100, 50);
    svg.Title("</title><script>alert(1)</script>");
    svg.Text(10, 20, "<tspan>5 & 6</tspan>");
    svg.Rect(0, 0, 10, 10, "red\" onload=\"x", "tip <i>");
    const Parsed parsed = ParseXml(svg.Finish());
    ASSERT_TRUE(parsed.wellFormed) << parsed.problem << "\n" << svg.Finish();
    // Input that got through unescaped would turn up here as an element of its own; escaped input
    // is only character data.
    for (const std::string& element : parsed.elements) {
        EXPECT_NE(element, "script");
        EXPECT_NE(element, "tspan");
        EXPECT_NE(element, "i");
    }
    EXPECT_NE(parsed.text.find("<tspan>5 & 6</tspan>"), std::string::npos) << "the text reads back as it was given";
    EXPECT_NE(parsed.text.find("</title><script>"), std::string::npos);
}

TEST(BalanceReport, PlotsAreWellFormedSvgWithABarPerLevelAndTheirLines) {
    const std::vector<BalanceLevel> levels = SmallRun();
    struct Plot {
        const char* name;
        std::string svg;
        std::size_t lines; ///< polylines drawn over the bars
    };
    for (const Plot& plot : {Plot{"win rate", BalanceReport::WinRateAndTimePlot(levels), 1},
                             Plot{"coins", BalanceReport::CoinsAgainstUpgradesPlot(levels), 2}}) {
        const Parsed parsed = ParseXml(plot.svg);
        ASSERT_TRUE(parsed.wellFormed) << plot.name << ": " << parsed.problem;
        ASSERT_FALSE(parsed.elements.empty());
        EXPECT_EQ(parsed.elements.front(), "svg") << plot.name;
        std::size_t polylines = 0;
        std::size_t tooltips = 0;
        for (const std::string& element : parsed.elements) {
            // The comparison adds 1 when it is true and 0 when it is not.
            polylines += element == "polyline";
            tooltips += element == "title";
            EXPECT_NE(element, "script") << plot.name;
            EXPECT_NE(element, "image") << plot.name;
            EXPECT_NE(element, "a") << plot.name;
            EXPECT_NE(element, "b") << plot.name;
        }
        EXPECT_EQ(polylines, plot.lines) << plot.name;
        // The picture's own title, then one per level's bar (and the coins plot's start dots).
        EXPECT_GE(tooltips, 1 + levels.size()) << plot.name;
        // The reason reads back as text with its markup intact, which together with the check for
        // "b" above shows that it was escaped and not removed.
        EXPECT_NE(parsed.text.find("<b>bad</b> & \"quoted\""), std::string::npos) << plot.name;
        EXPECT_EQ(plot.svg.find("http://www.w3.org/1999/xlink"), std::string::npos) << "no links: " << plot.name;
    }
}

TEST(BalanceReport, TheWinRateLooksBackOverItsWindow) {
    // Won, won, lost, lost, lost, lost, lost: the rate over the last five levels, at the last
    // level, has only lost levels in it; at the third it is two of three.
    std::vector<BalanceLevel> levels;
    for (int i = 1; i <= 7; ++i) levels.push_back(Level(i, i <= 2 ? "won" : "failed", 10.0, 0, 1, 1));
    const std::string svg = BalanceReport::WinRateAndTimePlot(levels);
    const std::size_t start = svg.find("<polyline points=\"");
    ASSERT_NE(start, std::string::npos);
    // 18 is the length of the text searched for above, so this takes everything from the first
    // point up to the closing quote.
    const std::string points = svg.substr(start + 18, svg.find('"', start + 18) - start - 18);
    std::vector<double> ys;
    // The points are x,y pairs, so each comma stands right before a y. std::stod stops at the
    // first character that is not part of the number, which leaves the next pair alone.
    for (std::size_t comma = points.find(','); comma != std::string::npos; comma = points.find(',', comma + 1))
        ys.push_back(std::stod(points.substr(comma + 1)));
    ASSERT_EQ(ys.size(), 7u) << points;
    // Level 1 has only itself to look back on and was won, so its rate is 1 of 1. SVG's y grows
    // downwards, so this is the smaller of the two values.
    const double full = ys[0];  // 100 %
    const double empty = ys[6]; // 0 %: levels 3 to 7 were all lost
    EXPECT_LT(full, empty) << "a higher rate is drawn higher";
    EXPECT_DOUBLE_EQ(ys[1], full);
    // With fewer than five levels so far, the rate is taken over those there are. If full were 10
    // and empty 40, two of three would lie at 40 - 30 * 2 / 3 = 20, and one of five at 34.
    EXPECT_NEAR(ys[2], empty + (full - empty) * 2.0 / 3.0, 0.02);
    EXPECT_NEAR(ys[5], empty + (full - empty) * 1.0 / 5.0, 0.02) << "level 6 looks back at 2 to 6";
}

TEST(BalanceReport, CsvHasAHeaderAndARowPerLevelWithQuotedReasons) {
    const std::string csv = BalanceReport::Csv(SmallRun());
    std::vector<std::string> lines;
    // None of SmallRun()'s reasons holds a line break, so here a line of text is the same as a
    // row.
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        lines.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 6u) << csv;
    EXPECT_EQ(lines[0], "level,result,reason,gameSeconds,knockDowns,revives,coinsEarned,enemiesDefeated,totalEnemies,"
                        "startCoins,startAttackLevel,startDefenseLevel,block");
    // The empty reason leaves two commas side by side, and 40.25 seconds are written with three
    // decimals.
    EXPECT_EQ(lines[2], "2,won,,40.250,0,0,180,10,10,0,2,1,1");
    // Nine characters reach up to and include the quote that opens the reason.
    EXPECT_EQ(lines[5].substr(0, 9), "5,error,\"");
    EXPECT_NE(lines[5].find("\"\"quoted\"\""), std::string::npos) << "quotes in a field are doubled";
    EXPECT_EQ(BalanceReport::CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(BalanceReport::CsvField("line\nbreak"), "\"line\nbreak\"");
}

TEST(BalanceReport, ThePageShowsBothPlotsAndEscapesWhatItQuotes) {
    const std::string html = BalanceReport::IndexHtml(SmallRun(), "fresh <progress> & more");
    EXPECT_EQ(html.find("<?xml"), std::string::npos) << "the inline plots lose their declaration";
    std::size_t plots = 0;
    // The space after the name makes this match only an opening tag that has attributes.
    for (std::size_t at = html.find("<svg "); at != std::string::npos; at = html.find("<svg ", at + 1)) ++plots;
    EXPECT_EQ(plots, 2u);
    EXPECT_NE(html.find("fresh &lt;progress&gt; &amp; more"), std::string::npos);
    EXPECT_EQ(html.find("<b>bad</b>"), std::string::npos);
    EXPECT_NE(html.find("won 2 of 5 levels"), std::string::npos);
    EXPECT_NE(html.find("1 level has no result"), std::string::npos);
    // The SVG namespace is a name that browsers do not fetch, yet it begins like an address. Its
    // 26 characters are cut out wherever they occur, or the search for outside addresses below
    // would fail on each inline plot.
    std::string withoutNamespace = html;
    for (std::size_t at; (at = withoutNamespace.find("http://www.w3.org/2000/svg")) != std::string::npos;)
        withoutNamespace.erase(at, 26);
    for (const char* outside : {"<script", "http://", "https://", "<link", "@import", "<img"})
        EXPECT_EQ(withoutNamespace.find(outside), std::string::npos) << "self-contained: " << outside;
}
