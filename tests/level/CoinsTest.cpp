// Coin groups laid on a cell (grids, lines through the centre line, blocks on corners) with the
// draws each slot makes, coin typing and its reset when freed, and chest rows dropped on a cell.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "content/ChestTemplate.h"
#include "content/CoinTemplate.h"
#include "content/GroundCellTemplate.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/PooledCopies.h"
#include "util/AutoPooler.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float CELL = 14.0f;
// 14 / 10 = 1.4, so ten coins in a line span 9 * 1.4 = 12.6 and fit inside the cell.
constexpr float PAD = CELL / 10.0f;      ///< world units between coins
// 14 / 9 is about 1.556: a slot position of 1.2 lies about 1.87 world units from the cell's
// centre.
constexpr float UNIT = CELL / 9.0f;      ///< world units per slot unit
const Vector3 CELL_AT{28.0f, 0.0f, 42.0f};

class CoinsTest : public GameSceneFixture {
protected:
    CoinsTest() {
        // Saved before seeding and restored in the destructor, because the random state is shared
        // by the whole program.
        _savedRandom = engine::Random::GetState();
        engine::Random::InitState(7);
        _coinPool = std::make_unique<Velto::Pooling::AutoPooler>(content::CoinTemplate(), 16);
        Coin::coinPool = _coinPool.get();
        regions = GameObject::Create("Regions")->AddComponent<RegionManager>();
        regions->chestTemplate = content::ChestTemplate();
        regions->Init();
        cell = Spawn(content::GroundCellTemplate(), CELL_AT)->GetComponent<GroundCell>();
    }
    ~CoinsTest() override {
        // The static pointer is cleared here, before the unique_ptr member that owns the pool is
        // destroyed.
        Coin::coinPool = nullptr;
        engine::Random::SetState(_savedRandom);
    }

    static std::vector<Coin*> SceneCoins() { return OutOfPool<Coin>(); }
    /// The chests out of the pool, left to right.
    static std::vector<Chest*> SceneChests() { return OutOfPoolLeftToRight<Chest>(); }

    RegionManager* regions = nullptr;
    GroundCell* cell = nullptr;

private:
    engine::Random::State _savedRandom{};
    std::unique_ptr<Velto::Pooling::AutoPooler> _coinPool;
};

TEST_F(CoinsTest, CoinGridIsCentredOnTheSlotPointInCoinSteps) {
    struct Case {
        Vector3 slotPosition;
        int xCount, zCount;
    };
    // The cases mix even and odd counts, since an even count has no coin on the slot point. Two
    // columns lie 0.7 to either side of it, while three lie at -1.4, 0 and 1.4.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, 10, 2}, {{1.2f, 0.0f, -2.0f}, 3, 3}, {{-7.0f / 3.0f, 0.0f, 0.0f}, 2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xCount * 100 + c.zCount);
        // Frees the coins of the case before, so that the count below covers this grid alone.
        Coin::coinPool->FreeAll();
        const std::uint64_t draws = engine::Random::DrawCount();
        regions->CreateCoins(cell, c.slotPosition, c.xCount, c.zCount);
        EXPECT_EQ(engine::Random::DrawCount(), draws) << "a grid draws nothing";

        const std::vector<Coin*> coins = SceneCoins();
        ASSERT_EQ(static_cast<int>(coins.size()), c.xCount * c.zCount);
        // For the second case x is 28 + 1.2 * 14/9, about 29.87, and z is 42 - 2 * 14/9, about
        // 38.89.
        const Vector3 base = CELL_AT + c.slotPosition * UNIT;
        std::vector<Vector3> expected;
        for (int h = 0; h < c.zCount; ++h)
            for (int j = 0; j < c.xCount; ++j)
                expected.push_back({base.x + PAD * (static_cast<float>(j) - static_cast<float>(c.xCount - 1) / 2.0f),
                                    GameOptions::COIN_ON_GROUND_Y,
                                    base.z + PAD * (static_cast<float>(h) - static_cast<float>(c.zCount - 1) / 2.0f)});
        // Pooled copies come back in any order: match each coin to one expected place.
        for (Coin* coin : coins) {
            const Vector3 p = coin->transform->Position();
            const auto found = std::find_if(expected.begin(), expected.end(), [&](const Vector3& e) {
                return std::fabs(e.x - p.x) < 1e-4f && std::fabs(e.y - p.y) < 1e-5f && std::fabs(e.z - p.z) < 1e-4f;
            });
            ASSERT_NE(found, expected.end()) << p.x << ", " << p.y << ", " << p.z;
            // A matched place is removed so that two coins cannot claim the same one. As the
            // counts are equal, every expected place ends up filled.
            expected.erase(found);
        }
        for (Coin* coin : coins) {
            EXPECT_EQ(coin->GetCoinType(), CoinType::SceneCoin);
            EXPECT_TRUE(coin->CoinCollider()->Enabled());
            EXPECT_EQ(coin->transform->Parent(), nullptr) << "coins are not children of the cell";
        }
    }
}

