/*
 * Checks the geometry that UIDrawData builds from the canvas: how many triangles there are, where
 * they lie, and what colour and glyph flag they carry. Each test hangs images or a text under the
 * fixture's canvas, sets their fields and calls Build straight away, with no layout call between.
 * One UIDrawData is built repeatedly within a test, so a Build has to replace what the last one
 * left. Positions are screen pixels with y upward, so a centred element lies around (360, 640).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FontAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIDrawData.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using uitest::UIFixture;

namespace {

class UIDrawDataTest : public UIFixture {
protected:
    // Anchor and pivot are both the canvas centre, so the rect reaches half its size to each side
    // of (360, 640): 200 x 200 covers x 260 to 460 and y 540 to 740, the bounds used by the shape
    // tests.
    UIImage* Image(Vector2 size, Color color) {
        RectTransform* rect = Element("image", {0.5f, 0.5f}, {}, size);
        auto* image = rect->gameObject->AddComponent<UIImage>();
        image->color = color;
        return image;
    }
    int Glyphs() const {
        // A glyph is one quad of four flagged vertices. Outline copies carry the flag too, so they
        // are counted as glyphs.
        int vertices = 0;
        for (const auto& v : data.Vertices()) vertices += v.glyph > 0.5f ? 1 : 0;
        return vertices / 4;
    }
    UIDrawData data;
};

TEST_F(UIDrawDataTest, NothingIsBuiltWithoutVisibleElements) {
    data.Build();
    EXPECT_TRUE(data.Empty());
    UIImage* image = Image({100, 100}, {1, 0, 0, 1});
    // The image's own colour stays opaque, so the group's alpha alone has to drop it from the
    // build.
    image->gameObject->AddComponent<CanvasGroup>()->alpha = 0.0f;
    data.Build();
    EXPECT_TRUE(data.Empty()) << "a faded-out panel costs nothing";
}

TEST_F(UIDrawDataTest, ASolidImageIsOneQuadInItsColourTimesTheGroupAlpha) {
    UIImage* image = Image({100, 50}, {1.0f, 0.5f, 0.0f, 0.8f});
    image->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    data.Build();
    ASSERT_EQ(data.Vertices().size(), 4u);
    ASSERT_EQ(data.Indices().size(), 6u);
    // Alpha is 0.8 * 0.5 = 0.4 while green stays 0.5: the group scales alpha alone and the colour
    // is not premultiplied. The corners are 360 -/+ 50 and 640 -/+ 25.
    for (const auto& v : data.Vertices()) {
        EXPECT_FLOAT_EQ(v.color[1], 0.5f);
        EXPECT_FLOAT_EQ(v.color[3], 0.4f);
        EXPECT_EQ(v.glyph, 0.0f);
        EXPECT_TRUE(v.position[0] == 310.0f || v.position[0] == 410.0f);
        EXPECT_TRUE(v.position[1] == 615.0f || v.position[1] == 665.0f);
    }
}

TEST_F(UIDrawDataTest, ShapesStayInsideTheirRect) {
    struct Case {
        UISprite sprite;
        std::size_t triangles;
        float cornerDistance; ///< how far every vertex keeps from the rect's corners, at least
    };
    // An arc of radius r that touches both sides of a corner passes r * (sqrt(2) - 1) from it:
    // about 8.28 for the rounding of 20 and 41.42 for a circle of radius 100. The 0.01 taken off
    // allows for float error. A ring needs two triangles per segment, a disc one.
    const Case cases[] = {
        {{UIShape::Rounded, 20.0f, 0.0f, {1, 1, 1, 1}}, 4 * (UIImage::CORNER_SEGMENTS + 1), 20.0f * (std::sqrt(2.0f) - 1.0f) - 0.01f},
        {{UIShape::Disc, 0.0f, 0.0f, {1, 1, 1, 1}}, UIImage::CIRCLE_SEGMENTS, 100.0f * (std::sqrt(2.0f) - 1.0f) - 0.01f},
        {{UIShape::Ring, 0.0f, 10.0f, {1, 1, 1, 1}}, 2 * UIImage::CIRCLE_SEGMENTS, 100.0f * (std::sqrt(2.0f) - 1.0f) - 0.01f},
    };
    for (const Case& c : cases) {
        UIImage* image = Image({200, 200}, {1, 1, 1, 1});
        image->sprite = c.sprite;
        data.Build();
        EXPECT_EQ(data.Indices().size() / 3, c.triangles);
        for (const auto& v : data.Vertices()) {
            EXPECT_GE(v.position[0], 260.0f - 1e-3f);
            EXPECT_LE(v.position[0], 460.0f + 1e-3f);
            // dx and dy are the distances to the nearer vertical and the nearer horizontal edge,
            // so their hypotenuse is the distance to the nearest corner.
            const float dx = std::fmin(std::fabs(v.position[0] - 260.0f), std::fabs(v.position[0] - 460.0f));
            const float dy = std::fmin(std::fabs(v.position[1] - 540.0f), std::fabs(v.position[1] - 740.0f));
            EXPECT_GE(std::sqrt(dx * dx + dy * dy), c.cornerDistance);
        }
        // The triangle count covers the whole canvas, so this image has to be gone before the next
        // case builds.
        Destroy(image->gameObject);
        Frames(1);
    }
}

TEST_F(UIDrawDataTest, ARadialFillCoversItsShareOfTheTurnFromItsOrigin) {
    UIImage* ring = Image({200, 200}, {1, 1, 1, 1});
    ring->type = UIImageType::RadialFilled;
    ring->fillOrigin = UIFillOrigin::Top;
    struct Case {
        float fill;
        bool clockwise;
        std::size_t triangles;
        float sideSign; ///< +1: every vertex right of the centre line, -1: left
    };
    // From the top, half a turn clockwise sweeps the right side and a quarter turn the other way
    // sweeps the upper left. The empty fill has no side, so its sign is 0.
    const Case cases[] = {
        {0.5f, true, UIImage::CIRCLE_SEGMENTS / 2, 1.0f},
        {0.25f, false, UIImage::CIRCLE_SEGMENTS / 4, -1.0f},
        {0.0f, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        ring->fillAmount = c.fill;
        ring->fillClockwise = c.clockwise;
        data.Build();
        EXPECT_EQ(data.Indices().size() / 3, c.triangles);
        // Multiplying by the sign turns both sides into one "not negative" check; vertices on the
        // centre line x = 360 give 0 and pass within the tolerance.
        for (const auto& v : data.Vertices()) EXPECT_GE((v.position[0] - 360.0f) * c.sideSign, -1e-3f);
    }
    // Ends exactly at the origin's angle: the top of the circle.
    ring->fillAmount = 0.5f;
    ring->fillClockwise = true;
    data.Build();
    // Vertex 1 is expected at the start of the sweep, straight above the centre: (360, 640 + 100).
    EXPECT_NEAR(data.Vertices()[1].position[0], 360.0f, 1e-3f);
    EXPECT_NEAR(data.Vertices()[1].position[1], 740.0f, 1e-3f);
}

TEST_F(UIDrawDataTest, TextDrawsAtlasGlyphsAlignedInItsRectAndOutlinedBeneath) {
    if (!UIFont::Atlas().HasFont()) GTEST_SKIP() << "no font on this machine";
    RectTransform* rect = Element("title", {0.5f, 0.5f}, {}, {400, 60});
    auto* text = rect->gameObject->AddComponent<UIText>();
    text->text = "关卡 7";
    text->color = {1, 1, 0, 1};
    struct Case {
        UITextAlign align;
        float expectedMid; ///< x of the middle of the line
    };
    // The rect spans x 160 to 560, so a left-aligned line has its middle half a text width right
    // of 160, and a right-aligned one half a width left of 560.
    for (const Case& c : {Case{UITextAlign::Center, 360.0f}, Case{UITextAlign::Left, 160.0f + text->PreferredWidth() / 2},
                          Case{UITextAlign::Right, 560.0f - text->PreferredWidth() / 2}}) {
        text->alignment = c.align;
        data.Build();
        ASSERT_EQ(Glyphs(), 3) << "two Chinese glyphs and a digit; the space draws nothing";
        float left = 1e9f, right = -1e9f;
        for (const auto& v : data.Vertices()) {
            left = std::fmin(left, v.position[0]);
            right = std::fmax(right, v.position[0]);
            EXPECT_GE(v.uv[0], 0.0f);
            EXPECT_LE(v.uv[1], 1.0f);
            EXPECT_FLOAT_EQ(v.color[1], 1.0f);
        }
        // The drawn quads need not fill the measured width exactly, hence the tolerance of 4
        // pixels.
        EXPECT_NEAR((left + right) / 2, c.expectedMid, 4.0f);
    }
    text->outline = true;
    data.Build();
    // Three glyphs, each drawn once and outlined four times: 3 * (4 + 1) = 15.
    EXPECT_EQ(Glyphs(), 15) << "four outline copies beneath each glyph";
    // The text's green is 1, so a green of 0 in the first vertex can come only from an outline
    // copy.
    EXPECT_EQ(data.Vertices()[0].color[1], 0.0f) << "the outline comes first, so the glyph is drawn over it";

    // Once the glyphs are in the atlas, later frames rasterise nothing and reuse the same memory.
    const int rasterised = UIFont::Atlas().RasterisedCount();
    // Taken after the outlined build, the largest so far, so the buffer already has room; an
    // unchanged address then shows that no later Build moved the vertices to new storage.
    const auto* vertices = data.Vertices().data();
    for (int i = 0; i < 3; ++i) data.Build();
    EXPECT_EQ(UIFont::Atlas().RasterisedCount(), rasterised);
    EXPECT_EQ(data.Vertices().data(), vertices);
}

} // namespace

TEST_F(UIDrawDataTest, AWholeTurnClosesOnTheVerticesItBeganWith) {
    // Twin vertices where the turn meets its start leave a hairline crack in the drawn ring.
    struct Case {
        UIShape shape;
        UIImageType type;
    };
    const Case cases[] = {
        {UIShape::Ring, UIImageType::RadialFilled},
        {UIShape::Disc, UIImageType::RadialFilled},
        {UIShape::Ring, UIImageType::Simple},
        {UIShape::Disc, UIImageType::Simple},
    };
    for (const Case& c : cases) {
        UIImage* image = Image({200, 200}, {1, 1, 1, 1});
        image->sprite.shape = c.shape;
        image->sprite.ringWidth = 20.0f;
        image->type = c.type;
        image->fillAmount = 1.0f;
        data.Build();
        const auto& v = data.Vertices();
        // Compares every pair of vertices, not just the first and last, so a doubled point on the
        // inner or the outer edge of a ring is found wherever it stands in the buffer.
        for (std::size_t i = 0; i < v.size(); ++i)
            for (std::size_t j = i + 1; j < v.size(); ++j) {
                const float d = std::hypot(v[i].position[0] - v[j].position[0], v[i].position[1] - v[j].position[1]);
                EXPECT_GT(d, 0.01f) << "vertices " << i << " and " << j << " are twins (shape "
                                    << static_cast<int>(c.shape) << ", type " << static_cast<int>(c.type) << ")";
            }
        Destroy(image->gameObject);
        Frames(1);
    }
}
