// Coins and chests in motion: collection flights, enemy coin rings, chest coin hops and sprays,
// chest counts, the chests' fall, landing, opening and sinking, and a rebuild mid-spray.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "actors/Player.h"
#include "content/ChestTemplate.h"
#include "content/CoinTemplate.h"
#include "content/GroundCellTemplate.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "presentation/AudioHub.h"
#include "presentation/HapticManager.h"
#include "storage/PlayerData.h"
#include "tests/level/LevelSceneFixture.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/PooledCopies.h"
#include "util/AutoPooler.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The cell stands away from the origin, so a position worked out without the cell's own offset
// fails the checks.
const Vector3 CELL_AT{14.0f, 0.0f, 28.0f};

// Counts by walking the active scene's root objects, so a coin parented under another object would
// be missed. Freed coins are inactive and drop out through ActiveSelf.
std::size_t OutCoinsOf(CoinType type) {
    std::size_t count = 0;
    for (GameObject* root : engine::Scene::Active()->Roots())
        if (Coin* coin = root->GetComponent<Coin>(); coin && root->ActiveSelf() && coin->GetCoinType() == type) ++count;
    return count;
}

// Horizontal distance, ignoring height, so that coins in mid-hop or at different heights can still
// be measured against a centre.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class CoinMotionTest : public GameSceneFixture {
protected:
    CoinMotionTest() {
        // The random state is global. It is saved before seeding and put back in the destructor,
        // so each test starts from the same seed without disturbing others.
        _savedRandom = engine::Random::GetState();
        engine::Random::InitState(11);
        _coinPool = std::make_unique<Velto::Pooling::AutoPooler>(content::CoinTemplate(), 32);
        // The static pointer does not own the pool; the fixture's unique_ptr does.
        Coin::coinPool = _coinPool.get();
        GameObject* managers = GameObject::Create("Managers");
        audio = managers->AddComponent<AudioHub>();
        haptics = managers->AddComponent<HapticManager>();
        regions = GameObject::Create("Regions")->AddComponent<RegionManager>();
        // The template is assigned before Init, and the managers exist before any test drops a
        // chest.
        regions->chestTemplate = content::ChestTemplate();
        regions->Init();
        cell = Spawn(content::GroundCellTemplate(), CELL_AT)->GetComponent<GroundCell>();
    }
    ~CoinMotionTest() override {
        // The destructor body runs before the members are destroyed, so the static pointer is
        // cleared while the pool still exists and is not left dangling.
        Coin::coinPool = nullptr;
        engine::Random::SetState(_savedRandom);
    }

    static std::vector<Coin*> OutCoins() { return OutOfPool<Coin>(); }
    /// The chests out of the pool, left to right.
    static std::vector<Chest*> OutChests() { return OutOfPoolLeftToRight<Chest>(); }
    Coin* TakeCoin(Vector3 at, CoinType type) {
        Coin* coin = Coin::coinPool->Get(at, engine::Quaternion::Identity())->GetComponent<Coin>();
        // A coin straight from the pool has its collider off. Giving it a type sets collider and
        // spin, so it must happen before a test relies on either.
        coin->ResetCoinType(type);
        return coin;
    }

    AudioHub* audio = nullptr;
    HapticManager* haptics = nullptr;
    RegionManager* regions = nullptr;
    GroundCell* cell = nullptr;
    std::unique_ptr<Velto::Pooling::AutoPooler> _coinPool;

private:
    engine::Random::State _savedRandom{};
};

TEST(ChestCoinCountTest, ScalesWithLevelAndKindUpToTheCap) {
    struct Case {
        int level;
        bool reward;
        int coins;
    };
    // The counts fit level + 20 for a reward chest and twice that for any other, capped at 150.
    // Level 10 gives 30 and 60, level 54 gives 2 * 74 = 148, and levels 55 and 130 land exactly on
    // the cap.
    const Case cases[] = {{1, true, 21},    {10, true, 30},   {10, false, 60},  {54, false, 148},
                          {55, false, 150}, {129, true, 149}, {130, true, 150}, {500, false, 150}};
    for (const Case& c : cases)
        EXPECT_EQ(RegionManager::ChestCoinCount(c.level, c.reward), c.coins) << "level " << c.level << " reward " << c.reward;
}

