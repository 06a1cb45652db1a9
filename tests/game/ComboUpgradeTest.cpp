// The combo count, its decay in game time and the fever it lights; upgrade prices, purchases and
// the damage scales that turn attack and defence levels into exact powers of two.
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/ComboManager.h"
#include "game/UpgradeManager.h"
#include "presentation/FXManager.h"
#include "storage/PlayerData.h"
#include "tests/actors/HeroScene.h"

// Adds a combo manager to the hero scene and ties it to the hero, whose fever effect it switches.
// The tests push the count up directly, without enemies or hits, and let time pass with Advance.
class ComboTest : public HeroScene {
protected:
    ComboTest() {
        combo = engine::GameObject::Create("Combo")->AddComponent<ComboManager>();
        combo->Init(player);
    }

    bool FeverShown() const { return player->comboFeverFx->ActiveSelf(); }

    ComboManager* combo = nullptr;
};

TEST_F(ComboTest, TheTenthPushLightsTheFeverAndTheEleventhEarnsTheDamageBuff) {
    // FeverShown reads through this pointer, so the test stops here if the hero has no effect
    // object.
    ASSERT_NE(player->comboFeverFx, nullptr);
    combo->ResetCombo();
    for (int i = 0; i < 9; ++i) combo->IncreaseComboCount();
    EXPECT_FALSE(combo->IsOnFire());
    EXPECT_FALSE(FeverShown());

    // At a count of exactly 10 the fever is lit and JustOnFire holds, but the damage buff is still
    // missing.
    combo->IncreaseComboCount();
    EXPECT_TRUE(combo->IsOnFire());
    EXPECT_TRUE(combo->JustOnFire());
    EXPECT_FALSE(combo->HasComboDamageBuff());
    EXPECT_TRUE(FeverShown());

    // At 11 JustOnFire has ended and the buff begins, so the push that lights the fever does not
    // profit from it.
    combo->IncreaseComboCount();
    EXPECT_FALSE(combo->JustOnFire());
    EXPECT_TRUE(combo->HasComboDamageBuff());

    combo->ResetCombo();
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_FALSE(FeverShown());
}

TEST_F(ComboTest, EightSecondsOfGameTimeWithoutAPushEndTheComboAndARefreshExtendsIt) {
    // Twelve pushes are more than the ten that light the fever, so its effect can be watched along
    // with the count.
    for (int i = 0; i < 12; ++i) combo->IncreaseComboCount();
    Advance(6.0);
    combo->RefreshComboTime(); // a prop hit: the timer starts again, the count stays
    EXPECT_EQ(combo->comboCount, 12);
    // Twelve seconds have now passed since the last push. Without the refresh at 6 s the combo
    // would have ended at 8 s.
    Advance(6.0);
    EXPECT_EQ(combo->comboCount, 12);
    EXPECT_TRUE(FeverShown());
    // This makes 8.5 s since the refresh, just past the keep time, and the effect must go out
    // together with the count.
    Advance(2.5);
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_FALSE(FeverShown());
}

TEST_F(ComboTest, SlowMotionStretchesTheKeepTime) {
    combo->IncreaseComboCount();
    engine::Time::SetTimeScale(0.5f);
    // Advance counts real seconds, so half speed turns 12 s into 6 s, below the 8 s limit. The 5 s
    // that follow add 2.5 s and bring the total to 8.5 s.
    Advance(12.0); // 6 s of game time
    EXPECT_EQ(combo->comboCount, 1);
    Advance(5.0);
    EXPECT_EQ(combo->comboCount, 0);
    engine::Time::SetTimeScale(1.0f);
}

// Puts the upgrade manager and the effects manager on one object and gives the former a purse to
// work on. Purchases change that purse in place, and the effects count shows whether an upgrade
// was really carried out.
class UpgradeTest : public GameSceneFixture {
protected:
    UpgradeTest() {
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        upgrades = managers->AddComponent<UpgradeManager>();
        fx = managers->AddComponent<FXManager>();
        // The manager keeps working on this very object, so a test can set coins and levels
        // afterwards and the manager sees them.
        upgrades->Init(&data);
    }

    PlayerData data;
    UpgradeManager* upgrades = nullptr;
    FXManager* fx = nullptr;
};

TEST_F(UpgradeTest, PricesRiseByFiftyAPurchasePaysAndAShortPurseChangesNothing) {
    EXPECT_EQ(UpgradeManager::CostForUpgradeLevel(1), 100);
    EXPECT_EQ(UpgradeManager::CostForUpgradeLevel(2), 150);

    data.attackLevel = 2;
    // The upgrade from level 2 costs 150, so this purse is one coin short; 150 coins then pay for
    // it exactly and leave 0.
    data.coins = 149;
    EXPECT_FALSE(upgrades->CanAffordAttackUpgrade());
    EXPECT_FALSE(upgrades->BuyAttackUpgrade());
    EXPECT_EQ(data.coins, 149);
    EXPECT_EQ(data.attackLevel, 2);

    data.coins = 150;
    EXPECT_TRUE(upgrades->CanAffordAttackUpgrade());
    EXPECT_TRUE(upgrades->BuyAttackUpgrade());
    EXPECT_EQ(upgrades->Coins(), 0);
    EXPECT_EQ(upgrades->AttackLevel(), 3);
    // One effect after two attempts: the refused purchase played none.
    EXPECT_EQ(fx->UpgradeFxCount(), 1);
}

