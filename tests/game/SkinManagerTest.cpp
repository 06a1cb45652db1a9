/*
 * Runs the skin manager against a fixed catalogue of three skins, with preferences held in memory
 * and fresh player data for each test. Init receives a number of completed levels and sets the
 * unlock flags. Later progress queries read those flags and may set another one, so the order of
 * calls within a test matters. The chosen skin travels through the shared player data, which is
 * how a repeated Init stands in for a restart.
 */
#include "game/SkinManager.h"

#include <gtest/gtest.h>
#include <memory>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "storage/PlayerData.h"

namespace {

SkinData Skin(int id, SkinUnlockType type, int target) {
    SkinData skin;
    skin.skinId = id;
    skin.skinName = "Skin " + std::to_string(id);
    skin.unlockType = type;
    skin.targetUnlockLevel = target;
    return skin;
}

// The catalogue of the worked example: skin 1 by default, skin 2 at 5 levels, skin 3 at 12.
class SkinManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(std::make_unique<engine::MemorySettingsStore>());
        PlayerData::CreateDefaultData();
        manager = engine::GameObject::Create("Skins")->AddComponent<SkinManager>();
        manager->skins = {Skin(1, SkinUnlockType::UnlockByDefault, 0),
                          Skin(2, SkinUnlockType::UnlockByLevelComplete, 5),
                          Skin(3, SkinUnlockType::UnlockByLevelComplete, 12)};
    }
    void TearDown() override {
        // Player data is reached through a shared instance, so it is rebuilt here to keep a
        // selected skin from leaking into the next test.
        engine::Prefs::Install(nullptr);
        PlayerData::CreateDefaultData();
    }

    void ExpectProgress(int completedLevel, int skinId, float progress, bool newUnlocked) {
        SCOPED_TRACE(completedLevel);
        // This query can change state: when it reports a new unlock, the skin's flag is set as
        // well, so each call to this helper counts as a step.
        const SkinUnlockProgress result = manager->SkinUnlockProgressForLevel(completedLevel);
        ASSERT_NE(result.skinData, nullptr);
        EXPECT_EQ(result.skinData->skinId, skinId);
        EXPECT_NEAR(result.progress, progress, 1e-6f);
        EXPECT_EQ(result.newUnlocked, newUnlocked);
    }

    engine::Runtime runtime;
    SkinManager* manager = nullptr;
};

TEST_F(SkinManagerTest, ProgressRunsFromThePreviousTargetAndUnlocksExactlyOnce) {
    manager->Init(3);
    EXPECT_EQ(manager->GetSkinUnlockedStatus(), (std::vector<bool>{true, false, false}));
    // 3 completed levels out of skin 2's target of 5 give 0.6.
    ExpectProgress(3, 2, 0.6f, false);

    ExpectProgress(5, 2, 1.0f, true);
    EXPECT_EQ(manager->GetSkinUnlockedStatus(), (std::vector<bool>{true, true, false}));
    // Asking again for the same level moves on to the next skin.
    ExpectProgress(5, 3, 0.0f, false);
    // The span for skin 3 starts at skin 2's target: (7 - 5) / (12 - 5) = 2/7.
    ExpectProgress(7, 3, 2.0f / 7.0f, false);

    // A level skin still locked although its target lies behind is passed over.
    manager->GetSkinUnlockedStatus()[1] = false;
    ExpectProgress(7, 3, 2.0f / 7.0f, false);
}

TEST_F(SkinManagerTest, InitUnlocksReachedTargetsAndLeavesNothingOnceAllAreUnlocked) {
    manager->Init(12);
    EXPECT_EQ(manager->GetSkinUnlockedStatus(), (std::vector<bool>{true, true, true}));
    for (int completed : {12, 13, 40}) {
        const SkinUnlockProgress result = manager->SkinUnlockProgressForLevel(completed);
        EXPECT_EQ(result.skinData, nullptr);
        EXPECT_EQ(result.progress, 0.0f);
        EXPECT_FALSE(result.newUnlocked);
    }
}

TEST_F(SkinManagerTest, StoredSkinOutsideTheCatalogueSelectsTheFirstAndIsWrittenBack) {
    struct Case {
        int storedId;
        int selectedId;
    };
    // Ids 0, -1 and 4 lie outside the catalogue's 1 to 3. Skins 2 and 3 stay selected although
    // Init(0) reaches neither target, so the check is for membership, not for being unlocked.
    for (const Case c : {Case{0, 1}, Case{-1, 1}, Case{4, 1}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.storedId);
        PlayerData::Instance().selectedSkinId = c.storedId;
        manager->Init(0);
        ASSERT_NE(manager->currentSkin, nullptr);
        EXPECT_EQ(manager->currentSkin->skinId, c.selectedId);
        EXPECT_EQ(PlayerData::Instance().selectedSkinId, c.selectedId);
    }
}

TEST_F(SkinManagerTest, SelectingASkinStoresItsId) {
    manager->Init(20);
    manager->SelectSkin(manager->skins[2]);
    // The current skin is a pointer into the skins vector, so replacing or growing that vector
    // would invalidate it until it is set again.
    EXPECT_EQ(manager->currentSkin, &manager->skins[2]);
    EXPECT_EQ(PlayerData::Instance().selectedSkinId, 3);
    // A restart finds the stored choice again.
    manager->Init(20);
    EXPECT_EQ(manager->currentSkin, &manager->skins[2]);
}

} // namespace