TEST_F(CoinMotionTest, ACollectedCoinFliesGrowsAndGoesBackToThePoolOnce) {
    const Vector3 start{1.0f, GameOptions::COIN_ON_GROUND_Y, 2.0f};
    Coin* coin = TakeCoin(start, CoinType::SceneCoin);
    // The flight rewrites the scale, so the resting size is taken first and compared once the coin
    // is back in the pool.
    const Vector3 rest = coin->transform->LocalScale();
    ASSERT_TRUE(coin->CoinCollider()->Enabled());
    coin->StartBeingCollected(Vector3::Up());
    EXPECT_FALSE(coin->CoinCollider()->Enabled()) << "touched once, collected once";
    EXPECT_FLOAT_EQ(coin->transform->LocalScale().x, GameOptions::COIN_COLLECT_START_SIZE);
    Advance(0.25);
    // Had this call restarted the flight, the coin would still be out at 0.55 s and would have
    // drifted along x. Both are checked below.
    coin->StartBeingCollected(Vector3::Right()); // a second touch mid-flight changes nothing
    EXPECT_TRUE(coin->gameObject->ActiveSelf());
    EXPECT_GT(coin->transform->Position().y, start.y + 1.0f);
    EXPECT_GT(coin->transform->LocalScale().x, GameOptions::COIN_COLLECT_START_SIZE);
    EXPECT_LT(coin->transform->LocalScale().x, GameOptions::COIN_COLLECT_END_SIZE);
    // 0.25 + 0.3 = 0.55 s in total, just past the 0.5 s flight.
    Advance(0.3);
    EXPECT_FALSE(coin->gameObject->ActiveSelf()) << "freed when the 0.5 s flight ends";
    EXPECT_EQ(Coin::coinPool->ActiveCount(), 0);
    EXPECT_NEAR(coin->transform->Position().y, start.y + GameOptions::COIN_COLLECT_MOVE_DISTANCE, 1e-3f);
    EXPECT_NEAR(coin->transform->Position().x, start.x, 1e-4f) << "the second touch did not turn it";
    EXPECT_FALSE(coin->IsBeingCollected());
    EXPECT_EQ(coin->transform->LocalScale(), rest) << "back in the pool at its own size, not grown";
}