TEST_F(CoinsTest, EachSlotMakesItsDrawsAndItsShapeOfGroup) {
    // Drawn numbers per slot: spread of the slot point, lines-or-block choice, row count or block size.
    struct Case {
        SlotOnGroundCell slot;
        int draws;
    };
    // A side slot draws three numbers whether it ends up with lines or a block. The number of
    // draws thus depends on the slot and not on the outcome, which keeps later draws in step.
    const Case cases[] = {{SlotOnGroundCell::Center, 4},  {SlotOnGroundCell::Top, 3},   {SlotOnGroundCell::Bottom, 3},
                          {SlotOnGroundCell::Left, 3},    {SlotOnGroundCell::Right, 3}, {SlotOnGroundCell::TopLeft, 1},
                          {SlotOnGroundCell::BottomRight, 1}};
    for (const Case& c : cases) {
        int lines = 0;
        int blocks = 0;
        // Forty seeds give the side slots enough chances to show both shapes, which is required
        // after the loop.
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "slot " << static_cast<int>(c.slot) << " seed " << seed);
            Coin::coinPool->FreeAll();
            engine::Random::InitState(seed);
            const std::uint64_t before = engine::Random::DrawCount();
            regions->CreateCoinGroup(cell, c.slot);
            EXPECT_EQ(engine::Random::DrawCount() - before, static_cast<std::uint64_t>(c.draws));

            const std::vector<Coin*> coins = SceneCoins();
            // The bounds start inverted, so the first coin replaces all four. With no coins at all
            // they would stay inverted and the size check below would fail.
            float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
            for (Coin* coin : coins) {
                const Vector3 p = coin->transform->Position();
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
            }
            // The width divided by the spacing gives the number of gaps, and one more gives the
            // columns: 2.8 / 1.4 = 2 gaps, so 3 columns. Rounding absorbs floating point error.
            const int columns = static_cast<int>(std::lround((maxX - minX) / PAD)) + 1;
            const int rows = static_cast<int>(std::lround((maxZ - minZ) / PAD)) + 1;
            // Extent alone would not notice a gap in the middle. Columns times rows equal to the
            // coin count means that the group is a full rectangle.
            ASSERT_EQ(columns * rows, static_cast<int>(coins.size()));
            if (columns == GameOptions::MAX_ONE_LINE_COINS) {
                ++lines; // horizontal lines through the cell's x centre
                EXPECT_TRUE(c.slot == SlotOnGroundCell::Center || c.slot == SlotOnGroundCell::Top ||
                            c.slot == SlotOnGroundCell::Bottom);
                EXPECT_TRUE(rows == 2 || rows == 3);
                // The midpoint of the outer coins is the centre of the line for even and odd
                // counts alike. It must match the cell's x even when the slot point has been
                // shifted.
                EXPECT_NEAR((minX + maxX) * 0.5f, CELL_AT.x, 1e-4f);
            } else if (rows == GameOptions::MAX_ONE_LINE_COINS) {
                ++lines; // vertical lines through the cell's z centre
                EXPECT_TRUE(c.slot == SlotOnGroundCell::Center || c.slot == SlotOnGroundCell::Left ||
                            c.slot == SlotOnGroundCell::Right);
                EXPECT_TRUE(columns == 2 || columns == 3);
                EXPECT_NEAR((minZ + maxZ) * 0.5f, CELL_AT.z, 1e-4f);
            } else {
                ++blocks; // a square block of 3 or 4 a side
                EXPECT_NE(c.slot, SlotOnGroundCell::Center) << "the centre always gets lines";
                EXPECT_EQ(columns, rows);
                EXPECT_TRUE(columns == 3 || columns == 4);
            }
        }
        const bool side = c.slot == SlotOnGroundCell::Top || c.slot == SlotOnGroundCell::Bottom ||
                          c.slot == SlotOnGroundCell::Left || c.slot == SlotOnGroundCell::Right;
        // A side slot has to produce each shape at least once over the seeds, or the choice
        // between them would not be a real one.
        if (side) {
            EXPECT_GT(lines, 0);
            EXPECT_GT(blocks, 0);
        }
        if (!side && c.slot != SlotOnGroundCell::Center) {
            EXPECT_EQ(lines, 0) << "corners always get a block";
        }
    }
}

