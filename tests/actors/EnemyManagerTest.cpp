/*
 * Checks the manager that decides which enemy groups a level gets, where their members stand, how
 * many may attack at once and which materials they wear. The usual path is UpdateWithLevel, which
 * sets the level's tables and clears the counts, then CreateEnemyGroup, which picks a group,
 * places it in formation and records it. Many tests also count the random draws made on the way,
 * because a group that draws more or fewer numbers would change everything generated after it. The
 * rest cover defeat, attack slots, tints, the ground check and the two alerts.
 */
#include "actors/EnemyManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "actors/Enemy.h"
#include "actors/EnemyAlert.h"
#include "engine/physics/SphereCollider.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "tests/actors/EnemyScene.h"

using engine::Vector3;

namespace {

// Tolerance for places that come out of float sums and products; values that have to match to the
// bit use EXPECT_EQ instead.
constexpr float NEAR = 1e-5f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, NEAR) << what;
    EXPECT_NEAR(actual.y, expected.y, NEAR) << what;
    EXPECT_NEAR(actual.z, expected.z, NEAR) << what;
}

using EnemyManagerTest = EnemyScene;

// The kinds of a level, with their total weight: what the level's ordinary groups can be.
struct TypeTableCase {
    // A row is one level: the sum of the weights in its table and the exact set of kinds that
    // drawing from it may give.
    int level;
    int totalWeight;
    std::set<EnemyType> types;
};

TEST_F(EnemyManagerTest, TypeTableGrowsWithTheLevelAndOnlyItsKindsArePicked) {
    using T = EnemyType;
    // The same three kinds serve levels 6 to 9, yet the total rises from 32 to 40 at level 9: a
    // weight can grow without a new kind joining.
    const std::set<T> base{T::BasicMelee, T::BasicRanged, T::Big};
    const std::vector<TypeTableCase> cases{
        {1, 16, {T::BasicMelee}},
        {3, 16, {T::BasicMelee}},
        {4, 24, {T::BasicMelee, T::BasicRanged}},
        {5, 24, {T::BasicMelee, T::BasicRanged}},
        {6, 32, base},
        {8, 32, base},
        {9, 40, base},
        {11, 48, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee}},
        {16, 52, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee, T::Giant}},
        {26, 56, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee, T::Giant, T::SpecialMelee}},
        {31, 60, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee, T::Giant, T::SpecialMelee, T::SpecialRanged}},
        {36, 62, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee, T::Giant, T::SpecialMelee, T::SpecialRanged,
                  T::Rapid}},
        {41, 64, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee, T::Giant, T::SpecialMelee, T::SpecialRanged,
                  T::Rapid, T::Titan}},
        {120, 64, {T::BasicMelee, T::BasicRanged, T::Big, T::FastMelee, T::Giant, T::SpecialMelee, T::SpecialRanged,
                   T::Rapid, T::Titan}},
    };
    for (const TypeTableCase& c : cases) {
        // The second argument goes up by one every five levels through whole-number division:
        // levels 1 to 5 give 0, level 6 gives 1 and level 41 gives 8.
        manager->UpdateWithLevel(c.level, (c.level - 1) / 5);
        EXPECT_EQ(manager->TypeWeightedList().Count(), c.totalWeight) << "level " << c.level;
        std::set<T> seen;
        // Enough draws to meet the rare kinds. Level 41 brings in Titan and raises the total from
        // 62 to 64; a weight of 2 in 64 comes up about 94 times in 3000, so a kind missing from
        // the set is hardly ever bad luck.
        for (int i = 0; i < 3000; ++i) seen.insert(manager->DeterminEnemyGroup(false).enemyType);
        EXPECT_EQ(seen, c.types) << "level " << c.level;
    }
}

TEST_F(EnemyManagerTest, AttackerQuotaByLevel) {
    // Pairs of levels on either side of each change: 10 and 11 for the second attacker, 25 and 26
    // for the third. Level 90 shows that the quota then stays at 3.
    const std::vector<std::pair<int, int>> cases{{1, 1}, {10, 1}, {11, 2}, {25, 2}, {26, 3}, {90, 3}};
    for (auto [level, quota] : cases) {
        manager->UpdateWithLevel(level, 0);
        EXPECT_EQ(manager->MeleeAttackerQuota(), quota) << "level " << level;
        EXPECT_EQ(manager->RangedAttackerQuota(), quota) << "level " << level;
    }
}

