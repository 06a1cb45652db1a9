// The hit rules: push damage by combo and upgrade levels, the hit id guard, enemy hits on the
// hero, run-ins, the reward game's coin units, and the boss that ends a level early. The scene
// is the game's own, with level 1 started through the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/scene/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "level/Chest.h"
#include "level/Coin.h"
#include "presentation/AudioHub.h"
#include "level/RegionManager.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "storage/PlayerData.h"
#include "tests/support/PooledCopies.h"
#include "tests/support/HitRulesScene.h"
#include "ui/UIManager.h"

TEST(PushNumbersTest, DamageFollowsTheAttackUpToTheFeverAndTheComboAfter) {
    struct Case {
        int combo;
        float power, damage, minScale, maxScale;
        float expectedDamage, expectedPushPower;
    };
    const Case cases[] = {
        // Power above 1 extrapolates the attack's range: 0.5 + 1.0 x 1.25.
        {1, 1.25f, 1.0f, 0.5f, 1.5f, 1.75f, 1.25f},
        // The tenth push still uses the attack's own rule.
        {10, 0.5f, 0.8f, 0.0f, 1.0f, 0.4f, 0.5f},
        // The eleventh is the first in fever: 1.25 + 1.75 / 190, times power; power x Lerp(1, 1.5, 1/40).
        {11, 0.5f, 0.8f, 0.0f, 1.0f, (1.25f + 1.75f / 190.0f) * 0.5f, 0.5f * (1.0f + 0.5f / 40.0f)},
        // Fever at 105: scale 2.125, power raised to min(1.5, 1.5 x 0.5).
        {105, 0.5f, 0.8f, 0.0f, 1.0f, 1.0625f, 0.75f},
        // Past 200 the scale keeps growing; a strong push keeps its power.
        {390, 2.0f, 0.8f, 0.0f, 1.0f, (1.25f + 1.75f * 2.0f) * 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameManager::PushDamage(c.combo, c.power, c.damage, c.minScale, c.maxScale), c.expectedDamage)
            << "combo " << c.combo;
        EXPECT_FLOAT_EQ(GameManager::FeverPushPower(c.combo, c.power), c.expectedPushPower) << "combo " << c.combo;
    }
}

TEST(PushNumbersTest, BlowStrengthAndPitchFollowPowerAndCombo) {
    EXPECT_EQ(GameManager::BlowStrength(0.95f), FXStrength::Max);
    EXPECT_EQ(GameManager::BlowStrength(0.94f), FXStrength::High);
    EXPECT_EQ(GameManager::BlowStrength(0.75f), FXStrength::High);
    EXPECT_EQ(GameManager::BlowStrength(0.5f), FXStrength::Medium);
    EXPECT_EQ(GameManager::BlowStrength(0.49f), FXStrength::Low);
    const int pitches[][2] = {{0, 0}, {1, 0}, {2, 1}, {9, 4}, {20, 10}, {300, 10}};
    for (const auto& p : pitches) EXPECT_EQ(GameManager::BlowPitchLevel(p[0]), p[1]) << "combo " << p[0];
}

class HitRulesTest : public HitRulesScene {
protected:
    HitRulesTest() {
        attack->damage = 0.5f;
        // A flat damage range, so that a hit loses exactly the damage times the upgrade scale.
        attack->minDamageScale = 1.0f;
        attack->maxDamageScale = 1.0f;
    }

    /// A living enemy with plenty of hit points, so that a hit shows as a plain loss.
    Enemy* SturdyEnemy(int defenseLevel) {
        Enemy* enemy = scene.enemyManager->CurrentEnemies().front();
        enemy->hitPoints = FULL;
        enemy->defenseLevel = defenseLevel;
        attack->originOfImpact = enemy->transform->Position() - engine::Vector3{0.0f, 0.0f, 1.0f};
        return enemy;
    }

    /// Hit points of a sturdy enemy: a hit leaves it standing, with room for float precision.
    static constexpr float FULL = 10.0f;
};

