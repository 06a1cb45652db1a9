// The app's start: ad pacing in real time, the version report, the progress save on losing
// focus, the splash scene and the game's start by the app manager.
#include <string>

#include "content/GameScene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/AdsHelper.h"
#include "game/AppManager.h"
#include "game/GameManager.h"
#include "game/Splash.h"
#include "services/VeltoAds.h"
#include "services/VeltoMobLoader.h"
#include "engine/platform/Resources.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/ServicesDouble.h"

namespace {

// Runs the start-up code against recorded services and emptied storage. The stored preferences,
// the player data and the ads helper are shared beyond a single test, so the constructor resets
// all three, and each test then sets only the values it needs.
class AppStartTest : public GameSceneFixture {
protected:
    ServicesDouble services;

    AppStartTest() {
        // With no stored version the first version check counts as new, and with no stored
        // progress the save test can tell whether a key was written.
        engine::Prefs::DeleteAll();
        PlayerData::CreateDefaultData();
        AdsHelper::Instance().Reset();
    }
    /// One frame that ends at realSeconds since start.
    void FrameUntil(double realSeconds) { runtime.Frame(realSeconds - engine::Time::RealTimeAsDouble()); }

    // Counts the custom events whose id is the prefix followed by the running version, so a report
    // for another version would not be counted.
    int VersionReports() const {
        const std::string id = "APP_VER_" + std::string(engine::AppInfo::Version());
        return services.analytics->Count(RecordingAnalytics::Kind::Custom, id);
    }
};

TEST_F(AppStartTest, FullscreenAdsComeAtMostOncePerCoolDownAndWaitAfterARewardedAd) {
    enum class Action { GameOver, Rewarded };
    const struct {
        // The times must rise from row to row, because each step runs one frame as long as the gap
        // from the current time.
        double at; ///< real seconds since start
        Action action;
        int requests; ///< full-screen ad requests so far
    } timeline[] = {
        {170.0, Action::GameOver, 0}, // the first 180 s never show one
        {181.0, Action::GameOver, 1},
        {211.0, Action::GameOver, 1}, // 30 s after the last
        {300.0, Action::Rewarded, 1}, // a revive by rewarded ad
        {479.0, Action::GameOver, 1},
        {480.5, Action::GameOver, 2},
    };
    AdsHelper& ads = AdsHelper::Instance();
    // The rewarded ad at 300 s starts a new wait of 180 s. At 479 s the last full-screen ad is 298
    // s old, so only the rewarded one, 179 s old, still holds the next back; at 480.5 s the wait
    // is over. The counts are running totals, so a refused step repeats the number before it.
    for (const auto& step : timeline) {
        FrameUntil(step.at);
        if (step.action == Action::GameOver) ads.ShowFullscreenAdIfNeeded();
        else ads.MarkRewardedVideoAdShown();
        EXPECT_EQ(services.FullscreenShows(), step.requests) << "at " << step.at << " s";
    }
}

TEST_F(AppStartTest, ANewVersionIsReportedOnceAndStored) {
    AppManager* app = engine::GameObject::Create("App")->AddComponent<AppManager>();
    app->TrackAppVersion();
    EXPECT_EQ(VersionReports(), 1);
    // The stored version is what keeps the second call below from reporting again.
    EXPECT_EQ(engine::Prefs::GetString(AppManager::VERSION_KEY), engine::AppInfo::Version());
    app->TrackAppVersion(); // the next run of the same version
    EXPECT_EQ(VersionReports(), 1);
}

TEST_F(AppStartTest, ProgressIsWrittenOnlyWhenTheAppLosesFocus) {
    AppManager* app = engine::GameObject::Create("App")->AddComponent<AppManager>();
    PlayerData::Instance().levelNumber = 5;
    PlayerData::Instance().coins = 321;
    app->OnApplicationFocus(true);
    EXPECT_FALSE(engine::Prefs::HasKey(PlayerData::JSON_DATA_KEY)) << "gaining focus writes nothing";
    app->OnApplicationFocus(false);
    ASSERT_TRUE(engine::Prefs::HasKey(PlayerData::JSON_DATA_KEY));
    // This replaces the values in memory, so the 5 and 321 checked below can only have come from
    // the stored text.
    PlayerData::CreateDefaultData();
    ASSERT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    EXPECT_EQ(PlayerData::Instance().levelNumber, 5);
    EXPECT_EQ(PlayerData::Instance().coins, 321);
}

TEST_F(AppStartTest, SplashStartsTheServicesAndLoadsTheNextScene) {
    VeltoMob::Reset(); // the splash starts the services itself, from the settings asset
    Velto::Mob::VeltoSettings settings;
    settings.allowNoInternet = true;
    engine::Resources::Register(std::string(Velto::Mob::VeltoMobLoader::DEFAULT_ASSET_NAME),
                                [settings] { return std::make_unique<Velto::Mob::VeltoMobLoader>(settings); });
    // The scene builder captures nothing, so it needs a static counter. A static keeps its value
    // if the test is repeated in one process, hence the separate reset.
    static int s_built = 0;
    s_built = 0;
    engine::Scene::RegisterScene("SplashTestNext", [](engine::Scene&) { ++s_built; });
    Splash* splash = engine::GameObject::Create("Splash")->AddComponent<Splash>();
    EXPECT_EQ(splash->nextScene, "Game");
    // The default name is checked first and then replaced, so the splash loads this small counting
    // scene instead of the game. The count of 1 also shows that the load happens only once in the
    // two frames.
    splash->nextScene = "SplashTestNext";
    Frames(2);
    EXPECT_TRUE(Velto::Mob::VeltoAds::IsInited());
    EXPECT_EQ(s_built, 1);
}

TEST_F(AppStartTest, AppManagerStartsTheGameAtTheStoredLevel) {
    // The level has to be in the player data before the first frame, since that is when the game
    // starts and reads it.
    PlayerData::Instance().levelNumber = 4;
    content::GameScene scene(content::GameScene::StartMode::ByAppManager);
    EXPECT_EQ(scene.gameManager->player, nullptr) << "nothing starts before the first frame";
    Frames(1);
    // The checks below need a started level, so the test stops here if there is no player.
    ASSERT_NE(scene.gameManager->player, nullptr);
    EXPECT_TRUE(scene.gameManager->IsRunningLevel());
    EXPECT_EQ(scene.gameManager->levelInfo.level, 4);
    EXPECT_EQ(VersionReports(), 1);
    ASSERT_FALSE(services.analytics->Reports().empty());
    // The version report has been made by now as well, yet the first entry is the level start, so
    // the level start has to be reported first.
    EXPECT_EQ(services.analytics->Reports().front().kind, RecordingAnalytics::Kind::Started);
    EXPECT_EQ(services.analytics->Reports().front().id, "4");
}

} // namespace