TEST_F(EnemyManagerTest, BossGroupsOfTheFirstThirtyLevelsAreFixedAndDrawNothing) {
    using T = EnemyType;
    // Entry level - 1 belongs to a level, read row by row with five levels to a row: level 1 is
    // five BasicMelee, level 10 a single Giant, level 30 a single Titan.
    const std::pair<int, T> table[30] = {
        {5, T::BasicMelee},   {1, T::Big},          {10, T::BasicRanged},  {3, T::Big},          {5, T::FastMelee},
        {3, T::Big},          {10, T::FastMelee},   {5, T::BasicMelee},    {10, T::BasicMelee},  {1, T::Giant},
        {10, T::Big},         {1, T::Giant},        {5, T::BasicRanged},   {10, T::BasicRanged}, {1, T::Rapid},
        {10, T::Big},         {1, T::Giant},        {1, T::SpecialRanged}, {10, T::FastMelee},   {1, T::SpecialMelee},
        {1, T::Giant},        {1, T::Rapid},        {3, T::SpecialRanged}, {10, T::BasicMelee},  {3, T::SpecialMelee},
        {10, T::BasicRanged}, {10, T::FastMelee},   {2, T::Giant},         {3, T::Rapid},        {1, T::Titan},
    };
    for (int level = 1; level <= 30; ++level) {
        manager->UpdateWithLevel(level, (level - 1) / 5);
        EnemyGroupData group;
        // The group is fetched inside the counted call, so the zero covers its kind, size and
        // formation together. A draw here would shift the random numbers of whatever is generated
        // next.
        EXPECT_EQ(DrawsOf([&] { group = manager->DeterminEnemyGroup(true); }), 0u) << "level " << level;
        EXPECT_EQ(group.enemyCount, table[level - 1].first) << "level " << level;
        EXPECT_EQ(group.enemyType, table[level - 1].second) << "level " << level;
        EXPECT_EQ(group.formationType, FormationType::Circle) << "level " << level;
    }
}

TEST_F(EnemyManagerTest, BossGroupsAboveThirtyAreRandomWithSizesByKind) {
    // Level 31 is the first one without a fixed entry.
    manager->UpdateWithLevel(31, 6);
    std::set<EnemyType> kinds;
    std::set<std::pair<EnemyType, int>> seen;
    for (int i = 0; i < 4000; ++i) {
        EnemyGroupData group;
        // One draw picks the kind. The four basic kinds always come in tens and need no more,
        // while the others use a second draw to choose between two sizes.
        const auto draws = DrawsOf([&] { group = manager->DeterminEnemyGroup(true); });
        kinds.insert(group.enemyType);
        seen.insert({group.enemyType, group.enemyCount});
        EXPECT_EQ(group.formationType, FormationType::Circle);
        switch (group.enemyType) {
        case EnemyType::BasicMelee:
        case EnemyType::BasicRanged:
        case EnemyType::Big:
        case EnemyType::FastMelee: EXPECT_EQ(draws, 1u); break;
        default: EXPECT_EQ(draws, 2u) << "a kind with a chance draws its size"; break;
        }
    }
    // At this level the table for ordinary groups holds only seven kinds, without Rapid and Titan,
    // so boss groups are not limited by it.
    EXPECT_EQ(kinds.size(), 9u) << "every kind can lead a boss group";
    using T = EnemyType;
    const std::set<std::pair<T, int>> expected{
        {T::BasicMelee, 10},   {T::BasicRanged, 10},  {T::Big, 10},          {T::FastMelee, 10},
        {T::Rapid, 1},         {T::Rapid, 3},         {T::SpecialMelee, 1},  {T::SpecialMelee, 3},
        {T::SpecialRanged, 1}, {T::SpecialRanged, 2}, {T::Giant, 1},         {T::Giant, 2},
        {T::Titan, 1},         {T::Titan, 2},
    };
    // Comparing whole sets catches errors both ways: a size that should not occur and one that
    // never comes up.
    EXPECT_EQ(seen, expected);
}

