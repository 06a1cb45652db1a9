// The level browser rebuilds any level through the game controller; a check point and the failed
// trials of one level do not carry over into another.
#include "content/GameScene.h"
#include "devtools/WorldDev.h"
#include "engine/scene/GameObject.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "level/CheckPointZone.h"
#include "level/RegionManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameWorldFixture.h"

namespace {

class WorldDevTest : public GameWorldFixture {
protected:
    // With startsGame off, the browser does not start the game by itself, so the tests decide when
    // a level is built.
    WorldDevTest() {
        browser = scene.root->AddComponent<WorldDev>();
        browser->startsGame = false;
    }
    GameManager& Game() { return *scene.gameManager; }

    WorldDev* browser = nullptr;
};

TEST_F(WorldDevTest, PrevAtLevelOneRebuildsLevelOneAndNextMovesOn) {
    browser->PrevLevel();
    EXPECT_EQ(browser->level, 1);
    EXPECT_EQ(Game().levelInfo.level, 1);
    EXPECT_EQ(browser->InfoText(), "关卡: 1, 攻击: 1, 防御: 1");
    browser->NextLevel();
    EXPECT_EQ(Game().levelInfo.level, 2);
    EXPECT_TRUE(Game().IsRunningLevel());
}

TEST_F(WorldDevTest, AnotherLevelStartsAtItsFirstCellWithNoFailureCounted) {
    int level = 1;
    // Looks for the first level with at least three check point zones. The break keeps its number
    // in level, while a search that finds none ends at 61 and fails the assertion that follows.
    for (; level <= 60; ++level) {
        Game().RestartLevel(level);
        if (scene.regionManager->CheckPointZones().size() >= 3) break;
    }
    ASSERT_LE(level, 60);
    CheckPointZone* last = scene.regionManager->CheckPointZones().back();
    const int lastCell = last->cellIndex;
    Game().PlayerEnterCheckPointZone(last);
    Game().GameOver();
    Advance(1.5);
    // These two assertions show that there is a failure and a reached check point to lose; without
    // them the zero checks after the level change could pass on untouched state.
    ASSERT_EQ(Game().LevelTrials(), 1);
    ASSERT_EQ(Game().CheckPointCellIndex(), lastCell);

    // The search restarted levels through the game and not the browser, so the browser's own
    // number is set here. If the search stopped at 4, NextLevel then moves to 5.
    browser->level = level;
    browser->NextLevel();
    EXPECT_EQ(Game().CheckPointCellIndex(), 0);
    EXPECT_EQ(Game().LevelTrials(), 0);
    ASSERT_NE(Game().ActiveZone(), nullptr) << "the hero stands at the new level's start";
    EXPECT_EQ(Game().ActiveZone()->cellIndex, 0);
}

} // namespace
