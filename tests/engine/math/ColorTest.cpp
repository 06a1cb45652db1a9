/*
 * Checks colour arithmetic, interpolation and the conversions between RGB and HSV. The plain
 * operators are checked at compile time, which also keeps them usable in constant expressions. The
 * conversions are checked against a table of known colours in both directions, then by a round
 * trip over a hundred hues, with a small tolerance for float rounding.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

using engine::Color;

namespace {
void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
} // namespace

TEST(Color, ArithmeticLerpAndHelpers) {
    static_assert(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    static_assert(Color().a == 1.0f);
    static_assert(Color(0.5f, 1.0f, 0.0f, 1.0f) * Color(0.5f, 0.5f, 1.0f, 0.5f) == Color(0.25f, 0.5f, 0.0f, 0.5f));
    static_assert(Color::White() * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Alpha takes part in sums like the other channels: 1 + 1 - 1 = 1.
    static_assert(Color::Red() + Color::Green() - Color::Black() == Color(1.0f, 1.0f, 0.0f, 1.0f));
    static_assert(Color::Red().WithAlpha(0.25f) == Color(1.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    // Nothing is clamped, neither t nor the result: alpha runs from 0 to 1 and on to 2.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color::Gray(), 2.0f), Color(1.0f, 1.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::Black().Grayscale(), 0.0f);
    EXPECT_NE(Color::Red(), Color::Blue());
}

TEST(Color, HsvOfKnownColours) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // The greys expect hue 0 and saturation 0 on the way back, since a grey has no hue of its own.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, Color::Red()},          {1.0f / 3.0f, 1.0f, 1.0f, Color::Green()},
        {2.0f / 3.0f, 1.0f, 1.0f, Color::Blue()},  {1.0f / 6.0f, 1.0f, 1.0f, Color(1, 1, 0)},
        {0.5f, 1.0f, 1.0f, Color(0, 1, 1)},        {5.0f / 6.0f, 1.0f, 1.0f, Color(1, 0, 1)},
        {0.0f, 0.0f, 1.0f, Color::White()},        {0.0f, 0.0f, 0.5f, Color(0.5f, 0.5f, 0.5f)},
        {0.0f, 0.0f, 0.0f, Color::Black()},        {0.5f, 0.5f, 1.0f, Color(0.5f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
        // Starting at -1, outside the expected values, makes a component that is never written
        // fail the check.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    // The hue wraps: a full turn is red again.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::HSVToRGB(0.0f, 1.0f, 1.0f));
    ExpectNear(Color::HSVToRGB(1.25f, 0.6f, 0.8f), Color::HSVToRGB(0.25f, 0.6f, 0.8f));
}

TEST(Color, HsvRoundTripOverTheHueCircle) {
    for (int i = 0; i < 100; ++i) {
        // Hues run from 0 to 0.99; 1 is left out because it is the same colour as 0 and could not
        // come back as 1.
        const float hue = static_cast<float>(i) / 100.0f;
        const Color rgb = Color::HSVToRGB(hue, 0.7f, 0.9f);
        float h, s, v;
        Color::RGBToHSV(rgb, h, s, v);
        EXPECT_NEAR(h, hue, 1e-5f) << i;
        EXPECT_NEAR(s, 0.7f, 1e-5f);
        EXPECT_NEAR(v, 0.9f, 1e-5f);
        ExpectNear(Color::HSVToRGB(h, s, v), rgb);
    }
}
