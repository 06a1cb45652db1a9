// The level lifecycle in the game's own headless scene: starts and restarts under the level seed,
// check points, bonus and reward chests, the reward game, knock-down, revive, game over and the
// move to the next level. Waits are in game time, so tests advance real time generously.
#include <string>

#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "game/SkinData.h"
#include "game/SkinManager.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "level/CheckPointZone.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "presentation/CameraFollow.h"
#include "presentation/FXManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"
#include "ui/UIManager.h"

namespace {

using EventKind = RecordingAnalytics::Kind;

class LifecycleTest : public GameWorldFixture {
protected:
    GameManager& Game() { return *scene.gameManager; }
    UIManager& UI() { return *scene.uiManager; }
    Player& Hero() { return *scene.player; }

    // Counts over the whole recorded list, so a total includes what earlier steps of the same test
    // reported.
    int CountEvents(EventKind kind, const std::string& id) const {
        int count = 0;
        for (const RecordingAnalytics::Report& e : services.analytics->Reports())
            if (e.kind == kind && e.id == id) ++count;
        return count;
    }
    /// Knocks the hero down and refuses the revive when the panel shows.
    void FailOnce() {
        // Takes the hero from knock-down to a failed attempt. The level is only stopped on return:
        // the rebuild follows after a delay, so callers advance time before they look at the new
        // attempt. The ASSERT leaves just this helper, not the calling test.
        Game().EnemyKnocksPlayerDown({0.0f, 0.0f, 1.0f});
        Advance(4.0);
        ASSERT_TRUE(UI().IsRevivePanelShown());
        UI().HideRevivePanel();
        Game().RefuseRevive();
    }
    /// The first level from 1 with at least two check points besides the start.
    int LevelWithCheckPoints() {
        // The level found stays started, so callers use its zones without another restart. The
        // search goes upwards, so level + 1 has not been started yet when a test counts its start
        // events. A result of 0 means no level qualified, which callers assert against.
        for (int level = 1; level <= 60; ++level) {
            Game().RestartLevel(level);
            // The list includes the start zone, so three entries make indices 1 and 2 usable as
            // real check points.
            if (scene.regionManager->CheckPointZones().size() >= 3) return level;
        }
        return 0;
    }
};

TEST_F(LifecycleTest, InitCreatesTheHeroAndRestartStartsTheLevelAtTheStartZone) {
    ASSERT_NE(scene.player, nullptr);
    EXPECT_FALSE(Game().IsRunningLevel());
    EXPECT_EQ(Game().levelInfo.level, 0);

    Game().RestartLevel(7);
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_EQ(Game().levelInfo.level, 7);
    EXPECT_EQ(Game().levelInfo.tier, 1);
    // One unit is the plain value with no multiplier won, and it has no text to show.
    EXPECT_EQ(Game().coinUnits, 1);
    EXPECT_FALSE(Game().CoinUnitText().has_value());
    EXPECT_EQ(UI().ShownLevel(), 7);
    EXPECT_FLOAT_EQ(UI().LevelProgress(), 0.0f);
    ASSERT_NE(Game().ActiveZone(), nullptr);
    EXPECT_EQ(Game().ActiveZone()->cellIndex, 0);
    const engine::Vector3 spawn = Game().ActiveZone()->SpawnPosition();
    EXPECT_NEAR(Hero().root->Position().x, spawn.x, 1e-3f);
    EXPECT_NEAR(Hero().root->Position().z, spawn.z, 1e-3f);
    EXPECT_EQ(CountEvents(EventKind::Started, "7"), 1);
}

TEST_F(LifecycleTest, RestartLeavesTheGeneratorWhereItWas) {
    // The known state is compared whole after the restart: the level's own seeding has to be
    // undone, or every later draw in the game would depend on the level just built.
    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::GetState();
    Game().RestartLevel(4);
    // A fresh level draws nothing outside its seed: no trial, no bonus chest draw.
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(LifecycleTest, CheckPointsOnlyMoveForwardAndAlwaysShowTheUpgradePanel) {
    const int level = LevelWithCheckPoints();
    ASSERT_GT(level, 0);
    const auto& zones = scene.regionManager->CheckPointZones();
    // The later zone is entered first, so that the nearer one then counts as a step back.
    CheckPointZone* first = zones[1];
    CheckPointZone* second = zones[2];
    const int secondCell = second->cellIndex; // the zone goes with the rebuild

    // Below the maximum, so that healing can be seen.
    Hero().hitPoints = 0.5f;
    Game().PlayerEnterCheckPointZone(second);
    EXPECT_EQ(Game().CheckPointCellIndex(), second->cellIndex);
    EXPECT_EQ(Game().ActiveZone(), second);
    EXPECT_FLOAT_EQ(Hero().hitPoints, GameOptions::PLAYER_MAX_HIT_POINTS);
    EXPECT_EQ(UI().CheckPointTipsShown(), 1);
    EXPECT_EQ(scene.fxManager->UpgradeFxCount(), 1);
    Game().PlayerExitCheckPointZone(second);
    EXPECT_FALSE(UI().IsCenterPanelShown());

    // An older zone, or the same one again: no new restart point and no healing.
    for (CheckPointZone* zone : {first, second}) {
        // Lowered again on each pass, so that a heal from either zone would show up.
        Hero().hitPoints = 0.5f;
        Game().PlayerEnterCheckPointZone(zone);
        EXPECT_EQ(Game().ActiveZone(), second);
        EXPECT_FLOAT_EQ(Hero().hitPoints, 0.5f);
        // The panel opens even though the zone brings no progress, so it must not hang on the
        // check point having moved.
        EXPECT_TRUE(UI().IsCenterPanelShown());
        Game().PlayerExitCheckPointZone(zone);
    }
    EXPECT_EQ(UI().CheckPointTipsShown(), 1);

    // A failure restarts at the check point reached, with the earlier cells already cleared.
    FailOnce();
    // Lets the delayed restart run. The zone pointers are stale from here on, and only the saved
    // cell index may be compared.
    Advance(2.0);
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_EQ(Game().ActiveZone()->cellIndex, secondCell);
    // Enemies before the check point count as defeated right after the restart, although nobody
    // fought them in this attempt.
    EXPECT_GT(scene.enemyManager->defeatedEnemyCount, 0);
}

TEST_F(LifecycleTest, RewardChestsByLevel) {
    // Pairs on both sides of each step: 85 still gives one chest and 86 two, 150 still gives two
    // and 151 three.
    const struct {
        int level, chests;
    } cases[] = {{1, 1}, {85, 1}, {86, 2}, {150, 2}, {151, 3}};
    for (const auto& c : cases) {
        // Only the level number changes and no level is built, so the count has to come from
        // levelInfo.
        Game().levelInfo.ChangeLevel(c.level);
        EXPECT_EQ(Game().DetermineRewardChestCount(), c.chests) << "level " << c.level;
    }
}

struct BonusCase {
    const char* name;
    int level;
    int trials;
    bool affordable; ///< both upgrades affordable, else neither
    // Mean number of chests: the whole part is certain and the fraction is the chance of one more.
    // 2.35 gives two chests, and a third in 35 of 100 draws.
    float expectation;
    // Upper limit on the count. An expectation of 1.5 with a cap of 1 gives exactly one chest.
    int cap;
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already brings the test
// base class; TestWithParam would add a second one.
class BonusChestTest : public LifecycleTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusChestTest, ExpectationCapAndOneDrawBelowTheCap) {
    const BonusCase c = GetParam();
    PlayerData::Instance().coins = c.affordable ? 100000 : 0;
    Game().RestartLevel(c.level);
    for (int i = 0; i < c.trials; ++i) {
        // Ends the attempt directly, without knock-down or revive panel. Each call has to add one
        // trial, and the wait after it lets the level restart before the next failure.
        Game().GameOver();
        Advance(1.2); // the restart after the ad pacing
    }
    ASSERT_EQ(Game().LevelTrials(), c.trials);

    engine::Random::InitState(1234);
    // Also covers level 2, where expectation and cap are both 0: no chest and no draw, however
    // many failures came before.
    if (c.expectation >= static_cast<float>(c.cap)) {
        const engine::Random::State before = engine::Random::GetState();
        EXPECT_EQ(Game().DetermineBonusChestCount(), c.cap);
        EXPECT_EQ(engine::Random::GetState(), before) << "no draw at the cap";
        return;
    }
    // Over many generator states the chance of the extra chest follows the fraction, and each
    // call draws exactly once.
    const int whole = static_cast<int>(c.expectation);
    int extra = 0;
    constexpr int RUNS = 4000;
    for (int run = 0; run < RUNS; ++run) {
        // Peeks at the next random value and puts the state back, so the call under test draws
        // that same value. That call then moves the generator on, which gives the next run a new
        // value.
        engine::Random::State copy = engine::Random::GetState();
        const float r = engine::Random::Value();
        engine::Random::SetState(copy);
        const int count = Game().DetermineBonusChestCount();
        // With an expectation of 1.1 the whole part is 1: a draw of 0.05 gives two chests, a draw
        // of 0.5 gives one.
        EXPECT_EQ(count, whole + (r < c.expectation - static_cast<float>(whole) ? 1 : 0));
        extra += count - whole;
    }
    // For a chance of 0.35 the standard deviation over 4000 runs is about 0.0075, so 0.03 is
    // roughly four of them. The fixed seed makes the result repeatable.
    EXPECT_NEAR(static_cast<double>(extra) / RUNS, c.expectation - whole, 0.03);
}

// The last argument turns each name into part of the test name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, BonusChestTest,
    ::testing::Values(BonusCase{"Level2NeverDrops", 2, 4, false, 0.0f, 0},
                      BonusCase{"Level3OneFailureAffordable", 3, 1, true, 0.1f, 1},
                      BonusCase{"Level10TwoFailuresNeitherAffordable", 10, 2, false, 1.5f, 1},
                      BonusCase{"Level40SixFailuresAffordable", 40, 6, true, 1.1f, 2},
                      BonusCase{"Level50NineFailuresNeitherAffordable", 50, 9, false, 2.35f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, KnockDownReviveAndInvincibilityRunInGameTime) {
    Game().RestartLevel(2);
    Game().EnemyKnocksPlayerDown({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Hero().IsDead());
    // Being down is not yet a failure: the level runs on until the revive is refused.
    EXPECT_TRUE(Game().IsRunningLevel());
    Advance(1.0); // the knock-down's slow motion stretches the 2 s wait
    EXPECT_FALSE(UI().IsRevivePanelShown());
    Advance(2.0);
    EXPECT_TRUE(UI().IsRevivePanelShown());

    Game().AcceptRevive();
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_TRUE(Game().HasReviveInvincible());
    EXPECT_EQ(scene.fxManager->ReviveFxCount(), 1);
    EXPECT_EQ(CountEvents(EventKind::Custom, "Revive"), 1);
    // Reads the last report, so nothing else may be reported after the revive.
    EXPECT_EQ(services.analytics->Reports().back().info, "lv_2");
    // The two waits bracket the protection: it still holds after 2.5 s and is gone after 3.5 s.
    Advance(2.5);
    EXPECT_TRUE(Game().HasReviveInvincible());
    Advance(1.0);
    EXPECT_FALSE(Game().HasReviveInvincible());
    // An accepted revive continues the same attempt and adds no trial.
    EXPECT_EQ(Game().LevelTrials(), 0);
}

TEST_F(LifecycleTest, GameOverRebuildsTheSameLevelWithoutTheEntrance) {
    Game().RestartLevel(3);
    // Taken before the failure, as the rebuild under the same level seed has to give the same
    // number of enemies.
    const int enemies = scene.enemyManager->TotalEnemyCount();
    FailOnce();
    EXPECT_FALSE(Game().IsRunningLevel());
    EXPECT_EQ(Game().LevelTrials(), 1);
    EXPECT_EQ(CountEvents(EventKind::Failed, "3"), 1);
    EXPECT_EQ(services.analytics->Reports().back().info, "");
    Advance(1.5);
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_EQ(Game().levelInfo.level, 3);
    // One start from the restart above and one from the rebuild.
    EXPECT_EQ(CountEvents(EventKind::Started, "3"), 2);
    EXPECT_EQ(scene.enemyManager->TotalEnemyCount(), enemies);
    EXPECT_FALSE(Hero().IsDead());
    // Within the first 180 s of real time the ad pacing asks for no ad.
    EXPECT_EQ(services.FullscreenShows(), 0);
}

TEST_F(LifecycleTest, RewardGameStartsOnceAndItsEndWinsTheLevel) {
    Game().RestartLevel(1);
    {
        engine::ScopedLogCapture log;
        // Ending a reward game that never started must only log: the level number stays, so a
        // stray call cannot win a level.
        Game().RewardGameEnded();
        EXPECT_TRUE(log.Contains("Reward game is not started but try to end it!"));
        EXPECT_EQ(Game().levelInfo.level, 1);
    }
    Hero().hitPoints = 0.3f;
    Game().LevelCompleted();
    EXPECT_TRUE(Game().IsRewardGameStarted());
    EXPECT_FLOAT_EQ(Hero().hitPoints, GameOptions::PLAYER_MAX_HIT_POINTS);
    const size_t targets = scene.regionManager->RewardTargets().size();
    EXPECT_GT(targets, 0u);
    Game().LevelCompleted(); // ignored: the same reward game
    EXPECT_EQ(scene.regionManager->RewardTargets().size(), targets);

    Game().RewardGameEnded();
    EXPECT_FALSE(Game().IsRewardGameStarted());
    // The win moves the level number and the saved progress on at once, while the finished level
    // keeps running until the player continues.
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_EQ(Game().levelInfo.level, 2);
    EXPECT_EQ(PlayerData::Instance().levelNumber, 2);
    EXPECT_EQ(CountEvents(EventKind::Finished, "1"), 1);
    EXPECT_EQ(scene.fxManager->WinFxCount(), 1);
}

TEST_F(LifecycleTest, KnockDownDuringTheRewardGameLeavesTheNextAttemptAbleToCompleteInTheDefaultFraming) {
    Game().RestartLevel(1);
    Frames(1); // the camera follower takes its default framing
    CameraFollow& camera = *scene.cameraFollow;
    // Read after one frame, since the follower sets its default only then; an earlier read would
    // compare against the wrong offset.
    const engine::Vector3 defaultOffset = camera.offset;
    Game().LevelCompleted();
    ASSERT_TRUE(Game().IsRewardGameStarted());
    // Makes sure the reward game really changed the framing, or the check for its return would
    // prove nothing.
    ASSERT_FALSE(camera.forwardEnabled);
    FailOnce();
    Advance(1.5);
    ASSERT_TRUE(Game().IsRunningLevel());
    // A flag left set here would make the next LevelCompleted be ignored, as a repeated call is,
    // and the level could not be finished.
    EXPECT_FALSE(Game().IsRewardGameStarted());
    EXPECT_TRUE(camera.forwardEnabled);
    EXPECT_EQ(camera.offset, defaultOffset);
    Game().LevelCompleted();
    EXPECT_TRUE(Game().IsRewardGameStarted());
    EXPECT_GT(scene.regionManager->RewardTargets().size(), 0u);
}

TEST_F(LifecycleTest, ContinueToNextLevelBuildsItBehindTheCover) {
    const int level = LevelWithCheckPoints();
    ASSERT_GT(level, 0);
    // Moves the restart point off cell 0, so that the reset to 0 below means something.
    Game().PlayerEnterCheckPointZone(scene.regionManager->CheckPointZones()[1]);
    Game().LevelCompleted();
    Game().RewardGameEnded();
    Game().ContinueToNextLevel();
    // The old level stops at once, and the next one is built only after the waits, while the cover
    // hides the scene.
    EXPECT_FALSE(Game().IsRunningLevel());
    EXPECT_EQ(Game().CheckPointCellIndex(), 0);
    EXPECT_TRUE(UI().IsCoverLayerShown());
    Advance(1.5); // the reward game's slow motion stretches the waits
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_FALSE(UI().IsCoverLayerShown());
    EXPECT_EQ(Game().levelInfo.level, level + 1);
    EXPECT_EQ(Game().ActiveZone()->cellIndex, 0);
    EXPECT_EQ(scene.enemyManager->defeatedEnemyCount, 0);
    EXPECT_EQ(CountEvents(EventKind::Started, std::to_string(level + 1)), 1);
}

TEST_F(LifecycleTest, AKnockDownAfterTheWinThenAReplayStartsTheNextLevelAtItsFirstCell) {
    const int level = LevelWithCheckPoints();
    ASSERT_GT(level, 0);
    // The check point belongs to the level being won. Carried over, its cell index would place the
    // hero deep in the next level or at a cell without a check point.
    Game().PlayerEnterCheckPointZone(scene.regionManager->CheckPointZones()[2]);
    Game().LevelCompleted();
    Game().RewardGameEnded();
    // A shot still in flight knocks the hero down on the way to the exit, and the player replays.
    engine::ScopedLogCapture log;
    FailOnce();
    Advance(1.5);
    EXPECT_TRUE(Game().IsRunningLevel());
    // RewardGameEnded has already moved the number on, so the restart after this failure builds
    // the next level, not the one just won.
    EXPECT_EQ(Game().levelInfo.level, level + 1);
    EXPECT_EQ(Game().CheckPointCellIndex(), 0);
    EXPECT_EQ(Game().LevelTrials(), 0) << "the failure after the win belongs to no attempt at the next level";
    ASSERT_NE(Game().ActiveZone(), nullptr);
    EXPECT_EQ(Game().ActiveZone()->cellIndex, 0);
    EXPECT_TRUE(scene.regionManager->Cells().front()->gameObject->ActiveSelf());
    EXPECT_EQ(scene.enemyManager->defeatedEnemyCount, 0);
    EXPECT_FALSE(Hero().IsDead());
    const engine::Vector3 spawn = Game().ActiveZone()->SpawnPosition();
    EXPECT_NEAR(Hero().root->Position().x, spawn.x, 1e-3f);
    EXPECT_NEAR(Hero().root->Position().z, spawn.z, 1e-3f);
    // The streamed message is evaluated only on failure, when the log holds at least one entry, so
    // front() is never called on an empty list.
    EXPECT_FALSE(log.Contains("No check point")) << log.Entries().front().message;
}

TEST_F(LifecycleTest, ARestartWhoseCheckPointIsGoneStartsFromTheFirstCellWithTheHeroUp) {
    const int level = LevelWithCheckPoints();
    ASSERT_GT(level, 0);
    Game().PlayerEnterCheckPointZone(scene.regionManager->CheckPointZones()[2]);
    // The designer switch leaves the rebuild without the check point the hero reached.
    scene.gameOptions->useCheckPoints = false;
    engine::ScopedLogCapture log;
    FailOnce();
    Advance(1.5);
    // The missing check point is logged, and the restart falls back to cell 0 instead of stopping
    // halfway with the hero still down.
    EXPECT_TRUE(log.Contains("No check point at cell"));
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_EQ(Game().levelInfo.level, level);
    // The stored index is reset too, so the next failure does not look for the missing check point
    // again.
    EXPECT_EQ(Game().CheckPointCellIndex(), 0);
    ASSERT_NE(Game().ActiveZone(), nullptr);
    EXPECT_TRUE(scene.regionManager->Cells().front()->gameObject->ActiveSelf());
    EXPECT_FALSE(Hero().IsDead()) << "the knocked-down hero is up again";
    const engine::Vector3 spawn = Game().ActiveZone()->SpawnPosition();
    EXPECT_NEAR(Hero().root->Position().x, spawn.x, 1e-3f);
    EXPECT_NEAR(Hero().root->Position().z, spawn.z, 1e-3f);
}

TEST_F(LifecycleTest, WinningTheLastLevelKeepsThePlayerOnIt) {
    Game().RestartLevel(PlayerData::MAX_LEVEL_NUMBER);
    Game().LevelCompleted();
    Game().RewardGameEnded();
    // Neither the running level nor the saved one may pass the maximum, so continuing from here
    // plays the same level again from its start.
    EXPECT_EQ(Game().levelInfo.level, PlayerData::MAX_LEVEL_NUMBER);
    EXPECT_EQ(PlayerData::Instance().levelNumber, PlayerData::MAX_LEVEL_NUMBER);
    Game().ContinueToNextLevel();
    Advance(1.5);
    EXPECT_TRUE(Game().IsRunningLevel());
    EXPECT_EQ(Game().levelInfo.level, PlayerData::MAX_LEVEL_NUMBER);
    EXPECT_EQ(Game().ActiveZone()->cellIndex, 0);
}

TEST_F(LifecycleTest, WinningTheLevelThatUnlocksASkinDressesTheHeroInItLater) {
    // Completing level 3 reaches the second skin's target.
    const SkinData& unlocked = scene.skinManager->skins.at(1);
    // Ties the test to the skin data: if the unlock level changes there, this stops the test
    // before it plays the wrong level.
    ASSERT_EQ(unlocked.targetUnlockLevel, 3);
    const int selected = Hero().skinId;
    Game().RestartLevel(3);
    Game().LevelCompleted();
    Game().RewardGameEnded();
    EXPECT_TRUE(UI().IsSkinProgressShown());
    // The win alone does not change the outfit yet; the new skin goes on only after the delay.
    EXPECT_EQ(Hero().skinId, selected);
    Advance(4.5); // 3 s of game time, stretched by the win's slow motion
    EXPECT_EQ(Hero().skinId, unlocked.skinId);
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, selected) << "the selection stays as it was";
    // Closing the skin page puts the selected skin back on.
    Game().CheckSkinChange();
    EXPECT_EQ(Hero().skinId, selected);
}

} // namespace
