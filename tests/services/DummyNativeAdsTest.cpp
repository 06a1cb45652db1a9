// The simulated ad network as the ad units meet it: loads answered after a second of game time,
// one in twenty failing, on a generator of its own; the overlay pressed where it is drawn, each
// button raising the report a real ad ends with; the panel's and the banner's layout; and a press
// on the overlay, which never steers the hero.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "actors/PlayerController.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameManager.h"
#include "tests/services/DummyAdsFixture.h"
#include "tests/support/GameWorldFixture.h"

namespace {

using namespace adstest;
using engine::Vector2;
using Velto::Mob::Internal::Ads::AdPosition;
using Velto::Mob::Internal::Ads::PopupAd;

// Returns null for a null part, so a panel part that was never built fails the check in ExpectRect
// instead of being dereferenced here.
engine::RectTransform* RectOf(const engine::Component* part) {
    return part ? part->gameObject->GetComponent<engine::RectTransform>() : nullptr;
}

// Sizes and places are in screen pixels, y growing upwards, with half a pixel allowed for
// rounding. The canvases must be laid out before the call, since the rectangle read here is the
// result of a layout. A failed assertion leaves this helper only; the calling test runs on.
void ExpectRect(const engine::Component* part, Vector2 centre, Vector2 size) {
    const engine::RectTransform* rect = RectOf(part);
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->WorldRect().Center().x, centre.x, 0.5f);
    EXPECT_NEAR(rect->WorldRect().Center().y, centre.y, 0.5f);
    EXPECT_NEAR(rect->WorldRect().Size().x, size.x, 0.5f);
    EXPECT_NEAR(rect->WorldRect().Size().y, size.y, 0.5f);
}

// The tolerance is finer than one step of an 8-bit channel (1/255 is about 0.004), so a colour
// that is one step off still fails.
void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// A part that does not exist counts as hidden.
bool Shown(const engine::Component* part) { return part && part->gameObject->ActiveInHierarchy(); }

// ---- Loads ----

struct LoadCase {
    const char* name;
    // The cases are built before any fixture exists, so a case cannot hold the provider; it holds
    // a call that the test makes on the provider it is given.
    std::function<void(DummyNativeAds&)> load;
    std::string loaded;  ///< the report of a load that worked
    std::string failed;  ///< and of one that pretended to fail
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages;
// without it the parameter would be dumped as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// DummyAdsFixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DummyAdsLoad : public DummyAdsFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DummyAdsLoad, IsAnsweredOnceAfterOneSecondOfGameTimeAndNeverWhileTimeStands) {
    const LoadCase& c = GetParam();
    // The provider draws by itself whether a load fails, so either report is accepted. The size
    // check is what makes it exactly one answer.
    const auto answered = [&] {
        return events.size() == 1 && (events[0] == c.loaded || events[0] == c.failed);
    };
    c.load(*ads);
    Advance(0.95);
    EXPECT_TRUE(events.empty()) << "answered before its second";
    // 0.95 + 0.1 = 1.05, so the two checks close in on the one-second mark from both sides.
    Advance(0.1);
    EXPECT_TRUE(answered()) << (events.empty() ? "none" : events[0]);

    // The first answer has to go, or the size check would count it together with the second
    // load's.
    events.clear();
    engine::Time::SetTimeScale(0.0f);
    c.load(*ads);
    // With the time scale at zero these three real seconds add no game time, so the load must
    // still have its whole second ahead of it.
    Advance(3.0);
    EXPECT_TRUE(events.empty()) << "a load ran on while the game stood still";
    engine::Time::SetTimeScale(1.0f);
    // This is enough only if the load kept its full wait through the standstill and now finishes
    // it.
    Advance(1.05);
    EXPECT_TRUE(answered()) << (events.empty() ? "none" : events[0]);
}