TEST_F(CoinMotionTest, EnemyCoinsRingTheFirstAndFlyUpOrUpAndBack) {
    struct Case {
        int count;
        bool falls;
    };
    // One coin has no ring at all, three leave two for the ring and five leave four. Each flight
    // direction is covered with and without a ring.
    for (const Case c : {Case{1, false}, Case{1, true}, Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(testing::Message() << c.count << " coins, falls " << c.falls);
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->transform->SetPosition({4.0f, 0.0f, -3.0f});
        // Facing +x makes backwards -x, which is where the expected direction further down gets
        // its negative x.
        enemy->transform->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)); // facing +x
        const Vector3 p = enemy->transform->Position() + Vector3(0.0f, GameOptions::ENEMY_COIN_START_Y, 0.0f);
        regions->CreateEnemyCoins(enemy->transform, c.count, c.falls);
        std::vector<Coin*> coins = OutCoins();
        ASSERT_EQ(static_cast<int>(coins.size()), c.count);
        int atCentre = 0;
        std::vector<Vector3> ring;
        for (Coin* coin : coins) {
            EXPECT_EQ(coin->GetCoinType(), CoinType::EnemyCoin);
            EXPECT_FALSE(coin->CoinCollider()->Enabled()) << "never picked up by hand";
            const Vector3 at = coin->transform->Position();
            EXPECT_NEAR(at.y, p.y, 1e-4f);
            // One coin sits on the centre and the remaining count - 1 lie on the circle, so each
            // coin must match one of the two distances.
            if (Flat(at, p) < 1e-3f)
                ++atCentre;
            else {
                EXPECT_NEAR(Flat(at, p), GameOptions::ENEMY_COIN_CIRCLE_RADIUS, 1e-3f);
                ring.push_back(at);
            }
        }
        EXPECT_EQ(atCentre, 1);
        if (c.count == 3) {
            // Two points on a circle have their midpoint at its centre exactly when they are
            // opposite each other.
            const Vector3 mid = (ring[0] + ring[1]) * 0.5f;
            EXPECT_LT(Flat(mid, p), 1e-3f) << "two ring coins sit on opposite sides";
        }
        // Start positions are copied before time advances, because the same coin objects are read
        // again after they have moved.
        const std::vector<Vector3> starts = [&] {
            std::vector<Vector3> s;
            for (Coin* coin : coins) s.push_back(coin->transform->Position());
            return s;
        }();
        Advance(0.55);
        EXPECT_EQ(Coin::coinPool->ActiveCount(), 0) << "credited and freed when the flight ends";
        // With the falls flag set the coins go straight up; without it they go up and back at 45
        // degrees. The direction is normalised, so both cases cover the same distance.
        const Vector3 expected = c.falls ? Vector3::Up() : Vector3(-1.0f, 1.0f, 0.0f).Normalized();
        for (std::size_t i = 0; i < coins.size(); ++i) {
            // These coins are already back in the pool. Freeing deactivates them but keeps the
            // object and its last position, so the end of the flight can still be read.
            const Vector3 moved = coins[i]->transform->Position() - starts[i];
            EXPECT_NEAR((moved - expected * GameOptions::COIN_COLLECT_MOVE_DISTANCE).Magnitude(), 0.0f, 1e-3f);
        }
        // A count of zero must not even leave the centre coin.
        regions->CreateEnemyCoins(enemy->transform, 0, c.falls);
        EXPECT_TRUE(OutCoins().empty()) << "no coins, nothing made";
        engine::Destroy(enemy);
    }
}