TEST_F(EnemyManagerTest, OrdinaryGroupSizesAndFormationsByKind) {
    // Level 30 is the last with the smaller choice of Giant groups and without SpecialRanged;
    // level 41 is the first with all nine kinds.
    for (int level : {30, 41}) {
        manager->UpdateWithLevel(level, (level - 1) / 5);
        std::set<std::pair<EnemyType, int>> sizes;
        std::set<FormationType> basicFormations;
        for (int i = 0; i < 6000; ++i) {
            const EnemyGroupData group = manager->DeterminEnemyGroup(false);
            // The group data is marked elite for each kind and formation. Whether an enemy itself
            // becomes elite also depends on the formation, as the test of created groups below
            // shows.
            EXPECT_TRUE(group.isElite);
            sizes.insert({group.enemyType, group.enemyCount});
            const bool basic = group.enemyType == EnemyType::BasicMelee || group.enemyType == EnemyType::BasicRanged ||
                               group.enemyType == EnemyType::FastMelee;
            // Only the small basic kinds vary their formation; each of the others has to stand in
            // a circle.
            if (basic)
                basicFormations.insert(group.formationType);
            else
                EXPECT_EQ(group.formationType, FormationType::Circle) << ToString(group.enemyType);
        }
        // Built up from the rules: three kinds with six sizes each, then Big, SpecialMelee and one
        // Giant make 26 pairs at level 30. The additions above level 30 bring it to 33.
        std::set<std::pair<EnemyType, int>> expected;
        for (EnemyType basic : {EnemyType::BasicMelee, EnemyType::BasicRanged, EnemyType::FastMelee})
            for (int n = 5; n <= 10; ++n) expected.insert({basic, n});
        for (int n = 1; n <= 4; ++n) expected.insert({EnemyType::Big, n});
        for (int n = 1; n <= 3; ++n) expected.insert({EnemyType::SpecialMelee, n});
        expected.insert({EnemyType::Giant, 1});
        if (level > 30) {
            expected.insert({EnemyType::Giant, 2});
            expected.insert({EnemyType::Giant, 3});
            for (int n = 1; n <= 3; ++n) expected.insert({EnemyType::SpecialRanged, n});
            expected.insert({EnemyType::Rapid, 1});
            expected.insert({EnemyType::Titan, 1});
        }
        EXPECT_EQ(sizes, expected) << "level " << level;
        EXPECT_EQ(basicFormations.size(), 3u) << "level " << level;
    }
}

// Needs no scene, because the gap depends on nothing but the formation and the number of enemies.
TEST(EnemyManagerGapTest, GapsByFormationAndSize) {
    struct Case {
        FormationType formation;
        int count;
        float gap;
    };
    // The counts sit on the steps where a formation needs another row: 4 and 9 fill squares of two
    // and three rows, 3 and 6 fill triangles of two and three. One enemy more and the rows move
    // closer together, while a circle keeps its gap at any size.
    const Case cases[] = {
        {FormationType::Circle, 1, 1.8000001f},    {FormationType::Circle, 10, 1.8000001f},
        {FormationType::Rectangle, 4, 1.8000001f}, {FormationType::Rectangle, 5, 1.5f},
        {FormationType::Rectangle, 9, 1.5f},       {FormationType::Rectangle, 10, 1.08f},
        {FormationType::Triangle, 3, 1.8000001f},  {FormationType::Triangle, 4, 1.5f},
        {FormationType::Triangle, 6, 1.5f},        {FormationType::Triangle, 7, 1.2f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyManager::GapForFormation(c.formation, c.count), c.gap)
            << ToString(c.formation) << " of " << c.count;
    // Explains the odd constant in the table: the comparison there is exact, so writing 1.8f would
    // fail.
    EXPECT_EQ(1.8000001f, std::nextafter(1.8f, 2.0f)) << "one float step above 1.8";
}

TEST_F(EnemyManagerTest, SevenInARectangleStandInThreeRowsOfThreeWithTheLastAtTheLeft) {
    const float g = 1.5f;
    std::vector<Vector3> positions;
    EXPECT_EQ(DrawsOf([&] { positions = manager->GetPositionsForFormation(FormationType::Rectangle, 7, g); }), 0u);
    // Places run along x first and then to the next row in z. The grid is centred as if all nine
    // places were taken, so the seventh enemy, index 6, stands at (-g, g) and is not moved to the
    // middle of its row.
    const std::vector<Vector3> expected{
        {-g, 0, -g}, {0, 0, -g}, {g, 0, -g}, {-g, 0, 0}, {0, 0, 0}, {g, 0, 0}, {-g, 0, g},
    };
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(positions[i], expected[i], "rectangle place");
}

TEST_F(EnemyManagerTest, TenInATriangleFillFourRowsFromTheTip) {
    const float g = 1.2f;
    const auto& positions = manager->GetPositionsForFormation(FormationType::Triangle, 10, g);
    ASSERT_EQ(positions.size(), 10u);
    std::size_t index = 0;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i, ++index) {
            // Row r holds r + 1 enemies centred on x = 0, and the four rows are centred on z = 0.
            // With g = 1.2, the first enemy of row 2 stands at x = 0 - 1.2 = -1.2 and z = 2.4 -
            // 1.8 = 0.6.
            const Vector3 expected{static_cast<float>(i) * g - static_cast<float>(row) * g / 2.0f, 0.0f,
                                   static_cast<float>(row) * g - 1.5f * g};
            ExpectNear(positions[index], expected, "triangle place");
        }
    }
    EXPECT_LT(positions[0].z, positions[9].z) << "the tip points to -z";
}

