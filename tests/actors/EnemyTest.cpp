/*
 * Checks an enemy's state just after it is made, how that state follows level, tier, elite, boss
 * and option settings, and what changes when the enemy is hurt, seen or destroyed. Each test
 * starts from a fresh seeded scene with a manager and one ground cell, and gets its enemies
 * through the manager. An enemy takes its strength and colour from the running level's tier, so a
 * test that depends on them calls UpdateWithLevel before making one. The table of kinds drives one
 * parameterised test, and the other tests pick a single kind whose numbers keep their sums simple.
 */
#include "actors/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/Attack.h"
#include "actors/EnemyAnimation.h"
#include "actors/EnemyGyroController.h"
#include "actors/GyroRotating.h"
#include "actors/RangeDetector.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "tests/actors/EnemyScene.h"

using engine::Vector3;

namespace {

/// One row of the kinds' numbers, with the strength bonuses over the tier's base.
struct KindRow {
    EnemyType type;
    float maxSpeed;
    float attackPrepare;
    float shootPrepare;
    float cooldown;
    // Streak total at which quick pushes knock the enemy out. With 5, five light pushes do it, or
    // one full charge counting three and two light ones.
    int hitStreak;
    int coins;
    float size;
    // Also picks the attack radius: a ranged kind gets the fixed ranged one, a melee kind one
    // scaled by its size.
    bool ranged;
    bool tripleShot;
    // Multiplier on the shared lunge distance. Kept apart from size because the two can differ:
    // SpecialMelee has size 1.5 but lunges 2.0 times as far.
    float lunge;
    int attackBonus;
    int defenseBonus;
    // Added to the tier's first colour index, so BasicRanged in tier 3 has 15 + 2 = 17.
    int colorBonus;
    float attackSpeed; ///< animator "AttackSpeed", 0 when not set
    float shootSpeed;  ///< animator "ShootSpeed", 0 when not set
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KindRow.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const KindRow& row, std::ostream* os) { *os << ToString(row.type); }

// Rows are filled by position, in the order of the fields of KindRow. A field added in the middle
// shifts the values after it, often without a compile error, since numbers and flags convert into
// each other.
const KindRow KINDS[] = {
    {EnemyType::BasicMelee, 8, 0.2f, 0, 1, 5, 1, 1.0f, false, false, 1.0f, 0, 0, 0, 0, 0},
    {EnemyType::BasicRanged, 8, 0, 0.63f, 1, 5, 1, 1.0f, true, false, 1.0f, 0, 0, 2, 0, 2},
    {EnemyType::Big, 7, 0.4f, 0, 1.25f, 8, 3, 1.2f, false, false, 1.2f, 2, 2, 0, 2, 0},
    {EnemyType::Rapid, 9, 0.16f, 0.36f, 1, 12, 15, 1.0f, true, false, 1.0f, 3, 5, 1, 2, 0},
    {EnemyType::FastMelee, 10, 0.08f, 0, 0.7f, 5, 1, 1.0f, false, false, 1.0f, 1, 1, 1, 2.3f, 0},
    {EnemyType::SpecialRanged, 8, 0, 0.56f, 1, 6, 7, 1.0f, true, true, 1.0f, 3, 3, 1, 0, 2.4f},
    {EnemyType::SpecialMelee, 8, 0.33f, 0, 0.85f, 10, 7, 1.5f, false, false, 2.0f, 6, 2, 0, 0, 0},
    {EnemyType::Giant, 6, 0.66f, 0, 1.75f, 10, 7, 1.5f, false, false, 1.5f, 4, 4, 1, 0, 0},
    {EnemyType::Titan, 5, 0.46f, 0, 1.75f, 15, 15, 2.2f, false, false, 2.2f, 6, 6, 2, 0, 0},
};

class EnemyKindTest : public EnemyScene, public ::testing::WithParamInterface<KindRow> {};

// Runs once for each row of KINDS, each time in a newly built scene, so no enemy or level carries
// over between kinds.
TEST_P(EnemyKindTest, InitFixesTheKindsNumbers) {
    const KindRow& row = GetParam();
    constexpr int TIER = 3; // base strength floor(3 x 3) = 9, colour index 15
    manager->UpdateWithLevel(16, TIER);
    Enemy* enemy = nullptr;
    // The count is exact because an extra draw during creation would shift the random numbers of
    // everything that follows under the same seed. The lambda captures by reference, so the enemy
    // it makes is the one examined below.
    EXPECT_EQ(DrawsOf([&] { enemy = MakeEnemy(row.type); }), 2u) << "a facing and an animation speed";
    ASSERT_NE(enemy, nullptr);

    EXPECT_EQ(enemy->enemyType, row.type);
    EXPECT_FLOAT_EQ(enemy->MaxSpeed(), row.maxSpeed);
    EXPECT_FLOAT_EQ(enemy->AttackPrepareTime(), row.attackPrepare);
    EXPECT_FLOAT_EQ(enemy->ShootPrepareTime(), row.shootPrepare);
    EXPECT_FLOAT_EQ(enemy->AttackCooldownTime(), row.cooldown);
    EXPECT_EQ(enemy->HitStreakThreshold(), row.hitStreak);
    EXPECT_EQ(enemy->CoinDropCount(), row.coins);
    EXPECT_FLOAT_EQ(enemy->Size(), row.size);
    EXPECT_EQ(enemy->rangedEnemy, row.ranged);
    EXPECT_EQ(enemy->tripleShot, row.tripleShot);
    EXPECT_FLOAT_EQ(enemy->attack->minMoveDistance, content::ENEMY_LUNGE_DISTANCE * row.lunge);
    EXPECT_EQ(enemy->attackLevel, 9 + row.attackBonus);
    EXPECT_EQ(enemy->defenseLevel, 9 + row.defenseBonus);
    EXPECT_EQ(enemy->colorIndex, 15 + row.colorBonus);
    // A hit must do less damage than this to stop the hero's dash: at 0.1, damage 0.05 stops it
    // and 0.1 does not. With 0 no hit is light enough, so FastMelee never stops it.
    EXPECT_FLOAT_EQ(enemy->DamageThresholdForStoppingPlayer(), row.type == EnemyType::FastMelee ? 0.0f : 0.1f);
    // An enemy left with exactly this much is only stunned. From full hit points, damage 0.5 stuns
    // and 0.51 sends it flying.
    EXPECT_FLOAT_EQ(enemy->BlowUpResistHPThreshold(), 0.5f);
    EXPECT_FLOAT_EQ(enemy->EdgeStumbleResistHPThreshold(), 0.0f);

    ASSERT_NE(enemy->ModelAnimator(), nullptr);
    // A kind that leaves the parameter unset reads back 0, so the zeros in the table are checked
    // as well.
    EXPECT_FLOAT_EQ(enemy->ModelAnimator()->GetFloat(EnemyAnimation::ATTACK_SPEED_ID), row.attackSpeed);
    EXPECT_FLOAT_EQ(enemy->ModelAnimator()->GetFloat(EnemyAnimation::SHOOT_SPEED_ID), row.shootSpeed);
    EXPECT_FLOAT_EQ(enemy->ModelAnimator()->speed, enemy->AnimationSpeed());
    // The speed is drawn at random, so only its range can be fixed here.
    EXPECT_GE(enemy->AnimationSpeed(), 0.9f);
    EXPECT_LE(enemy->AnimationSpeed(), 1.1f);

    // Size widens only the melee radius: a Titan reaches 2.2 times the base. Rapid has a melee
    // prepare time too, yet counts as ranged and gets the unscaled radius.
    const float range = row.ranged ? GameOptions::ENEMY_RANGED_ATTACK_RADIUS
                                   : GameOptions::ENEMY_MELEE_ATTACK_RADIUS * row.size;
    EXPECT_FLOAT_EQ(enemy->attackRangeDetector->Radius(), range);
    EXPECT_FALSE(enemy->attackRangeDetector->IsDetecting()) << "dormant until woken";
    EXPECT_FALSE(enemy->otherRangeDectector->IsDetecting());

    ASSERT_NE(enemy->Model(), nullptr);
    EXPECT_EQ(enemy->Model()->Parent(), enemy->transform);
    EXPECT_FLOAT_EQ(enemy->Model()->LocalScale().y, row.size);
    if (row.ranged) {
        EXPECT_NE(enemy->ShootPoint(), nullptr) << "ranged kinds shoot from their model";
    }
    // The tint test loops over this list, so its checks mean something only while the list is
    // filled.
    EXPECT_FALSE(enemy->Renderers().empty());
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so the text
// ToString gives for each kind must keep to that.
INSTANTIATE_TEST_SUITE_P(AllKinds, EnemyKindTest, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(ToString(info.param.type)); });

using EnemyTest = EnemyScene;

TEST_F(EnemyTest, EliteEnemiesTakeTheNextTiersColourAndTripleTheirCoins) {
    for (int tier = 0; tier < 4; ++tier) {
        manager->UpdateWithLevel(tier * 5 + 1, tier);
        // Big has no colour bonus and an attack bonus of 2, so in tier 2 it has colour index 10
        // and attack level 6 + 2 = 8. Its elite twin takes index 15 and drops 9 coins instead of
        // 3.
        const Enemy* normal = MakeEnemy(EnemyType::Big);
        const Enemy* elite = MakeEnemy(EnemyType::Big, true);
        EXPECT_EQ(normal->attackLevel, static_cast<int>(std::floor(tier * 3.0f)) + 2);
        EXPECT_EQ(normal->colorIndex, tier * 5);
        EXPECT_EQ(elite->colorIndex, (tier + 1) * 5);
        EXPECT_EQ(elite->attackLevel, normal->attackLevel) << "elite changes colour and coins, not strength";
        EXPECT_EQ(elite->CoinDropCount(), 3 * normal->CoinDropCount());
        EXPECT_TRUE(elite->isElite);
    }
}

TEST_F(EnemyTest, BossesRideTheBossTopAndOthersThePlainOne) {
    const Enemy* normal = MakeEnemy(EnemyType::Giant);
    const Enemy* boss = MakeEnemy(EnemyType::Giant, false, true);
    ASSERT_NE(normal->GyroRenderer(), nullptr);
    ASSERT_NE(boss->GyroRenderer(), nullptr);
    EXPECT_EQ(normal->GyroRenderer()->transform->Parent()->gameObject->Name(), "EnemyTop");
    EXPECT_EQ(boss->GyroRenderer()->transform->Parent()->gameObject->Name(), "EnemyBossTop");
    // The chain runs from renderer to top to the rotating object, so turning the latter carries
    // the whole top round.
    EXPECT_EQ(boss->GyroRenderer()->transform->Parent()->Parent(), boss->gyroRotating->transform);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_NE(boss->GyroRenderer()->gameObject->GetComponent<EnemyGyroController>(), nullptr);
}

// Materials are compared as objects, not by their look: a renderer holding its own copy would fail
// even with the same colour.
TEST_F(EnemyTest, TintUsesTheSharedMaterialsOfTheCurrentHitPoints) {
    manager->UpdateWithLevel(11, 2);
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee);
    for (const engine::Renderer* renderer : enemy->Renderers())
        EXPECT_EQ(renderer->SharedMaterial(), manager->GetEnemyMaterial(enemy, 0));
    EXPECT_EQ(enemy->GyroRenderer()->SharedMaterial(), manager->GetEnemyGyroMaterial(enemy, 0));