TEST_F(CoinMotionTest, AChestCoinCannotBeTouchedUntilItsHopEnds) {
    Coin* coin = TakeCoin({0.0f, GameOptions::COIN_ON_GROUND_Y, 0.0f}, CoinType::ChestCoin);
    const Vector3 target{3.0f, GameOptions::COIN_ON_GROUND_Y, -2.0f};
    coin->StartChestJump(target);
    // The hop lasts 0.7 s, so the three samples fall at its top (0.35 s), on the way down (0.65 s)
    // and just after landing (0.75 s).
    Advance(0.35);
    EXPECT_FALSE(coin->CoinCollider()->Enabled());
    // The height is checked against 90% of the jump, since a frame need not fall exactly on the
    // peak.
    EXPECT_GT(coin->transform->Position().y, target.y + GameOptions::CHEST_COIN_JUMP_Y * 0.9f) << "at the top";
    Advance(0.3);
    EXPECT_FALSE(coin->CoinCollider()->Enabled()) << "still coming down";
    Advance(0.1);
    EXPECT_TRUE(coin->CoinCollider()->Enabled());
    EXPECT_NEAR((coin->transform->Position() - target).Magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(coin->IsSpinning());
}

TEST_F(CoinMotionTest, ASweptBackCoinDoesNotFinishItsFlightFromThePool) {
    Coin* flying = TakeCoin({}, CoinType::SceneCoin);
    flying->StartBeingCollected(Vector3::Up());
    Coin* hopping = TakeCoin({}, CoinType::ChestCoin);
    hopping->StartChestJump({2.0f, 0.52f, 2.0f});
    Advance(0.2);
    // At 0.2 s both the 0.5 s flight and the 0.7 s hop are unfinished, and the following second is
    // long enough for either to end if it were still running.
    Coin::coinPool->FreeAll();
    Advance(1.0);
    EXPECT_FALSE(hopping->CoinCollider()->Enabled()) << "a pooled coin does not land";
    EXPECT_EQ(Coin::coinPool->ActiveCount(), 0);
    // The pool may hand out one of the two swept coins, so a leftover from its earlier motion
    // could free it or move it on during the next second.
    Coin* again = TakeCoin({}, CoinType::SceneCoin);
    Advance(1.0);
    EXPECT_TRUE(again->gameObject->ActiveSelf()) << "a reused coin is not freed by an old flight";
}

TEST_F(CoinMotionTest, RewardChestsFallOneAfterAnotherAndLandWithAThud) {
    regions->DropChests(cell, 3, 3.5f, true);
    const std::vector<Chest*> chests = OutChests();
    ASSERT_EQ(chests.size(), 3u);
    const float sky = CELL_AT.y + GameOptions::CHEST_DROP_HEIGHT;
    // No time has passed yet, so all three drop sounds are requested by the call itself and not as
    // each chest begins to fall.
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Drop).count, 3);
    // Each waits (i + 1) * 0.25 s, then falls for 0.25 s.
    struct Moment {
        double at;                     ///< seconds since the drop
        std::array<bool, 3> falling;   ///< below the sky and above the ground
        std::array<bool, 3> landed;
    };
    // Chest 0 falls from 0.25 to 0.5 s, chest 1 from 0.5 to 0.75 s and chest 2 from 0.75 to 1.0 s.
    // At 0.65 s, for example, the first has landed, the second is in the air and the third still
    // waits.
    const Moment moments[] = {{0.2, {false, false, false}, {false, false, false}},
                              {0.4, {true, false, false}, {false, false, false}},
                              {0.65, {false, true, false}, {true, false, false}},
                              {0.9, {false, false, true}, {true, true, false}},
                              {1.1, {false, false, false}, {true, true, true}}};
    double now = 0.0;
    for (const Moment& m : moments) {
        // The table holds times since the drop, while Advance takes a duration, so the time
        // already passed is subtracted.
        Advance(m.at - now);
        now = m.at;
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "chest " << i << " at " << m.at << " s");
            const float y = chests[i]->transform->Position().y;
            // Falling means strictly between sky and ground with a margin of 1e-3. A chest that
            // still waits and one that has landed both count as not falling, and the next checks
            // tell them apart.
            EXPECT_EQ(y < sky - 1e-3f && y > CELL_AT.y + 1e-3f, m.falling[i]) << y;
            EXPECT_EQ(std::abs(y - CELL_AT.y) < 1e-3f, m.landed[i]) << y;
            if (!m.falling[i] && !m.landed[i]) {
                EXPECT_NEAR(y, sky, 1e-3f);
            }
        }
    }
    // Each landing asks for one heavy hit and one haptic impact, so three chests give three of
    // each.
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::HeavyHit).count, 3);
    EXPECT_EQ(haptics->ImpactCount(), 3);
    // Landing deforms the chest for a while, so its height scale is read only after a further 1.1
    // s.
    Advance(1.1);
    for (Chest* chest : chests) EXPECT_NEAR(chest->transform->LocalScale().y, 1.0f, 1e-3f) << "back in shape";
}