TEST_F(CoinsTest, CoinTypesDecideSpinAndColliderAndAFreedCoinIsReset) {
    struct Case {
        CoinType type;
        bool spins, collides;
    };
    // An enemy coin neither spins nor collides, as it is not picked up by touch. A chest coin
    // spins, but its collider stays off until its hop ends.
    const Case cases[] = {{CoinType::EnemyCoin, false, false}, {CoinType::SceneCoin, true, true},
                          {CoinType::ChestCoin, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* copy = Coin::coinPool->Get(Vector3::Zero(), engine::Quaternion::Identity());
        Coin* coin = copy->GetComponent<Coin>();
        ASSERT_NE(coin->CoinCollider(), nullptr);
        EXPECT_FALSE(coin->CoinCollider()->Enabled()) << "a pooled coin collides only once typed";
        EXPECT_EQ(copy->Layer(), Layers::COIN);
        coin->ResetCoinType(c.type);
        EXPECT_EQ(coin->IsSpinning(), c.spins);
        EXPECT_EQ(coin->CoinCollider()->Enabled(), c.collides);
        Frames(3);

        coin->StartBeingCollected(Vector3::Up());
        EXPECT_TRUE(coin->IsBeingCollected());
        EXPECT_FALSE(coin->CoinCollider()->Enabled());
        EXPECT_FALSE(coin->IsSpinning());

        // Collection has just switched off spin and collider. Typing the coin again first makes
        // the checks after Free measure what freeing does, not what collection left behind.
        coin->ResetCoinType(c.type);
        Coin::coinPool->Free(copy);
        EXPECT_FALSE(coin->IsSpinning()) << "a freed coin stops spinning";
        EXPECT_FALSE(coin->CoinCollider()->Enabled());
        EXPECT_FALSE(coin->IsBeingCollected()) << "it comes back from the pool fresh";
    }
}

TEST_F(CoinsTest, ChestsStandInACentredRowAndAreReadyToOpen) {
    // With the cell size of 14 this comes to the 3.5 that is checked below.
    const float z = CELL * GameOptions::REWARD_CHEST_OFFSET_Z;
    regions->DropChests(cell, 3, z, true);
    const std::vector<Chest*> chests = SceneChests();
    ASSERT_EQ(chests.size(), 3u);
    for (std::size_t i = 0; i < chests.size(); ++i) {
        Chest* chest = chests[i];
        const Vector3 p = chest->transform->Position();
        // The chests arrive sorted by x, so indexes 0, 1 and 2 must lie one gap left of the
        // centre, on it and one gap right.
        EXPECT_NEAR(p.x, CELL_AT.x + (static_cast<float>(i) - 1.0f) * GameOptions::CHEST_GAP, 1e-4f);
        // No time passes between the drop and these checks, so the chests are still waiting at
        // their starting height.
        EXPECT_NEAR(p.y, CELL_AT.y + GameOptions::CHEST_DROP_HEIGHT, 1e-4f) << "it starts in the sky";
        EXPECT_NEAR(p.z, CELL_AT.z + 3.5f, 1e-4f) << "a quarter cell towards the far edge";
        EXPECT_TRUE(chest->IsRewardChest());
        EXPECT_FALSE(chest->IsOpen());
        // Each chest keeps the centre of its cell and not its own place, since its coins are later
        // laid round that centre.
        EXPECT_EQ(chest->cellCenter, CELL_AT);
        EXPECT_TRUE(chest->BoxColliderOf()->Enabled());
        ASSERT_NE(chest->lightFX, nullptr);
        EXPECT_FALSE(chest->lightFX->ActiveSelf());
        ASSERT_TRUE(chest->hinge && chest->backPivot);
    }

    // Returns the first three chests to the pool, so the next row is counted alone.
    regions->ClearRegions();
    regions->DropChests(cell, 2, 0.0f, false);
    const std::vector<Chest*> bonus = SceneChests();
    ASSERT_EQ(bonus.size(), 2u);
    // With two chests the row is centred between them: index 0 lies (0 - 0.5) gaps from the
    // centre, half a gap to the left.
    EXPECT_NEAR(bonus[0]->transform->Position().x, CELL_AT.x - GameOptions::CHEST_GAP / 2.0f, 1e-4f);
    EXPECT_FALSE(bonus[0]->IsRewardChest());

    // The two chests from the call before must also be left in place, so the count stays at 2.
    regions->DropChests(cell, 0, 0.0f, false);
    EXPECT_EQ(SceneChests().size(), 2u) << "no chests, nothing dropped";
}

TEST_F(CoinsTest, MissingPoolsAreReportedAndNothingIsPlaced) {
    // Just the shared pointer is cleared. The fixture still owns the pool and destroys it as
    // usual.
    Coin::coinPool = nullptr;
    // The capture has to be in place before the call, so that the error is there to be searched.
    engine::ScopedLogCapture log(engine::LogLevel::Error);
    regions->CreateCoins(cell, Vector3::Zero(), 3, 3);
    EXPECT_TRUE(log.Contains("coin pool"));
    EXPECT_TRUE(SceneCoins().empty());
}

} // namespace