    // Hit points are set directly, without a hit, so the tint has to be refreshed by hand. At 0.4
    // the enemy uses material step 2, where a full one uses step 0.
    enemy->hitPoints = 0.4f;
    enemy->UpdateMaterialColor();
    for (const engine::Renderer* renderer : enemy->Renderers())
        EXPECT_EQ(renderer->SharedMaterial(), manager->GetEnemyMaterial(enemy, 2));
    EXPECT_EQ(enemy->GyroRenderer()->SharedMaterial(), manager->GetEnemyGyroMaterial(enemy, 2));
    EXPECT_EQ(manager->GetEnemyMaterial(enemy, 2)->name, "0_10_2");
}

TEST_F(EnemyTest, TheEnemyObjectSitsOnItsLayersFacesARandomWayAndHidesItsTrail) {
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee);
    EXPECT_EQ(enemy->gameObject->Layer(), Layers::ENEMY);
    ASSERT_NE(enemy->BodyCollider(), nullptr);
    ASSERT_NE(enemy->Body(), nullptr);
    EXPECT_EQ(enemy->attack->gameObject->Layer(), Layers::ENEMY_ATTACK);
    EXPECT_EQ(enemy->attack->attackSource, AttackSource::Enemy);
    EXPECT_FALSE(enemy->defeatTrails->ActiveSelf());
    // The random facing turns the enemy about the vertical axis only, so it stands upright. The
    // tolerance allows for rounding in the conversion to angles.
    const Vector3 angles = enemy->transform->EulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_FALSE(enemy->IsVisible()) << "no camera has seen it";

    // The sensors see only what they must report.
    EXPECT_TRUE(physics.GetLayerCollision(content::ENEMY_ATTACK_RANGE_LAYER, Layers::PLAYER));
    EXPECT_FALSE(physics.GetLayerCollision(content::ENEMY_ATTACK_RANGE_LAYER, Layers::ENEMY));
    EXPECT_TRUE(physics.GetLayerCollision(content::ENEMY_OTHER_RANGE_LAYER, Layers::ENEMY));
    EXPECT_TRUE(physics.GetLayerCollision(content::ENEMY_OTHER_RANGE_LAYER, Layers::OUTSIDE));
    EXPECT_FALSE(physics.GetLayerCollision(content::ENEMY_OTHER_RANGE_LAYER, Layers::PLAYER));
    EXPECT_TRUE(physics.GetLayerCollision(content::ENEMY_ALERT_LAYER, Layers::ENEMY));
    EXPECT_FALSE(physics.GetLayerCollision(content::ENEMY_ALERT_LAYER, Layers::PLAYER));
}