TEST_F(EnemyManagerTest, CircleIsARingOfTheGapWithOneDrawAndASingleEnemyStandsAtTheCentre) {
    for (int count : {2, 5, 10}) {
        std::vector<Vector3> positions;
        // The whole ring costs one draw, however many enemies stand on it, so the group's size
        // does not change how many numbers its places use up.
        EXPECT_EQ(DrawsOf([&] { positions = manager->GetPositionsForFormation(FormationType::Circle, count, 1.8f); }),
                  1u);
        ASSERT_EQ(positions.size(), static_cast<std::size_t>(count));
        for (const Vector3& p : positions) {
            EXPECT_NEAR(p.Magnitude(), 1.8f, NEAR);
            EXPECT_EQ(p.y, 0.0f);
        }
        // Neighbours are spread evenly: 180 degrees for two, 72 for five, 36 for ten. The wider
        // tolerance is for the angle calculation, which loses precision near 180 degrees.
        EXPECT_NEAR(Vector3::Angle(positions[0], positions[1]), 360.0f / static_cast<float>(count), 1e-2f);
    }
    // A single enemy skips the formation altogether. Even the circle, which otherwise draws, must
    // neither draw nor move it a gap away from the centre.
    for (FormationType formation : {FormationType::Circle, FormationType::Rectangle, FormationType::Triangle}) {
        std::vector<Vector3> positions;
        EXPECT_EQ(DrawsOf([&] { positions = manager->GetPositionsForFormation(formation, 1, 1.8f); }), 0u);
        ASSERT_EQ(positions.size(), 1u);
        ExpectNear(positions[0], Vector3::Zero(), "single enemy");
    }
}

TEST_F(EnemyManagerTest, ATriangleTooSmallForTheGroupLogsAndReturnsWhatFits) {
    engine::ScopedLogCapture log;
    // Five rows hold 1 + 2 + 3 + 4 + 5 = 15 places, one too few for 16. The caller gets a shorter
    // list, so it must not assume one place for each enemy it asked for.
    const auto& positions = manager->GetPositionsForFormation(FormationType::Triangle, 16, 1.2f);
    EXPECT_EQ(positions.size(), 15u);
    EXPECT_TRUE(log.Contains("Something wrong about group positions! Triangle; count: 16; gap: 1.2"));
    EXPECT_TRUE(log.Contains("Current position count: 15"));
}

TEST_F(EnemyManagerTest, GroupsStandAroundTheirCentreOnTheCellAndAreRecordedInOrder) {
    // Chosen because it leaves little to chance: ordinary groups can only be BasicMelee, and the
    // boss group is fixed at ten BasicRanged. Only the first group's size and formation remain
    // random.
    manager->UpdateWithLevel(3, 0);
    const Vector3 center{2.0f, 0.0f, -3.0f};
    manager->CreateEnemyGroup(cell, center, false, false);
    // The last argument marks a boss group and the one before it a group that is already defeated.
    manager->CreateEnemyGroup(cell, Vector3::Zero(), false, true);

    ASSERT_EQ(manager->CreatedGroups().size(), 2u);
    const EnemyManager::GroupRecord& first = manager->CreatedGroups()[0];
    EXPECT_EQ(first.cellIndex, 5);
    EXPECT_FALSE(first.isBoss);
    ExpectNear(first.centerOnCell, center, "group centre");
    EXPECT_EQ(first.group.enemyType, EnemyType::BasicMelee) << "level 3 has basic melee groups only";
    EXPECT_GE(first.group.enemyCount, 5);
    EXPECT_LE(first.group.enemyCount, 10);
    const EnemyManager::GroupRecord& boss = manager->CreatedGroups()[1];
    EXPECT_TRUE(boss.isBoss);
    EXPECT_EQ(boss.group.enemyCount, 10);
    EXPECT_EQ(boss.group.enemyType, EnemyType::BasicRanged);

    ASSERT_EQ(manager->CurrentEnemyCount(), first.group.enemyCount + 10);
    // Worked out again from the recorded group, since its size and formation are not known
    // beforehand.
    const float gap = EnemyManager::GapForFormation(first.group.formationType, first.group.enemyCount);
    const bool elite = first.group.formationType != FormationType::Circle;
    for (int i = 0; i < manager->CurrentEnemyCount(); ++i) {
        const Enemy* enemy = manager->CurrentEnemies()[static_cast<std::size_t>(i)];
        // Enemies are listed in the order they were made, so the first group fills the front of
        // the list and the boss group follows it.
        const bool inFirst = i < first.group.enemyCount;
        // Numbering starts again with each group, so two groups on one cell give enemies of the
        // same name; a name alone does not identify an enemy.
        const int index = inFirst ? i : i - first.group.enemyCount;
        EXPECT_EQ(enemy->gameObject->Name(), "Cell 5 - Enemy " + std::to_string(index));
        EXPECT_EQ(enemy->cellIndex, 5);
        EXPECT_EQ(enemy->isBoss, !inFirst);
        EXPECT_EQ(enemy->isElite, inFirst && elite) << "only rectangles and triangles are elite";
        const Vector3 offset = enemy->transform->Position() - CELL_POSITION - (inFirst ? center : Vector3::Zero());
        // A loose limit that holds for each formation: a circle reaches one gap from the centre
        // and a triangle of ten one and a half. The boss group is a circle, so its limit is the
        // gap itself.
        const float bound = inFirst ? 2.0f * gap : 1.8000001f + NEAR;
        EXPECT_LE(std::abs(offset.x), bound);
        EXPECT_LE(std::abs(offset.z), bound);
    }
}

