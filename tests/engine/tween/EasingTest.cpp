#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Easing.h"
#include "tests/support/Printers.h"

using engine::Ease;
using engine::Easing;

namespace {

constexpr int FIRST_EASE = 0;
constexpr int LAST_EASE = 31;

struct KnownPoint {
    Ease ease;
    float t;
    float expected;
};

/// "InOutQuadAt25": the curve and the time in hundredths of the run.
std::string Label(const KnownPoint& p) {
    return std::string(testutil::names::Of(p.ease)) + "At" + std::to_string(static_cast<int>(p.t * 100.0f + 0.5f));
}

void PrintTo(const KnownPoint& p, std::ostream* os) { *os << Label(p); }

class EasingKnownPointTest : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(EasingKnownPointTest, MatchesTheClassicFormula) {
    const KnownPoint& p = GetParam();
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EasingKnownPointTest,
    ::testing::Values(KnownPoint{Ease::Linear, 0.3f, 0.3f}, KnownPoint{Ease::Unset, 0.5f, 0.75f},
                      KnownPoint{Ease::OutQuad, 0.5f, 0.75f}, KnownPoint{Ease::InQuad, 0.5f, 0.25f},
                      KnownPoint{Ease::InOutQuad, 0.25f, 0.125f}, KnownPoint{Ease::InOutSine, 0.5f, 0.5f},
                      KnownPoint{Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
                      KnownPoint{Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
                      KnownPoint{Ease::InCubic, 0.5f, 0.125f}, KnownPoint{Ease::OutCubic, 0.5f, 0.875f},
                      KnownPoint{Ease::InQuart, 0.5f, 0.0625f}, KnownPoint{Ease::OutQuart, 0.5f, 0.9375f},
                      KnownPoint{Ease::InQuint, 0.5f, 0.03125f}, KnownPoint{Ease::InExpo, 0.5f, 0.03125f},
                      KnownPoint{Ease::OutExpo, 0.5f, 0.96875f}, KnownPoint{Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
                      KnownPoint{Ease::InBack, 0.5f, -0.0876975f}, KnownPoint{Ease::OutBounce, 0.5f, 0.765625f},
                      KnownPoint{Ease::InBounce, 0.5f, 0.234375f}),
    [](const ::testing::TestParamInfo<KnownPoint>& info) { return Label(info.param); });

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int e = FIRST_EASE; e <= LAST_EASE; ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << "ease " << e;
        // Times outside the run are clamped to it.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << "ease " << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << "ease " << e;
    }
}

// The In, Out and InOut variants of a family are one curve mirrored and halved; checking those
// relations over the whole run catches a wrong sign or constant in any of them.
struct Family {
    Ease in;
    Ease out;
    Ease inOut;
    bool inOutIsHalvedIn; ///< Back scales its overshoot for InOut, so its halves differ
};

/// A family by the name its curves share ("Sine" for InSine, OutSine and InOutSine).
std::string Label(const Family& f) { return std::string(testutil::names::Of(f.in)).substr(2); }

void PrintTo(const Family& f, std::ostream* os) { *os << Label(f); }

class EasingFamilyTest : public ::testing::TestWithParam<Family> {};

TEST_P(EasingFamilyTest, OutMirrorsInAndInOutJoinsTheHalves) {
    const Family& f = GetParam();
    EXPECT_NEAR(Easing::Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
    for (int i = 1; i < 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(Easing::Evaluate(f.out, t), 1.0f - Easing::Evaluate(f.in, 1.0f - t), 1e-5f) << "t " << t;
        if (f.inOutIsHalvedIn && t < 0.5f) {
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t), 0.5f * Easing::Evaluate(f.in, 2.0f * t), 1e-5f) << "t " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EasingFamilyTest,
                         ::testing::Values(Family{Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
                                           Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
                                           Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
                                           Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
                                           Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
                                           Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
                                           Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true}),
                         [](const ::testing::TestParamInfo<Family>& info) { return Label(info.param); });

TEST(EasingTest, BackAndElasticOvershootWhileOthersStayInRange) {
    float outBackPeak = 0.0f;
    float outElasticPeak = 0.0f;
    float inBackLow = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        outBackPeak = std::max(outBackPeak, Easing::Evaluate(Ease::OutBack, t));
        outElasticPeak = std::max(outElasticPeak, Easing::Evaluate(Ease::OutElastic, t));
        inBackLow = std::min(inBackLow, Easing::Evaluate(Ease::InBack, t));
        for (Ease ease : {Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::InOutCirc}) {
            EXPECT_GE(Easing::Evaluate(ease, t), 0.0f);
            EXPECT_LE(Easing::Evaluate(ease, t), 1.0f);
        }
    }
    EXPECT_GT(outBackPeak, 1.05f); // about 10 % past the end with the default overshoot
    EXPECT_LT(outBackPeak, 1.15f);
    EXPECT_GT(outElasticPeak, 1.0f);
    EXPECT_LT(inBackLow, -0.05f);
    // A larger overshoot goes further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
}

TEST(EasingTest, ElasticAmplitudeAndPeriod) {
    // Amplitude 1 puts the phase at a quarter period: with the default period 0.3 the first crest
    // is at t = 0.15, where 1 + 2^-1.5 is reached.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.15f, 1.0f), 1.0f + std::pow(2.0f, -1.5f), 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.15f, 1.0f, 0.3f), 1.0f + std::pow(2.0f, -1.5f), 1e-5f);
    // A period of 0.6 puts the crossing of 1 at 0.15 instead.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.15f, 1.0f, 0.6f), 1.0f, 1e-5f);
    // An amplitude below 1 counts as 1.
    EXPECT_EQ(Easing::Evaluate(Ease::InElastic, 0.7f, 0.2f), Easing::Evaluate(Ease::InElastic, 0.7f, 1.0f));
}

} // namespace