TEST_F(CoinMotionTest, AChestOpensOnceThenSinksAwayToThePool) {
    regions->DropChests(cell, 1, 0.0f, false);
    Chest* chest = OutChests().at(0);
    // A single chest waits 0.25 s and falls for 0.25 s, so it is on the ground well before it is
    // opened.
    Advance(1.5);
    chest->Open();
    EXPECT_TRUE(chest->IsOpen());
    EXPECT_FALSE(chest->BoxColliderOf()->Enabled());
    EXPECT_TRUE(chest->lightFX->ActiveSelf());
    Advance(0.45);
    EXPECT_NEAR(chest->hinge->LocalEulerAngles().x, 90.0f, 0.5f) << "the lid flipped open";
    // This comes 0.45 s into the opening. If it started the sequence again, the checks below would
    // find the chest behind schedule, as they are timed from the first call.
    chest->Open(); // a second hit does nothing
    Advance(0.4);
    EXPECT_NEAR(chest->backPivot->LocalEulerAngles().x, 0.0f, 0.5f) << "the back tipped and came back";
    EXPECT_FALSE(chest->lightFX->ActiveSelf()) << "the glow goes as it starts to leave";
    EXPECT_TRUE(chest->gameObject->ActiveSelf());
    // Counted from the first Open, the lid is checked at 0.45 s, the back and the glow at 0.85 s,
    // the sinking at 2.25 s and the return to the pool at 3.35 s.
    Advance(0.4 + 1.0);
    EXPECT_LT(chest->transform->Position().y, CELL_AT.y - 0.5f) << "sinking";
    Advance(1.1);
    EXPECT_FALSE(chest->gameObject->ActiveSelf()) << "freed after its 2 s sink";
    EXPECT_EQ(Chest::chestPool->ActiveCount(), 0);
}

TEST_F(CoinMotionTest, AChestSpraysItsCoinsOnASpiralRoundTheCellCentre) {
    regions->DropChests(cell, 1, 3.0f, true);
    Chest* chest = OutChests().at(0);
    Advance(1.0);
    const int level = 10;
    // The spray is started directly, without opening the chest, so its timing does not depend on
    // the lid.
    regions->CreateChestCoins(chest, level);
    const int expected = RegionManager::ChestCoinCount(level, true);
    Advance(0.5);
    const auto halfway = static_cast<int>(OutCoins().size());
    // A reward chest at level 10 holds 30 coins. After 0.5 s more than 10 but fewer than 30 must
    // be out, which shows that they come one by one and not all at once.
    EXPECT_GT(halfway, expected / 3);
    EXPECT_LT(halfway, expected);
    // A coin at most each frame, then the last one's 0.7 s hop.
    Advance(2.5);
    const std::vector<Coin*> coins = OutCoins();
    ASSERT_EQ(static_cast<int>(coins.size()), expected);
    // The spiral is measured from the cell's centre although the chest stands 3 units away from it
    // in z. Measured from the chest, the bounds of 1 to 5 below would not hold.
    const Vector3 centre{CELL_AT.x, GameOptions::COIN_ON_GROUND_Y, CELL_AT.z};
    for (Coin* coin : coins) {
        EXPECT_EQ(coin->GetCoinType(), CoinType::ChestCoin);
        EXPECT_TRUE(coin->CoinCollider()->Enabled()) << "landed and ready to collect";
        const float r = Flat(coin->transform->Position(), centre);
        EXPECT_GE(r, 1.0f - 1e-3f);
        EXPECT_LE(r, 3.0f + 2.0f + 1e-3f);
        EXPECT_NEAR(coin->transform->Position().y, GameOptions::COIN_ON_GROUND_Y, 1e-3f);
    }
}

TEST_F(CoinMotionTest, ARebuildStopsASprayMidway) {
    regions->DropChests(cell, 1, 0.0f, false);
    Chest* chest = OutChests().at(0);
    Advance(1.0);
    // An ordinary chest at level 30 holds 2 * 50 = 100 coins. At no more than one a frame, the
    // spray is far from done after 0.3 s.
    regions->CreateChestCoins(chest, 30);
    Advance(0.3);
    // Without coins already out, the final check would pass even if the spray had not begun.
    ASSERT_FALSE(OutCoins().empty());
    // Clearing has two effects to prove: the coins already out go back, and the running spray
    // makes no more during the next second.
    regions->ClearRegions();
    Advance(1.0);
    EXPECT_TRUE(OutCoins().empty()) << "no coins from the old level's chest";
}