TEST_F(EnemyManagerTest, AnAlreadyDefeatedGroupDrawsAsALiveOneCountsItsSizeAndLeavesNoEnemy) {
    const Vector3 center{1.0f, 0.0f, 1.0f};
    // The same seed and level are set again before the second run below, so any difference between
    // the two groups can only come from the defeated flag.
    engine::Random::InitState(7);
    manager->UpdateWithLevel(12, 2);
    const auto liveDraws = DrawsOf([&] { manager->CreateEnemyGroup(cell, center, false, false); });
    const EnemyGroupData live = manager->CreatedGroups().back().group;
    const auto afterLive = engine::Random::GetState();
    const int liveCount = manager->CurrentEnemyCount();
    ASSERT_EQ(liveCount, live.enemyCount);

    manager->ClearTheRestOfEnemies();
    // Lets the cleared enemies really leave the scene, so that they are not included in the object
    // count taken below.
    Frames(1);
    engine::Random::InitState(7);
    // Also sets the defeated count back to 0 and empties the records, so the checks below see the
    // second group alone.
    manager->UpdateWithLevel(12, 2);
    const std::size_t objectsBefore = runtime.GetScene().ObjectCount();
    const auto defeatedDraws = DrawsOf([&] { manager->CreateEnemyGroup(cell, center, true, false); });

    EXPECT_EQ(defeatedDraws, liveDraws);
    // Stronger than equal numbers of draws: the generator itself must be left in the same state.
    EXPECT_EQ(engine::Random::GetState(), afterLive) << "the same numbers, so later cells are unchanged";
    const EnemyManager::GroupRecord& record = manager->CreatedGroups().back();
    EXPECT_TRUE(record.alreadyDefeated);
    EXPECT_EQ(record.group.enemyType, live.enemyType);
    EXPECT_EQ(record.group.enemyCount, live.enemyCount);
    EXPECT_EQ(manager->CurrentEnemyCount(), 0);
    // The total is the living plus the defeated, so 0 + the group's size has to equal the count of
    // the live run. Progress through the level then reads the same on a return visit.
    EXPECT_EQ(manager->defeatedEnemyCount, live.enemyCount);
    EXPECT_EQ(manager->TotalEnemyCount(), liveCount) << "the same total as on a first visit";
    EXPECT_LE(runtime.GetScene().ObjectCount(), objectsBefore) << "its enemies are gone at once";
}