TEST_F(HitRulesTest, OneHitPulseDamagesAnEnemyOnceAndTheNextPulseAgain) {
    Enemy* enemy = SturdyEnemy(1);
    attack->hitID = 5000;
    game->PlayerAttackHitsEnemy(attack, enemy);
    game->PlayerAttackHitsEnemy(attack, enemy); // the same pulse on the next physics step
    EXPECT_FLOAT_EQ(enemy->hitPoints, FULL - 0.5f);
    EXPECT_EQ(scene.comboManager->comboCount, 1);
    EXPECT_EQ(enemy->lastHitID, 5000);

    attack->hitID = 5001;
    game->PlayerAttackHitsEnemy(attack, enemy);
    EXPECT_FLOAT_EQ(enemy->hitPoints, FULL - 1.0f);
    EXPECT_EQ(scene.comboManager->comboCount, 2);
}

TEST_F(HitRulesTest, UpgradeLevelsScaleTheDamageByPowersOfTwo) {
    struct Case {
        int heroAttack, enemyDefense;
        float loss;
    };
    const Case cases[] = {{3, 1, 2.0f}, {1, 3, 0.125f}, {1, 1, 0.5f}};
    int hitID = 6000;
    for (const Case& c : cases) {
        PlayerData::Instance().attackLevel = c.heroAttack;
        Enemy* enemy = SturdyEnemy(c.enemyDefense);
        attack->hitID = ++hitID;
        game->PlayerAttackHitsEnemy(attack, enemy);
        EXPECT_FLOAT_EQ(FULL - enemy->hitPoints, c.loss) << c.heroAttack << " against " << c.enemyDefense;
    }
}

TEST_F(HitRulesTest, TheEleventhPushDealsFeverDamageFromItsPowerAlone) {
    Enemy* enemy = SturdyEnemy(1);
    for (int i = 0; i < 10; ++i) scene.comboManager->IncreaseComboCount();
    attack->hitID = 7000;
    attack->damage = 0.01f; // ignored in fever
    game->PlayerAttackHitsEnemy(attack, enemy);
    EXPECT_EQ(scene.comboManager->comboCount, 11);
    EXPECT_FLOAT_EQ(FULL - enemy->hitPoints, (1.25f + 1.75f / 190.0f) * 0.5f);
}

TEST_F(HitRulesTest, AFlungEnemyCarriesHalfItsPushWithTheHerosBlow) {
    const std::vector<Enemy*>& enemies = scene.enemyManager->CurrentEnemies();
    ASSERT_GE(enemies.size(), 2u);
    Enemy* flung = enemies[0];
    Enemy* struck = enemies[1];
    struck->hitPoints = FULL;
    struck->defenseLevel = 1;
    flung->pushPower = 1.6f;
    player->currentAttack = attack;
    game->EnemyCollided(flung, struck);
    EXPECT_FLOAT_EQ(FULL - struck->hitPoints, attack->damage);
    EXPECT_FLOAT_EQ(struck->pushPower, 0.8f);
    EXPECT_EQ(scene.comboManager->comboCount, 1);
}

TEST_F(HitRulesTest, AnEnemyHitTakesItsStrengthAgainstTheHerosDefenceUnlessTheHeroAttacks) {
    Enemy* enemy = scene.enemyManager->CurrentEnemies().front();
    enemy->attackLevel = 3;
    player->Attack(player->transform->Forward(), 0.5f, false); // an attacking hero wins the exchange
    game->EnemyAttackHitsPlayer(enemy, enemy->attack);
    EXPECT_FLOAT_EQ(player->hitPoints, 1.0f);
    Advance(1.0);
    ASSERT_FALSE(player->IsAttacking());

    enemy->attackLevel = 0; // against defence 1 + 2: one eighth
    game->EnemyAttackHitsPlayer(enemy, enemy->attack);
    EXPECT_FLOAT_EQ(player->hitPoints, 0.875f);
    EXPECT_TRUE(player->IsStunned());
    EXPECT_FALSE(player->IsDead());

    enemy->attackLevel = 3; // a full hit knocks the hero down
    Advance(0.5);
    game->EnemyAttackHitsPlayer(enemy, enemy->attack);
    EXPECT_TRUE(player->IsDead());
    // A fallen hero takes no more hits.
    const float hitPoints = player->hitPoints;
    game->EnemyAttackHitsPlayer(enemy, enemy->attack);
    EXPECT_EQ(player->hitPoints, hitPoints);
}

TEST_F(HitRulesTest, RunningIntoAnEnemyEndsTheCombo) {
    for (int i = 0; i < 12; ++i) scene.comboManager->IncreaseComboCount();
    Enemy* enemy = scene.enemyManager->CurrentEnemies().front();
    player->transform->SetPosition(enemy->transform->Position() - engine::Vector3{0.0f, 0.0f, 1.0f});
    game->PlayerCollidesEnemy(enemy);
    EXPECT_EQ(scene.comboManager->comboCount, 0);
    EXPECT_TRUE(player->IsStunned());
}

