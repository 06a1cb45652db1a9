// The developer overlay, driven by real frames: the time-scale keys pressed through the engine's
// input, the pause of the game loop, and the frame-rate readings with their colours.
#include <ostream>
#include <string>
#include <vector>

#include "devtools/DebugTimeScaleHelper.h"
#include "devtools/FPSSimple.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIText.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::KeyCode;
using Velto::FPS::FPSSimple;

// Kept apart from the parameterised class below so that the plain TEST_F cases can use Helper
// without a parameter.
class TimeScaleKeysFixture : public GameSceneFixture {
protected:
    /// A helper starting at scale (its first frame sets the engine's scale).
    DebugTimeScaleHelper* Helper(float scale) {
        auto* helper = engine::GameObject::Create("TimeScaleKeys")->AddComponent<DebugTimeScaleHelper>();
        // Has to be set before the frame below, in which the helper hands its scale to the engine.
        helper->timeScale = scale;
        Frames(1);
        return helper;
    }
};

// keys and scales run in parallel: scales[i] is read for each key, so scales must be at least as
// long as keys.
struct KeysCase {
    const char* name;
    float startScale;
    std::vector<KeyCode> keys;
    std::vector<float> scales; ///< the engine's time scale after each key
};

void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name << ": from " << c.startScale << ", " << c.keys.size() << " keys";
}

class TimeScaleKeysTest : public TimeScaleKeysFixture, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(TimeScaleKeysTest, EachKeySetsTheEngineScale) {
    const KeysCase& c = GetParam();
    DebugTimeScaleHelper* helper = Helper(c.startScale);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), c.startScale);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        PressKey(c.keys[i]);
        EXPECT_NEAR(engine::Time::TimeScale(), c.scales[i], 1e-5f) << "after key " << i;
        EXPECT_NEAR(helper->timeScale, c.scales[i], 1e-5f) << "after key " << i;
    }
}

