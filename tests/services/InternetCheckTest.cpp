/*
 * Tests drive the network watcher and the screen it raises with simulated real time, so no test
 * waits on a clock. A test starts the watcher, sets a fake network on or off, and advances the
 * runtime. The watcher asks the network every 2 s; an unreachable answer shows the screen and sets
 * the time scale to 0, and a reachable one hides it and restores 1. The watcher, the screen,
 * focus, canvas, time scale and network source are static state shared by the tests, so the
 * fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/NoInternetTemplate.h"
#include "engine/log/Log.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Network.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIText.h"
#include "services/Internal/UI/UINoInternet.h"
#include "services/Internal/VeltoInternetCheck.h"
#include "tests/support/FixedSystemLanguage.h"

using engine::SystemLanguage;
using Velto::Mob::Internal::VeltoInternetCheck;
using Velto::Mob::Internal::UI::UINoInternet;

namespace {

constexpr double FRAME = engine::Runtime::DEFAULT_FRAME_SECONDS;

/// The services' object with the watcher as their start-up installs it, the game's screen
/// template, and a network that the test switches on and off.
class InternetCheckTest : public ::testing::Test {
protected:
    InternetCheckTest() {
        // Each query of the network passes through here, so the counter gives the number of checks
        // without asking the watcher. The lambda captures this fixture and must not outlive it,
        // hence the empty source set first in the destructor.
        engine::Network::SetReachabilitySource([this] {
            ++checks;
            return networkOn ? engine::NetworkReachability::ViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
        });
    }
    ~InternetCheckTest() override {
        engine::Network::SetReachabilitySource({});
        UINoInternet::Reset();
        VeltoInternetCheck::Reset();
        engine::AppFocus::Reset();
        engine::Canvas::ResetForTests();
        engine::Time::SetTimeScale(1.0f);
    }

    // Returns null when the watcher is not wanted, which is the case with allowNoInternet set and
    // no demand from the command line. The default of false therefore gives the tests a running
    // watcher.
    VeltoInternetCheck* StartServices(bool allowNoInternet = false) {
        services = engine::GameObject::Create("VeltoMob");
        return VeltoInternetCheck::InstallIfWanted(*services, allowNoInternet, content::NoInternetTemplate());
    }
    void Advance(double realSeconds) { runtime.Advance(realSeconds, FRAME); }
    /// Copies of the screen in the scene, whether shown or not.
    int ScreenCopies() {
        int copies = 0;
        // Only roots are searched, which is enough because the screen has no parent. An object
        // already marked for destruction is left out, so a hidden screen does not count while it
        // waits to be removed.
        for (engine::GameObject* root : runtime.GetScene().Roots())
            if (root->GetComponent<UINoInternet>() && !root->IsDestroying()) ++copies;
        return copies;
    }

    // Declared ahead of the runtime because members are built in declaration order: what an
    // earlier test left in the static state is gone before the new runtime exists.
    struct Fresh {
        Fresh() {
            engine::Screen::Reset();
            engine::Canvas::ResetForTests();
            engine::AppFocus::Reset();
            UINoInternet::Reset();
            VeltoInternetCheck::Reset();
        }
    } fresh;
    // Pins the device language, so the texts do not depend on the machine running the tests. A
    // test that needs another language opens a second scope inside its own body.
    testutil::FixedSystemLanguage::Scope language{SystemLanguage::ChineseSimplified};
    engine::Runtime runtime;
    engine::GameObject* services = nullptr;
    bool networkOn = true;
    int checks = 0;
};

TEST_F(InternetCheckTest, NoNetworkAtStartFreezesTheGameBehindTheScreenUntilTheNetworkIsBack) {
    networkOn = false;
    StartServices();
    // The first check is due at 2 s. The clock stops at 1.9 s, just short of it, then at 2.1 s,
    // just past it, which pins the delay from both sides.
    Advance(1.9);
    EXPECT_FALSE(UINoInternet::IsShowingUI());
    Advance(0.2);
    ASSERT_TRUE(UINoInternet::IsShowingUI()) << "the first check, 2 s after start-up";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    const double gameTime = engine::Time::GameTimeAsDouble();
    // From 2.1 s to 8.1 s the checks at 4, 6 and 8 s fall due, making four with the first. They
    // come although the time scale is 0, so the watcher must wait on real time; on game time it
    // would never notice the network's return.
    Advance(6.0); // three more unreachable checks
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(ScreenCopies(), 1);
    // Exact equality of doubles is right here: at scale 0 a frame adds nothing at all, so there is
    // no rounding to allow for.
    EXPECT_EQ(engine::Time::GameTimeAsDouble(), gameTime) << "the game stood still";

    networkOn = true;
    Advance(2.05);
    EXPECT_FALSE(UINoInternet::IsShowingUI());
    EXPECT_EQ(ScreenCopies(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(InternetCheckTest, WithTheNetworkOnItChecksFiveTimesAndStopsUntilTheAppComesBack) {
    VeltoInternetCheck* check = StartServices();
    ASSERT_NE(check, nullptr);
    // Checks at 2, 4, 6, 8 and 10 s all find the network, and the fifth ends the watch and
    // disables the component.
    Advance(10.1);
    EXPECT_EQ(checks, 5);
    EXPECT_FALSE(check->IsCheckingInternet());
    EXPECT_FALSE(check->Enabled());

    networkOn = false;
    // Ten seconds would hold five more checks. None is made, so an outage after the watch has
    // ended goes unnoticed until the app regains focus.
    Advance(10.0);
    EXPECT_EQ(checks, 5);
    EXPECT_FALSE(UINoInternet::IsShowingUI());

    // Both notifications are needed: the loss comes first, so that the gain is a real change of
    // focus. The gain enables the component again and starts a fresh 2 s wait.
    engine::AppFocus::Notify(false);
    engine::AppFocus::Notify(true);
    EXPECT_TRUE(check->Enabled());
    Advance(2.05);
    EXPECT_TRUE(UINoInternet::IsShowingUI());
}

TEST_F(InternetCheckTest, LosingFocusPausesTheWatchAndRegainingItStartsItOver) {
    VeltoInternetCheck* check = StartServices();
    Advance(4.1); // two reachable checks
    ASSERT_EQ(check->NetworkReachableCount(), 2);

    networkOn = false;
    engine::AppFocus::Notify(false);
    Advance(6.0);
    EXPECT_EQ(checks, 2) << "no check while the app is in the background";
    // The pause is not the same as the end of the watch: the component stays enabled and merely
    // makes no checks, whereas five reachable checks disable it.
    EXPECT_TRUE(check->Enabled());

    engine::AppFocus::Notify(true);
    // Time spent before or during the pause does not shorten the wait. The next check comes a full
    // 2 s after focus returns, so nothing happens at 1.9 s and the check has run by 2.1 s.
    Advance(1.9);
    EXPECT_EQ(checks, 2) << "the wait begins again";
    Advance(0.2);
    EXPECT_TRUE(UINoInternet::IsShowingUI());
    // The two reachable checks from before the pause are forgotten, and the unreachable one just
    // made adds nothing.
    EXPECT_EQ(check->NetworkReachableCount(), 0);
}

// One run of network answers with the expected screen state after each. Both vectors need the same
// length, since the test walks them with one index.
struct FlapCase {
    const char* name;
    std::vector<bool> network; ///< the network at each check
    std::vector<bool> shown;   ///< the screen after each check
    int reachableCount;        ///< after the last check
    bool stillChecking;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Failures then name the case instead of dumping its bytes.
void PrintTo(const FlapCase& c, std::ostream* out) { *out << c.name; }

class InternetFlapTest : public InternetCheckTest, public ::testing::WithParamInterface<FlapCase> {};

TEST_P(InternetFlapTest, UnreachableChecksShowReachableOnesHideAndOnlyReachableOnesCount) {
    const FlapCase& c = GetParam();
    VeltoInternetCheck* check = StartServices();
    // Checks fall at 2, 4, 6 s and so on, while the steps end at 2.5, 4.5, 6.5 s. Each step holds
    // exactly one check, and frame rounding cannot push it into a neighbouring step.
    Advance(0.5); // each step below then ends between two checks
    for (std::size_t i = 0; i < c.network.size(); ++i) {
        SCOPED_TRACE("check " + std::to_string(i + 1));
        // Set before the clock moves, because the check in this step reads it.
        networkOn = c.network[i];
        Advance(2.0);
        ASSERT_EQ(checks, static_cast<int>(i) + 1);
        EXPECT_EQ(UINoInternet::IsShowingUI(), c.shown[i]);
        EXPECT_EQ(engine::Time::TimeScale(), c.shown[i] ? 0.0f : 1.0f);
        EXPECT_LE(ScreenCopies(), 1);
    }
    // Outages neither add to the count nor reset it. In the longest case checks 1, 3, 5, 6 and 7
    // are reachable, so the count gets to 5 on the seventh check and the watch ends there despite
    // two outages between.
    EXPECT_EQ(check->NetworkReachableCount(), c.reachableCount);
    EXPECT_EQ(check->IsCheckingInternet(), c.stillChecking);
}

INSTANTIATE_TEST_SUITE_P(
    Flapping, InternetFlapTest,
    ::testing::Values(FlapCase{"OffOnOffOn", {false, true, false, true}, {true, false, true, false}, 2, true},
                      FlapCase{"OffTwiceKeepsOneScreen", {false, false, true}, {true, true, false}, 1, true},
                      FlapCase{"FiveReachableAmongOutagesEndTheWatch",
                               {true, false, true, false, true, true, true},
                               {false, true, false, true, false, false, false},
                               5,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LanguageCase {
    const char* name;
    SystemLanguage language;
    const char* tips1;
    const char* tips2;
};
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }

class NoInternetTextsTest : public InternetCheckTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(NoInternetTextsTest, TheScreenSpeaksTheDevicesLanguage) {
    // Opened before the services start, so it covers the moment the screen is built and its texts
    // are chosen. It closes before the fixture's own scope, as nested scopes must.
    const testutil::FixedSystemLanguage::Scope device(GetParam().language);
    networkOn = false;
    StartServices();
    Advance(2.05);
    ASSERT_TRUE(UINoInternet::IsShowingUI());
    const auto* screen = UINoInternet::Shown()->GetComponent<UINoInternet>();
    ASSERT_TRUE(screen->tips1 && screen->tips2);
    EXPECT_EQ(screen->tips1->text, GetParam().tips1);
    EXPECT_EQ(screen->tips2->text, GetParam().tips2);
    // The longest language must still fit its line on a phone-sized card.
    if (engine::UIFont::Atlas().HasFont()) {
        // Widths can be measured only with a font loaded, so a run without one skips this part and
        // still checks the wording.
        for (const engine::UIText* tip : {screen->tips1, screen->tips2})
            EXPECT_LE(tip->PreferredWidth(), tip->Rect()->sizeDelta.x) << tip->text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NoInternetTextsTest,
    ::testing::Values(LanguageCase{"SimplifiedChinese", SystemLanguage::ChineseSimplified, "貌似你没有网络啊亲~",
                                   "稍后连上网络再回来玩吧，等你呦~"},
                      LanguageCase{"TraditionalChinese", SystemLanguage::ChineseTraditional, "貌似你沒有網路啊親~",
                                   "稍後連上網路再回來玩吧，等你呦~"},
                      LanguageCase{"Other", SystemLanguage::Other, "Oops, looks like you have no internet.",
                                   "Connect to the Internet and come back later, waiting for you~"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InternetCheckTest, ShownTwiceItIsOneScreenOverEverythingThatOutlivesASceneLoadAndKeepsTheGameFrozen) {
    StartServices();
    // Called directly, without waiting for a check: the second call must find the first screen and
    // leave it alone.
    UINoInternet::ShowUI();
    UINoInternet::ShowUI();
    EXPECT_EQ(ScreenCopies(), 1);
    engine::GameObject* screen = UINoInternet::Shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->transform->Parent(), nullptr);
    EXPECT_EQ(screen->GetComponent<engine::Canvas>()->sortOrder, content::NO_INTERNET_SORT_ORDER);

    engine::Scene::RegisterScene("AfterTheSplash", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.GetScene().LoadScene("AfterTheSplash"));
    // The frame lets the requested load take place. The screen is a root object that has to
    // survive it.
    runtime.Frame(FRAME);
    EXPECT_TRUE(UINoInternet::IsShowingUI()) << "the screen went with the splash scene";
    engine::Time::SetTimeScale(1.0f); // as the game scene's time keeper does when it starts
    // A shown screen sets the scale back to 0 during the frame, so freezing once on showing would
    // not be enough to pass.
    runtime.Frame(FRAME);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game ran on behind the screen";

    UINoInternet::HideUIIfNeeds();
    // Hiding with nothing shown must do no harm, since each reachable check may ask for it.
    UINoInternet::HideUIIfNeeds();
    runtime.Frame(FRAME);
    EXPECT_EQ(ScreenCopies(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(InternetCheckTest, TheSpinnerTurnsOnRealTimeWhileTheGameIsFrozen) {
    StartServices();
    UINoInternet::ShowUI();
    runtime.Frame(FRAME); // the first frame starts the spin from the element's own angles
    engine::GameObject* screen = UINoInternet::Shown();
    ASSERT_NE(screen, nullptr);
    engine::Transform* spinner = nullptr;
    // The spinner sits two levels down, as a child of a card under the screen's root, and is found
    // by name.
    for (engine::Transform* card : screen->transform->Children())
        for (engine::Transform* child : card->Children())
            if (child->gameObject->Name() == "Spinner") spinner = child;
    ASSERT_NE(spinner, nullptr);
    auto* firstDot = spinner->Children().front()->gameObject->GetComponent<engine::RectTransform>();
    const engine::Vector2 before = firstDot->anchoredPosition;

    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    Advance(0.5);
    // 180 degrees a second: a quarter turn, counter-clockwise, from the right to the top.
    const engine::Vector2 after = firstDot->anchoredPosition;
    // Subtracting angles works because the dot goes from about 0 to about pi/2 and does not cross
    // the jump of atan2 at pi. The tolerance of 0.02 radians is a little over one degree.
    const float turned = std::atan2(after.y, after.x) - std::atan2(before.y, before.x);
    EXPECT_NEAR(turned, 3.14159265f / 2.0f, 0.02f);
    // An unchanged distance from the centre shows that the dot circles rather than drifts.
    EXPECT_NEAR(std::hypot(after.x, after.y), std::hypot(before.x, before.y), 0.01f);
}

TEST_F(InternetCheckTest, WithoutATemplateTheWatchRunsButNothingFreezes) {
    networkOn = false;
    // Capturing starts before the installation, because the error is logged while the watcher is
    // being installed.
    engine::ScopedLogCapture log(engine::LogLevel::Error);
    services = engine::GameObject::Create("VeltoMob");
    ASSERT_NE(VeltoInternetCheck::InstallIfWanted(*services, false, engine::Template{}), nullptr);
    EXPECT_TRUE(log.Contains("无网络连接的 UI 预设体为 null!"));
    // Both checks, at 2 and 4 s, find no network. With no screen to show, the game must keep
    // running, since a freeze without a screen would look like a hang.
    Advance(4.1);
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(UINoInternet::IsShowingUI());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(InternetCheckTest, TheDesktopPlaysOfflineUnlessTheCommandLineRequiresTheNetwork) {
    networkOn = false;
    // allowNoInternet as the desktop's settings have it.
    EXPECT_EQ(StartServices(true), nullptr);
    Advance(4.1);
    EXPECT_EQ(checks, 0);

    const CommandLine::Result parsed = CommandLine::Parse({"--headless", "--require-internet"});
    ASSERT_EQ(parsed.error, "");
    ASSERT_TRUE(parsed.options.requireInternet);
    EXPECT_FALSE(CommandLine::Parse({"--headless"}).options.requireInternet);
    VeltoInternetCheck::SetRequiredByCommandLine(parsed.options.requireInternet);
    // The same call that gave null above now gives a watcher, as the command line outranks
    // allowNoInternet. Its wait counts from its own installation at 4.1 s, so the first check
    // comes at about 6.1 s.
    ASSERT_NE(StartServices(true), nullptr);
    Advance(2.05);
    EXPECT_TRUE(UINoInternet::IsShowingUI());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

} // namespace