// The interstitial's and the full-screen video's reports carry the settings' ids whatever was asked.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DummyAdsLoad,
    ::testing::Values(
        LoadCase{"RewardedVideo", [](DummyNativeAds& a) { a.LoadRewardedVideoAd("rv-1"); }, "RewardedVideoLoaded rv-1",
                 "RewardedVideoFailedToLoad rv-1 Fake error"},
        LoadCase{"Interstitial", [](DummyNativeAds& a) { a.LoadInterstitialAd("asked"); }, "InterstitialLoaded int-1",
                 "InterstitialFailed int-1 Fake error"},
        LoadCase{"FullscreenVideo", [](DummyNativeAds& a) { a.LoadFullscreenVideoAd("asked"); },
                 "FullscreenVideoLoaded fs-1", "FullscreenVideoFailedToLoad fs-1 Fake error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DummyAdsFixture, AboutOneLoadInTwentyFailsWithFakeErrorAndTheGameGeneratorIsNeverDrawn) {
    engine::ScopedLogCapture log;
    engine::Random::InitState(4242);
    const engine::Random::State before = engine::Random::GetState();
    // The state and the draw count are both kept: a draw followed by putting the old state back
    // would show in the count alone.
    const std::uint64_t drawsBefore = engine::Random::DrawCount();
    constexpr int LOADS = 1000;
    // Each load gets an id of its own so that its answer can be traced back to it. All thousand
    // are in flight together, so a single wait of 1.1 seconds answers them all.
    for (int i = 0; i < LOADS; ++i) ads->LoadRewardedVideoAd("rv-" + std::to_string(i));
    Advance(1.1);

    // A thousand reports, with at least one found for each of the thousand ids below, leave no
    // room for a second answer to any load.
    ASSERT_EQ(events.size(), static_cast<std::size_t>(LOADS));
    int failures = 0;
    for (int i = 0; i < LOADS; ++i) {
        const std::string id = "rv-" + std::to_string(i);
        // The whole line is compared, not a prefix, so "rv-1" is not mistaken for "rv-10".
        const bool failed = std::find(events.begin(), events.end(), "RewardedVideoFailedToLoad " + id + " Fake error") != events.end();
        const bool loaded = std::find(events.begin(), events.end(), "RewardedVideoLoaded " + id) != events.end();
        // Two bools that differ mean exactly one of them is true: the load either failed or
        // worked, never both and never neither.
        EXPECT_NE(failed, loaded) << id;
        failures += failed ? 1 : 0;
    }
    // 50 expected; a binomial spread of about 7 either way.
    EXPECT_GE(failures, 30);
    // Both bounds lie 20 away from 50, nearly three spreads: the square root of 1000 x 0.05 x 0.95
    // is about 6.9.
    EXPECT_LE(failures, 70);

    int warnings = 0, successLines = 0;
    for (const auto& entry : log.Entries()) {
        // Level and text must both match, so rewording the provider's message or logging it at
        // another level breaks the counts below.
        if (entry.level == engine::LogLevel::Warning && entry.message == "[DummyNativeAds] 加载[激励视频]广告假装出错") ++warnings;
        if (entry.level == engine::LogLevel::Info && entry.message == "[DummyNativeAds] 已加载[激励视频]广告") ++successLines;
    }
    EXPECT_EQ(warnings, failures);
    EXPECT_EQ(successLines, LOADS - failures);
    EXPECT_TRUE(engine::Random::GetState() == before) << "ad timing moved the game's generator";
    EXPECT_EQ(engine::Random::DrawCount(), drawsBefore);
}

TEST_F(DummyAdsFixture, IsOneProviderOnAPersistentObjectNamedAfterTheSettingsProvider) {
    EXPECT_EQ(DummyNativeAds::GetInstance(), ads);
    EXPECT_EQ(ads->gameObject->Name(), "DummyNativeAds");
    // The settings' provider shows in this name, not in the object's: TestSlots picks TouTiao,
    // which follows the "Dummy-" prefix.
    EXPECT_EQ(ads->GetProviderName(), "Dummy-TouTiao");
    EXPECT_TRUE(ads->ShouldEnableAutoLoad());
    // Started before the scene changes, so that the load is still waiting for its second when the
    // old scene goes.
    ads->LoadRewardedVideoAd("rv-1");
    engine::Scene::RegisterScene("DummyAdsTestNext", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.GetScene().LoadScene("DummyAdsTestNext"));
    Frames(1);
    // Checked before the wait, because a provider lost with the old scene would also explain a
    // missing report below.
    ASSERT_EQ(DummyNativeAds::Current(), ads) << "a scene load took the provider";
    Advance(1.1);
    EXPECT_EQ(events.size(), 1u) << "a scene load dropped the load in flight";
}

// ---- The overlay's buttons, pressed where they are drawn ----

struct ShowCase {
    const char* name;
    std::function<void(DummyNativeAds&)> show;
    std::vector<std::string> atShow; ///< reported as the ad opens
    // A point on the screen rather than a button, so the press goes all the way from the pointer
    // through the canvas, and a case can aim at a button its ad does not show.
    Vector2 press;
    std::vector<std::string> atPress; ///< reported by the press, in order
    bool closes = true;               ///< the press ends the ad
};
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class DummyAdsShow : public DummyAdsFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(DummyAdsShow, ThePressedButtonReportsHowTheAdEndedAndClosesIt) {
    const ShowCase& c = GetParam();
    c.show(*ads);
    // No frame has run since the show, so the opening reports must be raised inside the show call
    // itself.
    EXPECT_EQ(events, c.atShow);
    EXPECT_TRUE(ads->IsPopupAdShown());
    Frames(2);
    // The backdrop takes a press beside the buttons, which ends nothing.
    Tap({100.0f, 200.0f});
    // The box spans x 120 to 600 and y 510 to 870, so the tap at (100, 200) landed on the backdrop
    // outside it.
    EXPECT_EQ(events, c.atShow);
    EXPECT_TRUE(ads->IsPopupAdShown());

    Tap(c.press);
    // The expected record is what the opening reported followed by what the press adds. Comparing
    // the full list also catches an extra report or a wrong order.
    std::vector<std::string> all = c.atShow;
    all.insert(all.end(), c.atPress.begin(), c.atPress.end());
    EXPECT_EQ(events, all);
    // A rewarded ad pressed at OK_AT stays open: its buttons cover x 150 to 350 and 370 to 570,
    // and 360 falls in the gap between them.
    EXPECT_EQ(ads->IsPopupAdShown(), !c.closes);
    Advance(0.5);
    EXPECT_EQ(events, all) << "a late report after the press";
}

// The rewarded reports carry the id given to the show, rv-7 here although the settings hold rv-1.
// The interstitial and the full-screen video are shown without an id and report the settings'
// int-1 and fs-1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DummyAdsShow,
    ::testing::Values(
        ShowCase{"RewardedSuccessRewardsWithoutAClose", [](DummyNativeAds& a) { a.ShowRewardedVideoAd("rv-7"); }, {},
                 SUCCESS_AT, {"RewardedVideoGotReward rv-7"}},
        ShowCase{"RewardedFailureFailsToPlay", [](DummyNativeAds& a) { a.ShowRewardedVideoAd("rv-7"); }, {}, FAILURE_AT,
                 {"RewardedVideoFailedToPlay rv-7 Fake error"}},
        ShowCase{"RewardedHasNoOk", [](DummyNativeAds& a) { a.ShowRewardedVideoAd("rv-7"); }, {}, OK_AT, {}, false},
        ShowCase{"InterstitialShownAtOnceThenClosedByOk", [](DummyNativeAds& a) { a.ShowInterstitialAd(); },
                 {"InterstitialShown int-1"}, OK_AT, {"InterstitialClosed int-1"}},
        ShowCase{"FullscreenClosedByOk", [](DummyNativeAds& a) { a.ShowFullscreenVideoAd(); }, {}, OK_AT,
                 {"FullscreenVideoClosed fs-1"}},
        ShowCase{"SplashCompletedByOk", [](DummyNativeAds& a) { a.ShowSplashAd("sp-1"); }, {}, OK_AT, {"SplashCompleted"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DummyAdsFixture, AReportThatShowsTheNextAdLeavesThatAdOnScreen) {
    // This handler runs inside the press on the success button. The provider therefore has to
    // close the rewarded ad before it raises the report; closing afterwards would take down the
    // interstitial just opened. The fixture's recorder subscribed earlier, which is why the
    // reward's line comes first in the list.
    AdsEvents::OnRewardedVideoGotRewardEvent.Subscribe([this](std::string_view) { ads->ShowInterstitialAd(); });
    ads->ShowRewardedVideoAd("rv-1");
    Frames(2);
    Tap(SUCCESS_AT);
    EXPECT_TRUE(ads->IsPopupAdShown());
    EXPECT_EQ(ads->ShowingPopupAd(), PopupAd::Interstitial);
    // The OK button must work on the second ad too, which shows that the panel was switched to the
    // new kind and not just left visible.
    Tap(OK_AT);
    EXPECT_EQ(events, (std::vector<std::string>{"RewardedVideoGotReward rv-1", "InterstitialShown int-1", "InterstitialClosed int-1"}));
}

TEST_F(DummyAdsFixture, WithoutALookEveryShowEndsAtOnceAsAFailedAdInsteadOfWaitingForever) {
    // The look is shared by the whole class, not held by one provider. Emptying it here does not
    // reach the next test, because the fixture installs the look again for each one.
    DummyNativeAds::SetLook({}, {});
    engine::ScopedLogCapture log;
    const std::string error = " No overlay to show the simulated ad";
    ads->ShowRewardedVideoAd("rv-1");
    ads->ShowInterstitialAd();
    ads->ShowFullscreenVideoAd();
    ads->ShowSplashAd("sp-1");
    ads->DisplayBannerAd("ban-1", AdPosition::Top);
    // All five reports are raised inside the show calls, as no frame is run. The interstitial's
    // end is a plain close, with no InterstitialShown before it and no error text; the other four
    // carry the error.
    EXPECT_EQ(events, (std::vector<std::string>{"RewardedVideoFailedToPlay rv-1" + error, "InterstitialClosed int-1",
                                                "FullscreenVideoFailedToPlay fs-1" + error, "SplashFailed" + error,
                                                "BannerFailed ban-1" + error}));
    EXPECT_FALSE(ads->IsPopupAdShown());
    EXPECT_TRUE(log.Contains("no look for the ad overlay"));
}

// ---- Layout ----

struct LayoutCase {
    const char* name;
    std::function<void(DummyNativeAds&)> show;
    const char* kindName;
    // Selects the buttons: true expects the success and failure pair, false the single OK button.
    bool rewarded;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class DummyAdsLayout : public DummyAdsFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DummyAdsLayout, ThePanelShowsTheKindAndItsButtonsAboveEveryOtherCanvas) {
    const LayoutCase& c = GetParam();
    // A game canvas over the whole screen, made after the overlay: the overlay still lies above it.
    auto* hud = engine::GameObject::Create("Hud");
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>();
    auto* cover = engine::GameObject::Create("Cover", hud->transform)->AddComponent<engine::RectTransform>();
    // The cover fills its canvas and carries an image, so it could win the raycasts below if the
    // overlay lay under it.
    cover->Stretch();
    cover->gameObject->AddComponent<engine::UIImage>();

    c.show(*ads);
    // No frame has run since the show, so the layout is worked out by hand before any rectangle is
    // read.
    engine::Canvas::LayoutAll();
    const DummyNativeAds::PopupAdPanel& panel = ads->Panel();
    ASSERT_NE(panel.panel, nullptr);
    const engine::RectTransform* backdrop = panel.panel->GetComponent<engine::RectTransform>();
    // One point near the bottom left corner and one near the top edge: the backdrop has to reach
    // both, or touches beside the box would fall through to the game canvas.
    EXPECT_EQ(engine::Canvas::Raycast({5.0f, 5.0f}), backdrop);
    EXPECT_EQ(engine::Canvas::Raycast({360.0f, 1270.0f}), backdrop);
    ExpectColor(panel.panel->GetComponent<engine::UIImage>()->color, {0.0f, 0.0f, 0.0f, 0.75f});
    ExpectRect(panel.box, BOX_CENTRE, {480.0f, 360.0f});
    ExpectColor(panel.box->gameObject->GetComponent<engine::UIImage>()->color, {0.2f, 0.2f, 0.2f, 1.0f});

    EXPECT_EQ(ads->PopupMessage(), std::string("模拟弹出广告，广告类型: \n\n") + c.kindName);
    // The message split at its two line breaks: the heading, an empty line, and the name of the
    // kind.
    const char* lines[] = {"模拟弹出广告，广告类型: ", "", c.kindName};
    // The table above must hold MESSAGE_LINES entries. The expected line centres fall at y 790,
    // 750 and 710.
    for (int i = 0; i < DummyNativeAds::MESSAGE_LINES; ++i) {
        SCOPED_TRACE(i);
        const engine::UIText* line = panel.messageLines[i];
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, lines[i]);
        EXPECT_EQ(line->fontSize, 32.0f);
        ExpectColor(line->color, {0.95f, 0.95f, 0.95f, 1.0f});
        // The three lines fill the message's 400 x 120, 60 above the box's centre, top to bottom.
        ExpectRect(line, {BOX_CENTRE.x, BOX_CENTRE.y + 60.0f + 40.0f - 40.0f * static_cast<float>(i)}, {400.0f, 40.0f});
    }

    const engine::Color green{0.0f, 0.843f, 0.443f, 0.8f}, red{1.0f, 0.235f, 0.235f, 0.8f};
    struct Button {
        const engine::UIButton* button;
        Vector2 at;
        const char* label;
        engine::Color color;
        bool shown;
    };
    // The success and failure buttons stand 110 to either side of the box's centre, while OK
    // stands in the middle.
    const Button buttons[] = {{panel.okButton, OK_AT, "确定", green, !c.rewarded},
                              {panel.successButton, SUCCESS_AT, "看广告成功", green, c.rewarded},
                              {panel.failureButton, FAILURE_AT, "看广告失败", red, c.rewarded}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.label);
        ASSERT_NE(b.button, nullptr);
        // Hidden buttons are checked for colour and label as well, so all three must exist
        // whatever kind is shown. Their place is checked only when they are visible.
        EXPECT_EQ(Shown(b.button), b.shown);
        ExpectColor(b.button->gameObject->GetComponent<engine::UIImage>()->color, b.color);
        // The argument true lets the search reach the label of a button that is hidden in this
        // case.
        const engine::UIText* label = b.button->gameObject->GetComponentInChildren<engine::UIText>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, b.label);
        EXPECT_EQ(label->fontSize, 28.0f);
        if (b.shown) {
            ExpectRect(b.button, b.at, {200.0f, 80.0f});
            // Being drawn in the right place is not enough: the button must also be what the event
            // system finds there, with nothing lying over it.
            EXPECT_EQ(engine::UIEventSystem::SelectableAt(b.at), b.button);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DummyAdsLayout,
    ::testing::Values(LayoutCase{"RewardedVideo", [](DummyNativeAds& a) { a.ShowRewardedVideoAd("rv-1"); }, "激励视频广告", true},
                      LayoutCase{"Interstitial", [](DummyNativeAds& a) { a.ShowInterstitialAd(); }, "插屏广告", false},
                      LayoutCase{"FullscreenVideo", [](DummyNativeAds& a) { a.ShowFullscreenVideoAd(); }, "全屏视频广告", false},
                      LayoutCase{"Splash", [](DummyNativeAds& a) { a.ShowSplashAd("sp-1"); }, "开屏广告", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DummyAdsNames, EveryKindHasItsName) {
    // The four kinds that can be shown have their names checked by the layout cases, which leaves
    // None and a value outside the known kinds. The latter gets a fallback text.
    EXPECT_EQ(DummyNativeAds::PopupAdName(PopupAd::None), "None");
    EXPECT_EQ(DummyNativeAds::PopupAdName(static_cast<PopupAd>(9)), "未处理的类型");
}

// ---- Banner ----

struct BannerCase {
    const char* name;
    AdPosition position;
    int width, height;
};
void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }

class DummyAdsBanner : public DummyAdsFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(DummyAdsBanner, IsSixHundredFortyByAHundredPixelsAtTheScreensEdge) {
    const BannerCase& c = GetParam();
    // Replaces the fixture's 720 x 1280 before the banner is shown. The fixture resets the screen
    // when the test ends.
    engine::Screen::SetResolution(c.width, c.height);
    ads->DisplayBannerAd("asked", c.position);
    // The report carries the settings' ban-1 although the call asked for another id, and it comes
    // without waiting for a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"BannerShown ban-1"}));
    engine::Canvas::LayoutAll();
    const engine::RectTransform* banner = ads->BannerPanel();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->gameObject->ActiveInHierarchy());
    const engine::UIScreenRect& r = banner->WorldRect();
    // The size is in pixels on both screens and does not shrink with them. At 540 wide the centred
    // bar is broader than the screen and runs from x -50 to 590.
    EXPECT_NEAR(r.Size().x, 640.0f, 0.5f);
    EXPECT_NEAR(r.Size().y, 100.0f, 0.5f);
    EXPECT_NEAR(r.Center().x, c.width * 0.5f, 0.5f);
    // The y axis grows upwards, so the top edge of the screen is its height and the bottom edge is
    // zero.
    if (c.position == AdPosition::Top) EXPECT_NEAR(r.max.y, static_cast<float>(c.height), 0.5f);
    else EXPECT_NEAR(r.min.y, 0.0f, 0.5f);
    const engine::UIText* text = banner->gameObject->GetComponentInChildren<engine::UIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "横幅广告");
    EXPECT_EQ(text->fontSize, 40.0f);
    EXPECT_EQ(engine::Canvas::Raycast(r.Center()), banner) << "the bar takes touches";

    // The pointer is read once more after the removal, so the bar has to be switched off rather
    // than destroyed on the spot.
    ads->RemoveBannerAd();
    EXPECT_FALSE(banner->gameObject->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Places, DummyAdsBanner,
                         ::testing::Values(BannerCase{"TopOf1280", AdPosition::Top, 720, 1280},
                                           BannerCase{"BottomOf1280", AdPosition::Bottom, 720, 1280},
                                           BannerCase{"TopOf960", AdPosition::Top, 540, 960},
                                           BannerCase{"BottomOf960", AdPosition::Bottom, 540, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Over the game ----

class DummyAdsOverGame : public GameWorldFixture {
protected:
    // The same preparation as in DummyAdsFixture but without the recorder, since the test watches
    // the hero and not the reports. The look is installed before the provider is fetched.
    DummyAdsOverGame() {
        AdsEvents::Reset();
        content::UseDummyAdsLook();
        ads = DummyNativeAds::GetInstance();
        ads->Init(TestSlots());
    }
    // The ad events are static and outlive the fixture, so they are cleared before the next test.
    ~DummyAdsOverGame() override { AdsEvents::Reset(); }
    DummyNativeAds* ads = nullptr;
};

TEST_F(DummyAdsOverGame, ADragOnTheOpenOverlayNeverSteersTheHero) {
    scene.gameManager->RestartLevel(1);
    Advance(0.5);
    PlayerController& controller = *scene.player->gameObject->GetComponent<PlayerController>();
    const Vector2 from{ScreenCenter().x, ScreenCenter().y * 0.5f}; // open ground below the box
    struct Case {
        const char* name;
        bool overlay;
    };
    // The order matters: the second case closes the ad that the first one left open. It is also
    // the control, showing that the very same drag does steer once the overlay is gone.
    for (const Case c : {Case{"under the overlay", true}, Case{"once it closed", false}}) {
        SCOPED_TRACE(c.name);
        if (c.overlay) {
            ads->ShowRewardedVideoAd("rv-1");
            Frames(2);
        } else {
            engine::Canvas::LayoutAll();
            // SUCCESS_AT holds for the 720 x 1280 screen of the other fixture, so here the
            // button's place is read from the layout.
            Tap(RectOf(ads->Panel().successButton)->WorldRect().Center());
            ASSERT_FALSE(ads->IsPopupAdShown());
        }
        // Taken after the overlay was opened or closed, so that only the drag below counts as
        // movement.
        const engine::Vector3 before = scene.player->transform->Position();
        const Vector2 to{from.x + 60.0f, from.y};
        script.Press(from);
        Frames(2);
        script.MoveTo(to);
        Frames(20);
        // Asked while the finger is still down, because the release below ends the drag.
        EXPECT_EQ(controller.IsDragging(), !c.overlay);
        script.Release(to);
        Frames(2);
        const float moved = (scene.player->transform->Position() - before).Magnitude();
        // Up to 0.05 of drift is tolerated under the overlay; without it the hero must move
        // further than that.
        EXPECT_EQ(moved > 0.05f, !c.overlay) << moved;
        // Gives the hero a second to settle, so that movement left over from this case is not
        // counted in the next.
        Advance(1.0);
    }
}

} // namespace