// The brackets move the scale by 0.1 and stop at zero: 0.15 goes to 0.05, then to 0 instead of
// -0.05. The second Backslash gives 1, not the 0.5 it started from, so the earlier scale is not
// remembered.
INSTANTIATE_TEST_SUITE_P(
    Keys, TimeScaleKeysTest,
    ::testing::Values(
        KeysCase{"BackslashTwiceFromHalfStopsThenRestores", 0.5f, {KeyCode::Backslash, KeyCode::Backslash}, {0.0f, 1.0f}},
        KeysCase{"SlowerStopsAtZero", 0.15f, {KeyCode::LeftBracket, KeyCode::LeftBracket}, {0.05f, 0.0f}},
        KeysCase{"FasterHasNoTop", 1.0f, {KeyCode::RightBracket, KeyCode::RightBracket}, {1.1f, 1.2f}},
        KeysCase{"OtherKeysLeaveTheScale", 0.7f, {KeyCode::H, KeyCode::Minus}, {0.7f, 0.7f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeScaleKeysFixture, TheFirstKeyOfAFrameWins) {
    Helper(1.0f);
    // Queued on the script because the fixture's own PressKey runs a frame for each key. Both land
    // in one frame: 0.9 means that just the left bracket counted, while applying both would give
    // 1.0 again.
    script.PressKey(KeyCode::LeftBracket);
    script.PressKey(KeyCode::RightBracket);
    Frames(1);
    EXPECT_NEAR(engine::Time::TimeScale(), 0.9f, 1e-5f);
}

TEST_F(TimeScaleKeysFixture, PHoldsTheGameLoopAndTheNextPLetsItGoOn) {
    Helper(0.5f);
    int updates = 0;
    struct Counter : engine::Component {
        int* count = nullptr;
        void Update() override { ++*count; }
    };
    // Update follows count without a null check, so it is set before the first frame runs.
    engine::GameObject::Create("Counter")->AddComponent<Counter>()->count = &updates;
    Frames(1);
    PressKey(KeyCode::P);
    ASSERT_TRUE(runtime.IsPaused());
    // Time and count are both taken after the frame that handled P, so whatever that frame still
    // did is not held against the pause.
    const double gameTime = engine::Time::GameTimeAsDouble();
    const int updatesHeld = updates;
    Frames(30);
    // Compared exactly, since even a tiny step would mean that the clock still runs.
    EXPECT_EQ(engine::Time::GameTimeAsDouble(), gameTime) << "no time passes while held";
    EXPECT_EQ(updates, updatesHeld) << "nothing in the scene updates while held";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "P leaves the scale alone";

    // Components get no Update while held, so this P must be noticed outside their updates.
    PressKey(KeyCode::P);
    EXPECT_FALSE(runtime.IsPaused());
    // Several frames, so that a second pause arriving a frame late would also be caught by the
    // last check.
    Frames(10);
    EXPECT_GT(engine::Time::GameTimeAsDouble(), gameTime);
    EXPECT_GT(updates, updatesHeld);
    // The P that let the loop go on is not taken again by the helper as a new pause.
    EXPECT_FALSE(runtime.IsPaused());
}

/// Frame rates, each held for one reading, and what shows after the last.
struct RateCase {
    const char* name;
    // The rates end in a fraction to keep the whole number shown clear of rounding error: at
    // exactly 60 a tiny timing error could read as 59.
    std::vector<double> rates; ///< frames per second of real time
    const char* shown;
    engine::Color colour;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name << ": shows " << c.shown; }

class FrameRateTest : public GameSceneFixture, public ::testing::WithParamInterface<RateCase> {
protected:
    FPSSimple* Overlay(bool rightAlign = false) {
        return engine::GameObject::Create("FPS")->AddComponent<FPSSimple>(/*dontDestroy=*/false, rightAlign);
    }
    /// Frames at rate until the overlay's next reading (its interval is 0.5 s of real time).
    void HoldRate(double rate) {
        const double frame = 1.0 / rate;
        // The extra frame carries the time past the interval. At 60.5 frames per second, 30.25 is
        // cut to 30 and becomes 31 frames, or 0.512 s; at 0.25 it is a single frame of 4 s.
        const int frames = static_cast<int>(0.5 / frame) + 1;
        for (int i = 0; i < frames; ++i) runtime.Frame(frame);
    }
};

TEST_P(FrameRateTest, ReadingsShowTheCachedRateInItsColour) {
    const RateCase& c = GetParam();
    FPSSimple* overlay = Overlay();
    for (double rate : c.rates) HoldRate(rate);
    EXPECT_EQ(overlay->FpsText(), c.shown);
    const engine::Color shown = overlay->FpsStyle().textColor;
    EXPECT_NEAR(shown.r, c.colour.r, 1e-5f);
    EXPECT_NEAR(shown.g, c.colour.g, 1e-5f);
    EXPECT_NEAR(shown.b, c.colour.b, 1e-5f);
    EXPECT_NEAR(shown.a, 1.0f, 1e-5f);
    const auto* rate = overlay->gameObject->transform->Find("Rate");
    ASSERT_NE(rate, nullptr);
    const auto* label = rate->gameObject->GetComponent<engine::UIText>();
    EXPECT_EQ(label->text, c.shown) << "the overlay's label shows the reading";
    // Exact, unlike the checks above: the label must carry the very colour of the style, with no
    // arithmetic in between.
    EXPECT_EQ(label->color, shown);
}

// The last case needs two readings: 50.5 turns the text green, then 0.25 shows 0 and leaves that
// green in place. A single reading could not show which colour is kept.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameRateTest,
    ::testing::Values(RateCase{"AboveTheTopShows99", {200.5}, "99", {192.0f / 255.0f, 1.0f, 1.0f, 1.0f}},
                      RateCase{"Sixty", {60.5}, "60", engine::Color::Green()},
                      RateCase{"FortyIsYellow", {40.5}, "40", engine::Color::Yellow()},
                      RateCase{"TwentyIsOrange", {20.5}, "20", {1.0f, 0.6f, 0.0f, 1.0f}},
                      RateCase{"TenIsRed", {10.5}, "10", engine::Color::Red()},
                      RateCase{"ZeroKeepsTheLastColour", {50.5, 0.25}, "0", engine::Color::Green()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRateTest, TheOverlayNamesTheDeviceAndMirrorsItsRectangleWhenAsked) {
    // Clears any device set earlier in the process, so that the name read below is Null whatever
    // ran before.
    engine::GraphicsDevice::Reset();
    FPSSimple* left = Overlay();
    FPSSimple* right = Overlay(/*rightAlign=*/true);
    Frames(1);
    EXPECT_EQ(left->GraphicsDevice(), "Null");
    EXPECT_FLOAT_EQ(left->DrawRect().x, 10.0f);
    // The right-hand rectangle starts its own width of 160 plus the same margin of 10 in from the
    // edge: on a screen 1280 wide, x is 1110.
    EXPECT_FLOAT_EQ(right->DrawRect().x, static_cast<float>(engine::Screen::Width()) - 10.0f - 160.0f);
    EXPECT_EQ(left->DefaultStyle().fontSize, 20);
    EXPECT_EQ(left->FpsStyle().fontSize, 20);
    const auto* device = left->gameObject->transform->Find("GraphicsDevice");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->gameObject->GetComponent<engine::UIText>()->text, "Null");
    const auto* fps = left->gameObject->transform->Find("FPS");
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->gameObject->GetComponent<engine::UIText>()->text, "FPS:");
}

} // namespace
