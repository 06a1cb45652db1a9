// The floating coin-units text: its fade-in and rise on game time, a show replacing a running
// one, and a pooled text rising afresh from each new coin.
#include <optional>
#include <string>

#include "content/FxTemplates.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "presentation/FXManager.h"
#include "presentation/SceneText.h"
#include "tests/support/GameSceneFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Needed only half way up, where the text still moves at about 2.1 units a second. A frame that
// ends a hundredth of a second off the mark shifts it by about 0.02. The checks at the top use
// 1e-4, since the text rests there.
constexpr float TOLERANCE = 0.02f;

class SceneTextTest : public GameSceneFixture {
protected:
    // Goes through the real template, so the tests cover the text as it is put together for the
    // game. The checks are EXPECT because gtest's ASSERT macros compile only in functions that
    // return void.
    SceneText* SpawnText(Vector3 at) {
        SceneText* text = Spawn(content::SceneTextTemplate(), at)->GetComponent<SceneText>();
        EXPECT_NE(text, nullptr);
        EXPECT_NE(text->Message(), nullptr);
        return text;
    }
    /// Runs frames until gameSeconds of game time have passed at the current time scale.
    void AdvanceGame(double gameSeconds) { Advance(gameSeconds / engine::Time::TimeScale()); }
};

// The parameter is the time scale, so the same expectations hold at full and at half speed.
class SceneTextRise : public SceneTextTest, public ::testing::WithParamInterface<float> {};

TEST_P(SceneTextRise, FadesInOverAFifthAndRisesOverSixTenthsOfGameTime) {
    // Must come before the first AdvanceGame, which divides by the current scale: at 0.5,
    // AdvanceGame(0.1) runs 0.2 real seconds.
    engine::Time::SetTimeScale(GetParam());
    const Vector3 at{1.0f, 2.0f, 3.0f};
    SceneText* text = SpawnText(at);
    text->ShowText("x4");
    EXPECT_EQ(text->Message()->text, "x4");
    EXPECT_FLOAT_EQ(text->Message()->GetAlpha(), 0.0f);

    // Half of the 0.2 s fade. Out-quad gives 1 - (1 - 0.5)^2 = 0.75, while a linear fade would sit
    // near 0.5.
    AdvanceGame(0.1);
    EXPECT_GT(text->Message()->GetAlpha(), 0.5f) << "out-quad: three quarters in at half time";
    EXPECT_LT(text->Message()->GetAlpha(), 0.9f);
    // 0.21 s in all, just past the end of the fade, so the alpha must have settled at one.
    AdvanceGame(0.11);
    EXPECT_NEAR(text->Message()->GetAlpha(), 1.0f, 1e-4f);

    AdvanceGame(0.09); // half way up: out-quad has risen three quarters of 1.25
    EXPECT_NEAR(text->transform->Position().y, at.y + 0.9375f, TOLERANCE);
    // 0.61 s in all, just past the 0.6 s rise. x and z are compared with the spawn point because
    // the rise may move y alone.
    AdvanceGame(0.31);
    const Vector3 top = text->transform->Position();
    EXPECT_NEAR(top.y, at.y + SceneText::RISE_HEIGHT, 1e-4f);
    EXPECT_FLOAT_EQ(top.x, at.x);
    EXPECT_FLOAT_EQ(top.z, at.z);
    AdvanceGame(0.3);
    EXPECT_NEAR(text->transform->Position().y, at.y + SceneText::RISE_HEIGHT, 1e-4f) << "no snapping back";
}

// At half speed the same rise takes twice the real time.
INSTANTIATE_TEST_SUITE_P(TimeScales, SceneTextRise, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param < 1.0f ? std::string("HalfSpeed") : "FullSpeed"; });

// Tells game time from real time. After 0.65 real seconds the rise is 0.325 / 0.6 = 54% through,
// and out-quad puts it near 0.99 of 1.25 units, below the limit of 1.15. A rise on real time would
// already be at the top.
TEST_F(SceneTextTest, ASlowedTextIsStillRisingWhenAFullSpeedOneWouldBeUp) {
    engine::Time::SetTimeScale(0.5f);
    SceneText* text = SpawnText({});
    text->ShowText("x2");
    Advance(0.65); // real seconds: 0.325 s of game time
    EXPECT_LT(text->transform->Position().y, SceneText::RISE_HEIGHT - 0.1f);
    // Brings the total to 1.25 real seconds, or 0.625 s of game time, which is past the end of the
    // rise.
    Advance(0.6);
    EXPECT_NEAR(text->transform->Position().y, SceneText::RISE_HEIGHT, 1e-4f);
}

TEST_F(SceneTextTest, ANewShowReplacesTheRunningFadeAndRise) {
    SceneText* text = SpawnText({0.0f, 1.0f, 0.0f});
    text->ShowText("x2");
    Frames(1);
    const int running = tweens.ActiveCount();
    // At least the fade and the rise must be running, or the equal count after the second show
    // would prove nothing.
    ASSERT_GE(running, 2);
    Advance(0.1);
    // Part of the way up. The second show starts its rise from here and not from the spawn point,
    // so the final height is measured from this value.
    const float from = text->transform->Position().y;
    text->ShowText("x3");
    EXPECT_EQ(tweens.ActiveCount(), running) << "the last show's tweens are gone, not stacked";
    EXPECT_EQ(text->Message()->text, "x3");
    EXPECT_FLOAT_EQ(text->Message()->GetAlpha(), 0.0f);
    Advance(0.7);
    EXPECT_NEAR(text->transform->Position().y, from + SceneText::RISE_HEIGHT, 1e-4f);
    EXPECT_NEAR(text->Message()->GetAlpha(), 1.0f, 1e-4f);
}

TEST_F(SceneTextTest, APooledTextRisesAfreshFromEachNewCoin) {
    FXManager* fx = GameObject::Create("Effects")->AddComponent<FXManager>();
    fx->sceneTextTemplate = content::SceneTextTemplate();
    fx->Init(nullptr);
    Advance(1.0); // clear of the coin cool-down

    const Vector3 first{2.0f, 0.5f, 4.0f};
    fx->PlayCoinCollectEndFx(first, std::string("x2"));
    GameObject* shown = fx->ActiveShows().back()->fx.Get();
    // The handle is read once and checked before use, since the rest of the test follows this one
    // object.
    ASSERT_NE(shown, nullptr);
    Advance(1.1); // the text's show is over
    EXPECT_FALSE(shown->ActiveSelf());

    // Lower than the first coin on purpose: the first show ended near 0.5 + 1.25 = 1.75, so a
    // start height left over from it could not pass for 0.25.
    const Vector3 second{-3.0f, 0.25f, 9.0f};
    fx->PlayCoinCollectEndFx(second, std::string("x5"));
    ASSERT_EQ(fx->ActiveShows().back()->fx.Get(), shown) << "the pool hands the same text back";
    SceneText* text = shown->GetComponent<SceneText>();
    EXPECT_EQ(text->Message()->text, "x5");
    EXPECT_FLOAT_EQ(text->Message()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(shown->transform->Position().y, second.y) << "starts at the coin, not where it last rose to";
    // A little over the 0.6 s rise. The end is measured from the second coin on all three axes.
    Advance(0.65);
    const Vector3 top = shown->transform->Position();
    EXPECT_NEAR(top.y, second.y + SceneText::RISE_HEIGHT, 1e-4f);
    EXPECT_FLOAT_EQ(top.x, second.x);
    EXPECT_FLOAT_EQ(top.z, second.z);
}

} // namespace