TEST_F(EnemyManagerTest, DefeatAndClearing) {
    manager->UpdateWithLevel(1, 0);
    manager->CreateEnemyGroup(cell, Vector3::Zero(), false, false);
    const int groupSize = manager->CurrentEnemyCount();
    Enemy* first = manager->CurrentEnemies().front();
    // Defeating moves one enemy from the living count to the defeated count, which is why the
    // total stays at the group's size.
    manager->DefeatEnemy(first);
    EXPECT_EQ(manager->CurrentEnemyCount(), groupSize - 1);
    EXPECT_EQ(manager->defeatedEnemyCount, 1);
    EXPECT_EQ(manager->TotalEnemyCount(), groupSize);

    manager->ClearTheRestOfEnemies();
    EXPECT_EQ(manager->CurrentEnemyCount(), 0);
    Frames(1);
    // Enemy 0 was at the front of the list and went through DefeatEnemy, so Enemy 1 is one that
    // only the clearing can have removed. A level 1 group has at least five members, so it did
    // exist.
    EXPECT_EQ(runtime.GetScene().FindRoot("Cell 5 - Enemy 1"), nullptr) << "destroyed by the end of the frame";
    manager->UpdateWithLevel(2, 0);
    EXPECT_EQ(manager->defeatedEnemyCount, 0);
    EXPECT_TRUE(manager->CreatedGroups().empty());
}

TEST_F(EnemyManagerTest, AttackSlotsFollowTheQuotaAndTheEnemysCurrentKind) {
    manager->UpdateWithLevel(1, 0); // quota 1
    Enemy* melee1 = MakeEnemy(EnemyType::BasicMelee);
    Enemy* melee2 = MakeEnemy(EnemyType::BasicMelee);
    Enemy* ranged = MakeEnemy(EnemyType::BasicRanged);
    EXPECT_FALSE(manager->WillExceedAttackerQuota(melee1));
    manager->RegisterAttacker(melee1);
    EXPECT_TRUE(manager->WillExceedAttackerQuota(melee2)) << "a second melee attacker is refused";
    EXPECT_FALSE(manager->WillExceedAttackerQuota(ranged)) << "ranged slots are counted apart";
    manager->RegisterAttacker(ranged);
    // The answer depends on the count alone: an enemy that already holds the slot is told the same
    // as a newcomer. The check therefore belongs before RegisterAttacker and not after it.
    EXPECT_TRUE(manager->WillExceedAttackerQuota(ranged));
    manager->UnregisterAttacker(melee1);
    EXPECT_FALSE(manager->WillExceedAttackerQuota(melee2));

    // A Rapid enemy that turned melee leaves through the melee list.
    Enemy* rapid = MakeEnemy(EnemyType::Rapid);
    ASSERT_TRUE(rapid->rangedEnemy);
    manager->UnregisterAttacker(ranged);
    // The flag is changed before registering, so the slot is taken and given back under the same
    // kind. A change while the slot is held would make the two calls disagree about the list.
    rapid->rangedEnemy = false;
    manager->RegisterAttacker(rapid);
    EXPECT_EQ(manager->MeleeAttackerCount(), 1);
    EXPECT_EQ(manager->RangedAttackerCount(), 0);
    manager->UnregisterAttacker(rapid);
    EXPECT_EQ(manager->MeleeAttackerCount(), 0);
}

TEST_F(EnemyManagerTest, MaterialTierFollowsHitPointThresholds) {
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee);
    // Only full hit points give tier 0. Exactly zero still counts as tier 3, and it takes a value
    // below zero to reach tier 4.
    const std::vector<std::pair<float, int>> cases{{1.0f, 0}, {0.99f, 1}, {0.7f, 1}, {0.5f, 2}, {0.35f, 2},
                                                   {0.1f, 3}, {0.0f, 3},  {-0.1f, 4}};
    for (auto [hp, tier] : cases) {
        enemy->hitPoints = hp;
        EXPECT_EQ(manager->GetMaterialTierIndex(enemy), tier) << "hit points " << hp;
    }
}

TEST_F(EnemyManagerTest, MaterialColourDarkensByTierAndIsGreyPastTheLast) {
    struct Case {
        int tier;
        float saturation;
        float value;
    };
    // Saturation falls by 0.075 a tier. The value is 1 at tier 0 and then 0.8 - 0.125 * tier, so
    // tier 2 gives 0.55. From tier 4 on, each index gives the same grey, so an index too high is
    // harmless.
    const Case cases[] = {{0, 0.8f, 1.0f}, {1, 0.725f, 0.675f}, {2, 0.65f, 0.55f}, {3, 0.575f, 0.425f},
                          {4, 0.0f, 0.4f}, {9, 0.0f, 0.4f}};
    for (const Case& c : cases) {
        const engine::Color color = manager->MaterialColor(3, c.tier);
        float h = 0, s = 0, v = 0;
        engine::Color::RGBToHSV(color, h, s, v);
        EXPECT_NEAR(s, c.saturation, 1e-4f) << "tier " << c.tier;
        EXPECT_NEAR(v, c.value, 1e-4f) << "tier " << c.tier;
        // A grey has no hue of its own, so there is nothing to compare for the tiers past the
        // last.
        if (c.saturation > 0.0f) {
            EXPECT_NEAR(h, 3 * 0.06513f, 1e-4f) << "tier " << c.tier;
        }
    }
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(manager->MaterialColor(20, 0), h, s, v);
    // Each colour index turns the hue by 0.06513. Index 20 gives 1.3026, and the whole turn is
    // taken off, leaving 0.3026.
    EXPECT_NEAR(h, 20 * 0.06513f - 1.0f, 1e-4f) << "the hue wraps past 1";
}

