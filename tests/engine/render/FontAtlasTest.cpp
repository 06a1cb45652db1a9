// The world-space font on the CPU: finding a font that covers Chinese, rasterising glyphs once
// into non-overlapping places of the atlas, decoding UTF-8 safely, and no text without a font.
#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

using engine::FontAtlas;

namespace {

// Works with whatever font the machine offers, so the tests compare glyphs with each other instead
// of expecting exact sizes. Each test opens its own atlas, which keeps counts, revisions and dirty
// rows independent.
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string file;
        int index = 0;
        // A skip or a fatal failure in SetUp keeps the test body from running, so the bodies can
        // use the font pointer without checking it.
        if (!FontAtlas::FindFontFile(file, index)) GTEST_SKIP() << "fontconfig knows no font on this machine";
        font = std::make_unique<FontAtlas>(file, index);
        ASSERT_TRUE(font->HasFont()) << file;
    }
    std::unique_ptr<FontAtlas> font;
};

/// A glyph's picture has some ink in the atlas.
int InkIn(const FontAtlas& font, const FontAtlas::Glyph& glyph) {
    // The atlas is one array stored row by row, ATLAS_SIZE wide, so pixel (x, y) sits at y *
    // ATLAS_SIZE + x. The result is the number of pixels above zero.
    int ink = 0;
    for (int y = glyph.atlasY; y < glyph.atlasY + glyph.height; ++y)
        for (int x = glyph.atlasX; x < glyph.atlasX + glyph.width; ++x) ink += font.Pixels()[y * FontAtlas::ATLAS_SIZE + x] > 0;
    return ink;
}

} // namespace

TEST_F(FontAtlasTest, ChineseAndLatinGlyphsHaveInkAndAChineseGlyphIsWiderThanALatinOne) {
    const FontAtlas::Glyph* gold = font->GetGlyph(U'金');
    ASSERT_NE(gold, nullptr);
    // Twice the padding is just the border on both sides; only a larger size leaves room for a
    // picture.
    EXPECT_GT(gold->width, 2 * FontAtlas::PADDING);
    EXPECT_GT(gold->height, 2 * FontAtlas::PADDING);
    EXPECT_GT(InkIn(*font, *gold), 20) << "a real CJK glyph, not the font's empty box: " << font->FontFile();
    for (char32_t c : {U'x', U'3'}) {
        const FontAtlas::Glyph* glyph = font->GetGlyph(c);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->width, 2 * FontAtlas::PADDING);
        EXPECT_GT(InkIn(*font, *glyph), 0);
    }
    EXPECT_LT(font->MeasureWidth("x3"), font->MeasureWidth("金币金"));
    EXPECT_GT(font->MeasureWidth("x3"), 0.0f);
    EXPECT_GT(font->LineHeight(), 0.0f);
    EXPECT_GT(font->Ascender(), 0.0f);
    EXPECT_LT(font->Descender(), font->Ascender());
}

TEST_F(FontAtlasTest, AGlyphIsRasterisedOnceAndTheAtlasOnlyChangesForNewOnes) {
    // Measuring rasterises the glyphs it meets, which fills the atlas here without drawing
    // anything.
    font->MeasureWidth("+12 金币");
    int first = 0, last = 0;
    // Taking the rows also clears them: the second call below returns false as long as no new
    // glyph has come in.
    ASSERT_TRUE(font->TakeDirtyRows(first, last));
    EXPECT_LT(first, last);
    const int rasterised = font->RasterisedCount();
    const std::uint32_t revision = font->Revision();
    const FontAtlas::Glyph* before = font->GetGlyph(U'金');

    // The same six characters in another order, the space included, so nothing new may be
    // rasterised.
    font->MeasureWidth("金币 21+");
    EXPECT_EQ(font->RasterisedCount(), rasterised);
    EXPECT_EQ(font->Revision(), revision);
    EXPECT_FALSE(font->TakeDirtyRows(first, last));
    EXPECT_EQ(font->GetGlyph(U'金'), before) << "the same glyph record is handed out";

    // This character is in neither string above, so the count goes up by exactly one.
    font->GetGlyph(U'银');
    EXPECT_EQ(font->RasterisedCount(), rasterised + 1);
    EXPECT_TRUE(font->TakeDirtyRows(first, last));
}