/// Coins and chests with the game controller deciding, in a level started as the game does.
class CoinFlowTest : public LevelSceneFixture {
protected:
    GameManager& Start(int level) {
        GameManager& controller = *game.gameManager;
        controller.RestartLevel(level);
        // One frame runs between the restart and the first step of the test.
        Frames(1);
        return controller;
    }
};

TEST_F(CoinFlowTest, EachCoinIsCreditedOnceAtTheEndOfItsFlightAtTheCoinUnits) {
    GameManager& controller = Start(2);
    for (const int units : {1, 4}) {
        SCOPED_TRACE(units);
        controller.coinUnits = units;
        // Read again in each round, because the coins from the round before stay in the total: the
        // first round adds 3 and the second adds 12.
        const int before = PlayerData::Instance().coins;
        // The player's transform takes the enemy's place, as the call needs just a position and a
        // facing.
        Region().CreateEnemyCoins(controller.player->transform, 3, false);
        // 0.25 s is halfway through the 0.5 s flight; the second advance brings it to 0.75 s, past
        // the end.
        Advance(0.25);
        EXPECT_EQ(PlayerData::Instance().coins, before) << "credited when the flight ends";
        Advance(0.5);
        EXPECT_EQ(PlayerData::Instance().coins, before + 3 * units);
    }
}

TEST_F(CoinFlowTest, AChestOpensOnlyForTheContactsThatOpenIt) {
    struct Case {
        const char* name;
        int layer;
        bool trigger; ///< reported as a volume entering it, else as a collision
        bool opens;
    };
    // The last two rows are the counterexamples. A coin arrives as a trigger and an enemy as a
    // collision, so neither kind of contact opens a chest by itself; the layer decides.
    const Case cases[] = {{"attack volume", Layers::PLAYER_ATTACK, true, true},
                          {"flung prop", Layers::MOVABLE_PROP, false, true},
                          {"hero projectile", Layers::PLAYER_PROJECTILE, false, true},
                          {"hero riding in", Layers::PLAYER, false, true},
                          {"coin", Layers::COIN, true, false},
                          {"enemy", Layers::ENEMY, false, false}};
    GameManager& controller = Start(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region().DropBonusChests(1, 1);
        Advance(1.0);
        Chest* chest = nullptr;
        // The pools are emptied after each case, so the one active, unopened chest found here is
        // the one just dropped.
        for (GameObject* r : engine::Scene::Active()->Roots())
            if (auto* found = r->GetComponent<Chest>(); found && r->ActiveSelf() && !found->IsOpen()) chest = found;
        ASSERT_NE(chest, nullptr);
        GameObject* other = GameObject::Create("Other");
        other->SetLayer(c.layer);
        auto* collider = other->AddComponent<engine::SphereCollider>(0.5f);
        if (c.trigger) {
            // The handlers are called directly, so the result does not depend on the physics step
            // or on where the other object stands.
            chest->OnTriggerEnter(*collider);
        } else {
            engine::Collision collision;
            collision.collider = collider;
            collision.gameObject = other;
            chest->OnCollisionEnter(collision);
        }
        EXPECT_EQ(chest->IsOpen(), c.opens);
        Advance(3.0); // the whole spray
        // Counting by type keeps coins laid by the level itself out of the total.
        const int sprayed = static_cast<int>(OutCoinsOf(CoinType::ChestCoin));
        // A bonus chest is not a reward chest, hence false; at level 10 that makes 60 coins.
        EXPECT_EQ(sprayed, c.opens ? RegionManager::ChestCoinCount(controller.levelInfo.level, false) : 0);
        // Both pools are swept so that a chest left closed, one still sinking or coins on the
        // ground cannot reach the next case.
        Coin::coinPool->FreeAll();
        Chest::chestPool->FreeAll();
        engine::Destroy(other);
    }
}

} // namespace