TEST_F(EnemyManagerTest, MaterialsAreSharedPerKeyAndKeptAcrossLevels) {
    manager->UpdateWithLevel(11, 2);
    Enemy* big = MakeEnemy(EnemyType::Big); // colour index 10, material 2
    ASSERT_EQ(big->colorIndex, 10);
    const int before = manager->MaterialCacheSize();
    engine::Material* body = manager->GetEnemyMaterial(big, 1);
    engine::Material* top = manager->GetEnemyGyroMaterial(big, 1);
    // The name is made from the parts that tell materials apart: base material 2, colour 10, tier
    // 1. The top's name has the colour and tier but no base material number.
    EXPECT_EQ(body->name, "2_10_1");
    EXPECT_EQ(top->name, "g_10_1");
    EXPECT_EQ(manager->MaterialCacheSize(), before) << "made with the enemy";
    const engine::Color expected = manager->MaterialColor(10, 1);
    for (const char* property : {"_Color01", "_Color02", "_Color03"}) EXPECT_EQ(body->GetColor(property), expected);
    EXPECT_EQ(top->GetColor("_Color"), expected);
    // Tinting the base itself would colour each enemy made from it, whatever its own colour or
    // tier.
    EXPECT_NE(body, content::EnemyBaseMaterials()[2]) << "a copy; the base stays white";
    EXPECT_EQ(content::EnemyBaseMaterials()[2]->GetColor("_Color01"), engine::Color::White());

    // Made before the level changes, so it keeps the colour index of level 11. The lookups at
    // level 12 must find the old materials through the enemy's own values and not through the
    // current level.
    Enemy* otherBig = MakeEnemy(EnemyType::Big);
    manager->UpdateWithLevel(12, 2);
    EXPECT_EQ(manager->GetEnemyMaterial(otherBig, 1), body);
    EXPECT_EQ(manager->GetEnemyGyroMaterial(otherBig, 1), top);
    EXPECT_EQ(manager->MaterialCacheSize(), before);
}

// A fight must not allocate: the tints of every tier an enemy's hits can take it to are made
// when it is, once per kind and colour, and the hits only look them up.
TEST_F(EnemyManagerTest, EveryTintOfAnEnemyIsMadeWithItSoItsHitsMakeNone) {
    manager->UpdateWithLevel(11, 2);
    // Thresholds lie between tiers, so there is one tier more than there are thresholds: four of
    // them make five tiers, and with body and top that is ten materials.
    const int tiers = static_cast<int>(manager->materialHpThresholds.size()) + 1;
    const int before = manager->MaterialCacheSize();
    Enemy* big = MakeEnemy(EnemyType::Big);
    // An enemy without a top would make only half of the materials counted below.
    ASSERT_NE(big->GyroRenderer(), nullptr);
    EXPECT_EQ(manager->MaterialCacheSize(), before + 2 * tiers) << "body and top of every tier";
    const int made = manager->MaterialCacheSize();
    MakeEnemy(EnemyType::Big);
    EXPECT_EQ(manager->MaterialCacheSize(), made) << "a second enemy of that kind and colour shares them";

    // Pushed the way the hero's blows push it, down through the tiers.
    std::set<const engine::Material*> shown{big->Renderers().front()->SharedMaterial()};
    // Ends early once the enemy is blown up, as only hits on a standing enemy are of interest
    // here.
    for (int hit = 0; hit < 4 && !big->IsBlownUp(); ++hit) {
        big->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.5f, 0.3f);
        shown.insert(big->Renderers().front()->SharedMaterial());
        // The renderer must show the very object that the lookup returns for the current hit
        // points. A copy of the same colour would not do, because it would be a new allocation.
        EXPECT_EQ(big->Renderers().front()->SharedMaterial(),
                  manager->GetEnemyMaterial(big, manager->GetMaterialTierIndex(big)));
        EXPECT_EQ(manager->MaterialCacheSize(), made) << "hit " << hit;
    }
    EXPECT_GE(shown.size(), 2u) << "the hits changed its tint";
}