TEST_F(HitRulesTest, BrokenTargetsRaiseTheWorthOfEveryCoinCollectedAfter) {
    PlayerData::Instance().coins = 7;
    game->RewardTargetHit(4);
    EXPECT_EQ(game->coinUnits, 5);
    ASSERT_TRUE(game->CoinUnitText().has_value());
    EXPECT_EQ(*game->CoinUnitText(), "x5");
    game->PlayerCollectedCoin(nullptr);
    game->PlayerCollectedCoin(nullptr);
    EXPECT_EQ(PlayerData::Instance().coins, 17);

    // The balance stops at its cap instead of growing past what is stored and shown.
    PlayerData::Instance().coins = PlayerData::MAX_COINS - 3;
    game->PlayerCollectedCoin(nullptr);
    EXPECT_EQ(PlayerData::Instance().coins, PlayerData::MAX_COINS);
    game->PlayerCollectedCoin(nullptr);
    EXPECT_EQ(PlayerData::Instance().coins, PlayerData::MAX_COINS);
    EXPECT_EQ(scene.uiManager->CoinNumberText(), "999999999");
}

TEST_F(HitRulesTest, TheBossFallingWithOnlyFarUnseenEnemiesLeftCompletesTheLevel) {
    EnemyManager* enemies = scene.enemyManager;
    const int total = enemies->TotalEnemyCount();
    std::vector<Enemy*> bosses;
    std::vector<Enemy*> others;
    for (Enemy* enemy : enemies->CurrentEnemies()) (enemy->isBoss ? bosses : others).push_back(enemy);
    ASSERT_FALSE(bosses.empty());
    ASSERT_GE(others.size(), 2u);
    // Keep the two farthest from the hero and the last boss; the rest fall first.
    const engine::Vector3 hero = player->transform->Position();
    std::sort(others.begin(), others.end(), [&](Enemy* a, Enemy* b) {
        return (a->transform->Position() - hero).SqrMagnitude() > (b->transform->Position() - hero).SqrMagnitude();
    });
    for (size_t i = 2; i < others.size(); ++i) game->EnemyDefeated(others[i], true);
    for (size_t i = 0; i + 1 < bosses.size(); ++i) game->EnemyDefeated(bosses[i], true);
    ASSERT_FALSE(game->IsRewardGameStarted());
    // Left far behind the hero, out of the camera's sight.
    for (size_t i = 0; i < 2; ++i)
        others[i]->transform->SetPosition(hero + engine::Vector3{4.0f * static_cast<float>(i), 0.0f, -40.0f});
    Frames(1);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_GE((others[i]->transform->Position() - hero).SqrMagnitude(), 900.0f);
        ASSERT_FALSE(others[i]->IsVisible());
    }

    game->EnemyDefeated(bosses.back(), true);
    EXPECT_TRUE(game->IsRewardGameStarted());
    EXPECT_EQ(enemies->CurrentEnemyCount(), 0);
    EXPECT_EQ(enemies->defeatedEnemyCount, total - 2);
    EXPECT_LT(scene.uiManager->LevelProgress(), 1.0f);
}

TEST_F(HitRulesTest, TheLastEnemyFallingCompletesTheLevelWithAFullBar) {
    std::vector<Enemy*> living = scene.enemyManager->CurrentEnemies();
    for (Enemy* enemy : living) game->EnemyDefeated(enemy, false);
    EXPECT_TRUE(game->IsRewardGameStarted());
    EXPECT_FLOAT_EQ(scene.uiManager->LevelProgress(), 1.0f);
}

TEST_F(HitRulesTest, APushedBodyOnTheGroundIsLiftedSlightly) {
    struct Case {
        float height, power, lift;
    };
    const Case cases[] = {{0.0f, 0.5f, 0.05f}, {0.0f, 0.8f, 0.1f}, {1.0f, 0.8f, 0.0f}};
    float x = 200.0f;
    for (const Case& c : cases) {
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        ball->transform->SetPosition({x += 10.0f, c.height, 200.0f});
        ball->AddComponent<engine::SphereCollider>();
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->mass = 2.0f;
        body->SetUseGravity(false);
        Frames(1);
        game->PushMovableProp(body, {1.0f, 0.0f, 0.0f}, c.power);
        Frames(1);
        const engine::Vector3 v = body->Velocity();
        const float expectedSpeed = c.power * GameOptions::PROP_FORCE_SCALE / body->mass;
        EXPECT_NEAR(v.Magnitude(), expectedSpeed, 1e-3f) << "height " << c.height << " power " << c.power;
        EXPECT_NEAR(v.y / v.x, c.lift, 1e-4f) << "height " << c.height << " power " << c.power;
    }
}