TEST_F(FontAtlasTest, ManyGlyphsGetSeparatePlacesInsideTheAtlas) {
    // Enough common characters to fill several shelves.
    std::vector<const FontAtlas::Glyph*> glyphs;
    // Takes 300 neighbouring code points from the start of the CJK Unified Ideographs block.
    // Characters without a picture are left out, hence the lower limit of 200 below. The pointers
    // are kept while more glyphs are added, so the atlas must not move its glyph records.
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c)
        if (const FontAtlas::Glyph* glyph = font->GetGlyph(c); glyph && glyph->width > 0) glyphs.push_back(glyph);
    ASSERT_GT(glyphs.size(), 200u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const FontAtlas::Glyph& a = *glyphs[i];
        ASSERT_GE(a.atlasX, 0);
        ASSERT_GE(a.atlasY, 0);
        ASSERT_LE(a.atlasX + a.width, FontAtlas::ATLAS_SIZE);
        ASSERT_LE(a.atlasY + a.height, FontAtlas::ATLAS_SIZE);
        // Starting at i + 1 compares each pair once and never a glyph with itself.
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const FontAtlas::Glyph& b = *glyphs[j];
            // Two rectangles are apart when one ends no later than the other begins, on either
            // axis. Touching is allowed: a glyph at x 10 with width 5 covers 10 to 14, so the next
            // may start at 15.
            const bool apart = a.atlasX + a.width <= b.atlasX || b.atlasX + b.width <= a.atlasX ||
                               a.atlasY + a.height <= b.atlasY || b.atlasY + b.height <= a.atlasY;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST(FontAtlasUtf8Test, DecodesEachCodePointAndReplacesBadBytesOneAtATime) {
    struct Case {
        std::string_view bytes;
        char32_t expected;
        // How far the index must move. Bad input moves it by a single byte, so a valid character
        // right after a stray byte is still found.
        std::size_t consumed;
    };
    // The interrupted case splits its literal because an A directly after \xE9 would be read as
    // one more hex digit of the escape.
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'é', 2},
        {"\xE9\x87\x91", U'金', 3},
        {"\xF0\x9F\x8E\xAF", U'\U0001F3AF', 4},
        {"\x80", FontAtlas::REPLACEMENT, 1},          // a continuation byte alone
        {"\xE9\x87", FontAtlas::REPLACEMENT, 1},      // cut short at the end
        {"\xE9" "A" "\x91", FontAtlas::REPLACEMENT, 1}, // interrupted
        {"\xC0\x80", FontAtlas::REPLACEMENT, 1},      // overlong zero
        {"\xED\xA0\x80", FontAtlas::REPLACEMENT, 1},  // a surrogate
        {"\xF4\x90\x80\x80", FontAtlas::REPLACEMENT, 1}, // beyond U+10FFFF
        {"\xFF", FontAtlas::REPLACEMENT, 1},
    };
    for (const Case& c : cases) {
        std::size_t index = 0;
        // PrintToString escapes the bytes, so a failure message stays readable for invalid UTF-8.
        EXPECT_EQ(FontAtlas::DecodeUtf8(c.bytes, index), c.expected) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(index, c.consumed) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST_F(FontAtlasTest, BadUtf8MeasuresAsReplacementGlyphsWithoutReadingPastTheEnd) {
    // E9 announces three bytes but only one follows, so it is replaced alone; 87 is then a
    // continuation byte without a start and is replaced as well.
    const std::string broken = "x\xE9\x87";
    // Two replacement glyphs for the two stray bytes after the x.
    const float expected = font->MeasureWidth("x") + 2.0f * font->GetGlyph(FontAtlas::REPLACEMENT)->advance;
    EXPECT_FLOAT_EQ(font->MeasureWidth(broken), expected);
}

TEST(FontAtlasMissingTest, AFontThatCannotBeOpenedWarnsAndGivesNoGlyphs) {
    engine::ScopedLogCapture log(engine::LogLevel::Warning);
    FontAtlas font("/nonexistent/font.ttf", 0);
    EXPECT_FALSE(font.HasFont());
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    EXPECT_EQ(font.GetGlyph(U'金'), nullptr);
    // Measuring has to cope with the null glyphs: characters without one add no width.
    EXPECT_EQ(font.MeasureWidth("金 x3"), 0.0f);
    int first = 0, last = 0;
    // No glyph was rasterised, so there are no changed rows to hand out.
    EXPECT_FALSE(font.TakeDirtyRows(first, last));
}