TEST_F(EnemyTest, AnEnemyThatGoesAwayLeavesTheLivingListAndItsSlot) {
    manager->UpdateWithLevel(1, 0);
    manager->CreateEnemyGroup(cell, Vector3::Zero(), false, false);
    Enemy* enemy = manager->CurrentEnemies().front();
    // Taken before the destruction and compared by difference, so the test does not depend on how
    // many enemies a group holds.
    const int count = manager->CurrentEnemyCount();
    // Gives the enemy an attacker slot first, so that its removal has one to free.
    manager->RegisterAttacker(enemy);
    engine::Destroy(enemy->gameObject);
    // The counts are read only after a frame has run, which lets the destruction take effect.
    Frames(1);
    EXPECT_EQ(manager->CurrentEnemyCount(), count - 1);
    EXPECT_EQ(manager->MeleeAttackerCount(), 0);
    EXPECT_EQ(manager->defeatedEnemyCount, 0) << "going away is not a defeat";
}

TEST_F(EnemyTest, AnEnemyOnScreenIsVisibleAndOnlyThenItsTopSpins) {
    Enemy* enemy = MakeEnemy(EnemyType::BasicMelee);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform->SetPosition(CELL_POSITION + Vector3(0.0f, 8.0f, -10.0f));
    cameraObject->transform->LookAt(CELL_POSITION);
    Frames(2);
    EXPECT_TRUE(enemy->IsVisible());
    EXPECT_TRUE(enemy->gyroRotating->IsRotating()) << "a top on screen spins";

    // The target has the camera's own height and lies 20 units further back, so the view turns
    // level and the enemy ends up behind the camera.
    cameraObject->transform->LookAt(CELL_POSITION + Vector3(0.0f, 8.0f, -30.0f)); // looking away
    Frames(2);
    EXPECT_FALSE(enemy->IsVisible());
    EXPECT_FALSE(enemy->gyroRotating->IsRotating()) << "a top off screen stops";
}

TEST_F(EnemyTest, EnemiesAlwaysFallOffTheEdgeWhenTheOptionIsOn) {
    engine::GameObject* options = engine::GameObject::Create("GameOptions");
    auto* gameOptions = options->AddComponent<GameOptions>();
    gameOptions->enemiesAlwaysFallOffTheEdge = true;
    EXPECT_FLOAT_EQ(MakeEnemy(EnemyType::Titan)->EdgeStumbleResistHPThreshold(), 1.0f);
    gameOptions->enemiesAlwaysFallOffTheEdge = false;
    // Makes a second enemy after the switch, so each value is read from an enemy created under
    // that setting.
    EXPECT_FLOAT_EQ(MakeEnemy(EnemyType::Titan)->EdgeStumbleResistHPThreshold(), 0.0f);
}

} // namespace