TEST_F(HitRulesTest, BumpingIntoAChestOpensItUnlessTheHeroIsAttacking) {
    RegionManager* regions = scene.regionManager;
    regions->DropChests(regions->Cells().front(), 2, 3.0f, false);
    std::vector<Chest*> chests = OutOfPool<Chest>();
    ASSERT_EQ(chests.size(), 2u);
    Advance(1.5);

    player->Attack(player->transform->Forward(), 0.5f, false);
    game->PlayerBumpIntoChest(chests[0]); // an attacking hero is invincible; its blow opens chests instead
    EXPECT_FALSE(chests[0]->IsOpen());
    Advance(1.0);
    ASSERT_FALSE(player->IsAttacking());

    game->PlayerBumpIntoChest(chests[0]);
    EXPECT_TRUE(chests[0]->IsOpen());
    EXPECT_TRUE(player->IsStunned());

    game->PlayerAttackHitsChest(chests[1]);
    EXPECT_TRUE(chests[1]->IsOpen());
}

TEST_F(HitRulesTest, AChestStruckSeveralTimesInOneStepOpensOnceWithOneSprayAndOneSound) {
    RegionManager* regions = scene.regionManager;
    regions->DropChests(regions->Cells().at(2), 1, 0.0f, false);
    std::vector<Chest*> chests = OutOfPool<Chest>();
    ASSERT_EQ(chests.size(), 1u);
    Chest* chest = chests[0];
    Advance(1.5); // landed
    const int heavyHits = AudioHub::instance->SoundRequests(SoundEffectType::HeavyHit).count;

    // A physics step hands over every contact it found once the step is done, so a blow, a hero
    // shot and the hero riding in all reach the chest, the later ones after it opened.
    auto contact = [](int layer) {
        engine::GameObject* other = engine::GameObject::Create("Contact");
        other->SetLayer(layer);
        return other->AddComponent<engine::SphereCollider>(0.5f);
    };
    chest->OnTriggerEnter(*contact(Layers::PLAYER_ATTACK));
    for (int layer : {Layers::PLAYER_PROJECTILE, Layers::PLAYER}) {
        engine::SphereCollider* collider = contact(layer);
        engine::Collision collision;
        collision.collider = collider;
        collision.gameObject = collider->gameObject;
        chest->OnCollisionEnter(collision);
    }
    EXPECT_TRUE(chest->IsOpen());
    EXPECT_EQ(AudioHub::instance->SoundRequests(SoundEffectType::HeavyHit).count, heavyHits + 1);
    EXPECT_FALSE(player->IsStunned()) << "riding into an open chest is no bump";

    Advance(3.0); // the whole spray
    int sprayed = 0;
    for (Coin* coin : OutOfPool<Coin>()) sprayed += coin->GetCoinType() == CoinType::ChestCoin ? 1 : 0;
    EXPECT_EQ(sprayed, RegionManager::ChestCoinCount(game->levelInfo.level, false));
}

TEST_F(HitRulesTest, SlowMotionPlaysWhenTheComboReachesTenAndAtEveryFeverHit) {
    struct Case {
        int comboBefore;
        bool slowMotion;
    };
    // 8 -> 9: nothing; 9 -> 10: the push lights the fever; 10 and on: every hit in fever.
    const Case cases[] = {{8, false}, {9, true}, {10, true}, {30, true}};
    int hitID = 8000;
    for (const Case& c : cases) {
        Advance(2.0); // any earlier slow motion is over
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        scene.comboManager->comboCount = c.comboBefore;
        Enemy* enemy = SturdyEnemy(1);
        attack->hitID = ++hitID;
        game->PlayerAttackHitsEnemy(attack, enemy);
        Advance(0.2); // inside the slow motion's hold, in real time
        EXPECT_EQ(engine::Time::TimeScale() < 1.0f, c.slowMotion) << "combo before " << c.comboBefore;
    }
}