TEST_F(EnemyManagerTest, PointsOverTheCellAreOnTheGroundAndPointsBesideItAreNot) {
    Frames(1); // the cell joins the physics world
    EXPECT_FALSE(manager->IsPointOutOfGround(CELL_POSITION + Vector3(3.0f, 0.0f, -4.0f)));
    // At ground height but 10 units to the side, where the cell no longer reaches.
    EXPECT_TRUE(manager->IsPointOutOfGround(CELL_POSITION + Vector3(10.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(manager->IsPointOutOfGround(CELL_POSITION + Vector3(0.0f, 7.0f, 0.0f))) << "too high above it";
}

TEST_F(EnemyManagerTest, RestOfEnemiesAreIrrelevantOnlyWhenNoneIsABossNearOrOnScreen) {
    EXPECT_TRUE(manager->AreRestOfEnemiesIrrelevant()) << "no enemies";
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    manager->UpdatePlayer(hero->transform);
    manager->UpdateWithLevel(1, 0);
    manager->CreateEnemyGroup(cell, Vector3::Zero(), false, false);
    // A member stands at most two gaps, or 3.6 units, from the centre along z, so at 35 even the
    // nearest is more than 30 away. At 20 they are all within 30.
    hero->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 0.0f, 35.0f));
    EXPECT_TRUE(manager->AreRestOfEnemiesIrrelevant()) << "far and off screen (no camera)";
    hero->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_FALSE(manager->AreRestOfEnemiesIrrelevant()) << "within 30 units";
    // Far enough that distance can no longer be the reason for the last result, which must come
    // from the boss group alone.
    hero->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 0.0f, 100.0f));
    MakeEnemy(EnemyType::Giant, false, true);
    EXPECT_TRUE(manager->AreRestOfEnemiesIrrelevant()) << "CreateEnemy alone does not list it";
    manager->CreateEnemyGroup(cell, Vector3::Zero(), false, true);
    EXPECT_FALSE(manager->AreRestOfEnemiesIrrelevant()) << "a boss is never irrelevant";
}

TEST_F(EnemyManagerTest, TheMovingAlertFollowsTheHeroAndTheShortAlertCoolsDown) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    hero->transform->SetPosition(CELL_POSITION);
    manager->UpdatePlayer(hero->transform);
    ASSERT_NE(manager->MovingAlert(), nullptr);
    EXPECT_FLOAT_EQ(manager->MovingAlert()->sphereCollider->Radius(), GameOptions::ENEMY_MOVING_ALERT_RADIUS);
    EXPECT_TRUE(manager->MovingAlert()->sphereCollider->Enabled());
    EnemyAlert* moving = manager->MovingAlert();
    hero->transform->SetPosition(CELL_POSITION + Vector3(5.0f, 0.0f, 0.0f));
    // Following takes time: the alert reaches the hero's new place within a quarter of a second,
    // not at the moment the hero moves.
    Advance(0.25);
    ExpectNear(moving->transform->Position(), hero->transform->Position(), "the alert caught up");
    manager->UpdatePlayer(hero->transform);
    EXPECT_EQ(manager->MovingAlert(), moving) << "created once";

    Advance(1.0);
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee, false, false, {2.0f, 0.0f, 0.0f});
    manager->EnemyMakeAlert(enemy);
    ASSERT_NE(manager->ShortAlert(), nullptr);
    EXPECT_TRUE(manager->ShortAlert()->sphereCollider->Enabled());
    EXPECT_FLOAT_EQ(manager->ShortAlert()->sphereCollider->Radius(), GameOptions::ENEMY_ALERT_RADIUS);
    Frames(2);
    EXPECT_FALSE(manager->ShortAlert()->sphereCollider->Enabled()) << "on for one frame";

    Enemy* other = MakeEnemy(EnemyType::BasicMelee, false, false, {-3.0f, 0.0f, 0.0f});
    // The cool-down is shared: the alert made by the first enemy also holds back this other one.
    manager->EnemyMakeAlert(other);
    EXPECT_FALSE(manager->ShortAlert()->sphereCollider->Enabled()) << "within the cool-down";
    // The cool-down has to be over after this wait, so it lasts longer than the two frames above
    // and no longer than those frames plus 0.6 s.
    Advance(0.6);
    manager->EnemyMakeAlert(other);
    EXPECT_TRUE(manager->ShortAlert()->sphereCollider->Enabled());
    ExpectNear(manager->ShortAlert()->transform->Position(), other->transform->Position(), "moved to the new alert");
}

} // namespace