TEST_F(UpgradeTest, EachUpgradeIsPricedByItsOwnLevel) {
    // The purse covers defence at level 1, which costs exactly 100, but not attack at level 5. A
    // price taken from the wrong level would swap the two answers.
    data.coins = 100;
    data.attackLevel = 5;
    data.defenseLevel = 1;
    EXPECT_TRUE(upgrades->CanAffordDefenseUpgrade());
    EXPECT_FALSE(upgrades->CanAffordAttackUpgrade());
    EXPECT_TRUE(upgrades->BuyDefenseUpgrade());
    EXPECT_EQ(upgrades->DefenseLevel(), 2);
    EXPECT_EQ(upgrades->Coins(), 0);
    EXPECT_FALSE(upgrades->BuyDefenseUpgrade());
    EXPECT_EQ(upgrades->DefenseLevel(), 2);
}

TEST_F(UpgradeTest, TheHighestLevelHasNoUpgradeBoughtOrFree) {
    // With a full purse, a refusal below can only be due to the level.
    data.coins = PlayerData::MAX_COINS;
    data.attackLevel = PlayerData::MAX_UPGRADE_LEVEL - 1;
    data.defenseLevel = PlayerData::MAX_UPGRADE_LEVEL;
    // The step from one below the limit up to the limit itself is still for sale.
    EXPECT_TRUE(upgrades->BuyAttackUpgrade());
    EXPECT_EQ(data.attackLevel, PlayerData::MAX_UPGRADE_LEVEL);
    const int coins = data.coins;
    const int effects = fx->UpgradeFxCount();
    EXPECT_FALSE(upgrades->CanAffordAttackUpgrade());
    EXPECT_FALSE(upgrades->CanAffordDefenseUpgrade());
    EXPECT_FALSE(upgrades->BuyAttackUpgrade());
    EXPECT_FALSE(upgrades->BuyDefenseUpgrade());
    // These calls take no payment and skip the affordability question, so they have to respect the
    // highest level themselves, without playing an effect.
    upgrades->DoAttackUpgrade(); // what a watched ad grants
    upgrades->DoDefenseUpgrade();
    EXPECT_EQ(data.attackLevel, PlayerData::MAX_UPGRADE_LEVEL);
    EXPECT_EQ(data.defenseLevel, PlayerData::MAX_UPGRADE_LEVEL);
    EXPECT_EQ(data.coins, coins);
    EXPECT_EQ(fx->UpgradeFxCount(), effects);
}

TEST_F(UpgradeTest, AFreeUpgradeWithoutAReadyAdIsRefusedAtOnceAndChangesNothing) {
    data.coins = 40;
    int calls = 0;
    // It starts as true, so the false expected below must have come from the callback.
    bool granted = true;
    upgrades->TryFreeAdUpgrade([&](bool watched) {
        ++calls;
        granted = watched;
    });
    // No frame has run since the request, so the callback was called before TryFreeAdUpgrade
    // returned.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(granted);
    EXPECT_EQ(data.coins, 40);
    EXPECT_EQ(data.attackLevel, 1);
    EXPECT_EQ(data.defenseLevel, 1);
    EXPECT_EQ(fx->UpgradeFxCount(), 0);
}

TEST(UpgradeDamageScaleTest, ScalesAreExactPowersOfTwo) {
    struct Case {
        int attack;
        int defense;
        float scale;
    };
    // The scale is 2 to the power of attack minus defence: 3 against 1 gives 4, and 0 against 3
    // gives 1/8. A difference of 40 is too large for a 32-bit shift, but a float holds that power
    // of two exactly, so the results are compared without tolerance.
    const Case cases[] = {{3, 1, 4.0f}, {1, 3, 0.25f}, {1, 1, 1.0f}, {0, 3, 0.125f}, {40, 0, 1099511627776.0f},
                          {0, 40, 1.0f / 1099511627776.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeManager::DamageScale(c.attack, c.defense), c.scale) << c.attack << " against " << c.defense;
    }
}

TEST_F(UpgradeTest, TheHerosDefenceGetsTwoExtraLevelsAgainstEnemies) {
    Enemy& enemy = *engine::GameObject::Create("Enemy")->AddComponent<Enemy>();
    data.attackLevel = 1;
    data.defenseLevel = 1;
    // A tier-0 enemy: the hero deals twice its damage, and eight hits knock it down.
    enemy.attackLevel = enemy.defenseLevel = 0;
    // Attack 1 against defence 0 gives 2. In the other direction the hero's defence counts as 1 +
    // 2, so attack 0 gives 1/8; without the extra levels it would be 1/2.
    EXPECT_EQ(upgrades->PlayerDamageScale(&enemy), 2.0f);
    EXPECT_EQ(upgrades->EnemyDamageScale(&enemy), 0.125f);
    // A tier-1 enemy: the hero deals a quarter, one hit knocks it down.
    enemy.attackLevel = enemy.defenseLevel = 3;
    // Attack 1 against defence 3 gives 1/4. The enemy's attack 3 meets 1 + 2 = 3 and comes out at
    // exactly 1.
    EXPECT_EQ(upgrades->PlayerDamageScale(&enemy), 0.25f);
    EXPECT_EQ(upgrades->EnemyDamageScale(&enemy), 1.0f);
}
