// Shots and blasts in the game's own scene (level 1 started through the controller): flight
// without gravity, the end of a shot on contact or at the end of its life, piercing, reflection
// by the hero, by hero shots and by blasts, the blast's short live window, and the enemy shots'
// pool at a level restart. Things that must not meet the level's own are built far from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Explosion.h"
#include "actors/Player.h"
#include "actors/Projectile.h"
#include "actors/ProjectileManager.h"
#include "content/GameScene.h"
#include "content/ProjectileTemplates.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "game/SkinData.h"
#include "game/SkinManager.h"
#include "level/Explosive.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "level/RewardBall.h"
#include "level/RewardBallStand.h"
#include "presentation/FXManager.h"
#include "presentation/TimeScaleManager.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"
#include "util/AutoPooler.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Slack for comparing positions, directions and hit points. LastEnemyShot also uses it as the
// distance within which a shot counts as sitting at the place it was fired from.
constexpr float TOLERANCE = 1e-3f;
/// An empty stretch of world far from the level, where a test builds its own floor.
const Vector3 FAR_AWAY{500.0f, 0.0f, 500.0f};

// Runs each test in the full game scene with level 1 started. Enemy shots go through the game
// manager and its pool, as in play, while hero shots come from a pool owned by the test, so both
// sides can be fired at will. The helpers place barrels, enemies and shots around FAR_AWAY, where
// nothing of the level can interfere.
class ProjectileTest : public GameSceneFixture {
protected:
    // Player data is global, so it is copied here and put back in the destructor. Members are
    // initialised in the order of their declaration, which means that the scene is already built
    // when the copy is made.
    ProjectileTest() : _saved(PlayerData::Instance()) {
        // Must come before the level starts, so that level 1 does not depend on what an earlier
        // test left in the data.
        PlayerData::Instance() = PlayerData{};
        game = scene.gameManager;
        player = scene.player;
        projectiles = scene.projectileManager;
        game->RestartLevel(1);
        Frames(2);
        heroShots = std::make_unique<Velto::Pooling::AutoPooler>(
            content::HeroProjectileTemplate(engine::Color(0.3f, 0.8f, 1.0f), false), 4);
    }
    ~ProjectileTest() override {
        // The scene is still alive at this point, as members are destroyed after the destructor's
        // body.
        heroShots->Destroy();
        PlayerData::Instance() = _saved;
    }

    /// A static floor on layer GROUND whose top is at y = 0 around FAR_AWAY.
    void BuildFloor() {
        GameObject* floor = GameObject::Create("Floor");
        // The box is one unit thick and centred on the object, so lowering it by half a unit puts
        // its top at y = 0.
        floor->transform->SetPosition(FAR_AWAY - Vector3(0.0f, 0.5f, 0.0f));
        floor->AddComponent<engine::BoxCollider>(Vector3(40.0f, 1.0f, 40.0f));
        floor->SetLayer(Layers::GROUND);
    }

    /// Blasts the effects manager is showing.
    static std::vector<Explosion*> ShownBlasts() {
        std::vector<Explosion*> blasts;
        // Blasts that have ended wait in their pools as inactive objects and are passed over.
        for (GameObject* root : engine::Scene::Active()->Roots())
            if (auto* blast = root->GetComponent<Explosion>(); blast && root->ActiveSelf()) blasts.push_back(blast);
        return blasts;
    }

    /// A barrel standing on the floor at position, going off with the given blast.
    Explosive* Barrel(Vector3 position, float strength, float size) {
        if (!_floorBuilt) BuildFloor();
        // The flag is set by the callers, not by BuildFloor, so that several barrels and enemies
        // in one test share one floor.
        _floorBuilt = true;
        GameObject* barrel = GameObject::Create("Barrel");
        barrel->transform->SetPosition(position);
        // The box centre is raised by half its height, which makes position the foot of the
        // barrel.
        barrel->AddComponent<engine::BoxCollider>(Vector3(0.8f, 1.0f, 0.8f), Vector3(0.0f, 0.5f, 0.0f));
        barrel->AddComponent<engine::Rigidbody>()->mass = 2.0f;
        barrel->SetLayer(Layers::MOVABLE_PROP);
        auto* explosive = barrel->AddComponent<Explosive>();
        explosive->explosionStrength = strength;
        explosive->explosionSize = size;
        return explosive;
    }

    // The level must have at least one enemy, as front() is undefined on an empty list. While the
    // list does not change, repeated calls give the same enemy.
    Enemy* AnyEnemy() const { return scene.enemyManager->CurrentEnemies().front(); }

    /// An enemy shot fired as a ranged enemy fires it.
    Projectile* EnemyShot(Vector3 position, Vector3 direction, float speed) {
        // The call takes a multiple of the default speed, not a speed, hence the division.
        game->EnemyShootProjectile(AnyEnemy(), position, direction, speed / GameOptions::ENEMY_PROJECTILE_DEFAULT_SPEED);
        // The shot is not handed back, so it is looked up by the place it was fired from. This has
        // to happen before a frame runs and moves it away.
        Projectile* shot = LastEnemyShot(position);
        EXPECT_NE(shot, nullptr);
        return shot;
    }

    /// A hero shot from the test's own pool, fired along direction.
    Projectile* HeroShot(Vector3 position, Vector3 direction, float speed, float damage = 0.5f) {
        GameObject* object = heroShots->Get(position, engine::Quaternion::LookRotation(direction));
        auto* shot = object->GetComponent<Projectile>();
        // Tells the shot where to return when it ends; a shot with no pool is destroyed instead.
        shot->pooler = heroShots.get();
        shot->direction = direction;
        shot->speed = speed;
        shot->damage = damage;
        // Fired last, once direction, speed and damage are set, so that the flight starts with
        // them.
        shot->Fire();
        return shot;
    }

    /// A sturdy enemy standing at position, so that a push shows as a plain loss of hit points.
    Enemy* SturdyEnemyAt(Vector3 position) {
        if (!_floorBuilt) BuildFloor();
        _floorBuilt = true;
        // This is the level's own enemy moved here, not a new one, so a loop that calls the helper
        // again gets the same enemy refilled. Pointers from earlier calls then refer to it too.
        Enemy* enemy = AnyEnemy();
        enemy->transform->SetPosition(position);
        enemy->hitPoints = FULL;
        enemy->defenseLevel = 1;
        // Lets the physics take in the new position before something is fired at it.
        Frames(1);
        return enemy;
    }

    // Far more than a test here takes away, the largest loss checked being 1, so that the enemy
    // survives and the loss can be read off.
    static constexpr float FULL = 10.0f;

    content::GameScene scene;
    GameManager* game = nullptr;
    Player* player = nullptr;
    ProjectileManager* projectiles = nullptr;
    std::unique_ptr<Velto::Pooling::AutoPooler> heroShots;

private:
    Projectile* LastEnemyShot(Vector3 position) const {
        Projectile* found = nullptr;
        for (GameObject* root : engine::Scene::Active()->Roots()) {
            auto* shot = root->GetComponent<Projectile>();
            // A reflected shot changes its layer and a finished one stops flying, so neither can
            // be mistaken for the new one, even at the same spot.
            if (shot && root->ActiveSelf() && shot->IsFlying() && root->Layer() == Layers::ENEMY_PROJECTILE &&
                (root->transform->Position() - position).Magnitude() < TOLERANCE)
                found = shot;
        }
        return found;
    }

    PlayerData _saved;
    bool _floorBuilt = false;
};

TEST_F(ProjectileTest, AShotFliesStraightWithoutGravityAndGoesBackToItsPoolAtTheEndOfItsLife) {
    const Vector3 start = FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f);
    Projectile* shot = EnemyShot(start, {1.0f, 0.0f, 0.0f}, 6.0f);
    shot->lifeTime = 1.0f;
    shot->Fire(); // the new lifetime takes effect at a fire
    // Firing the same shot a second time must not count it twice in the pool.
    EXPECT_EQ(projectiles->EnemyProjectilePool()->ActiveCount(), 1);
    Advance(0.5);
    const Vector3 at = shot->transform->Position();
    EXPECT_NEAR(at.y, start.y, TOLERANCE) << "no gravity";
    EXPECT_NEAR(at.z, start.z, TOLERANCE);
    // Half a second at 6 units per second is 3 units; the slack of 0.2 allows for about a
    // thirtieth of a second of flight.
    EXPECT_NEAR(at.x - start.x, 3.0f, 0.2f);
    // Brings the flight to 1.1 s, past the lifetime of 1 s.
    Advance(0.6);
    EXPECT_FALSE(shot->IsFlying());
    EXPECT_FALSE(shot->gameObject->ActiveSelf());
    EXPECT_EQ(projectiles->EnemyProjectilePool()->ActiveCount(), 0);
}

TEST_F(ProjectileTest, AShotThatMayStayAliveEndsOnTheGroundOnlyWhenTheContactLeavesItSlow) {
    BuildFloor();
    struct Case {
        bool finishOnCollision;
        float speed;
        bool flying;
    };
    // The limit lies between the two speeds: at 5 the shot flies on and at 3 it ends. With
    // shouldFinishOnCollision set, it ends even at 5.
    const Case cases[] = {{false, 5.0f, true}, {false, 3.0f, false}, {true, 5.0f, false}};
    float z = 0.0f;
    for (const Case& c : cases) {
        // Skimming the floor: the contact keeps the shot's speed.
        const Vector3 start = FAR_AWAY + Vector3(-10.0f, content::PROJECTILE_COLLIDER_RADIUS - 0.02f, z -= 4.0f);
        // The start height is 0.02 less than the collider radius, so the shot touches the floor
        // from the outset. Lowering z by 4 per case gives each shot a lane of its own.
        Projectile* shot = HeroShot(start, {1.0f, 0.0f, 0.0f}, c.speed);
        shot->shouldFinishOnCollision = c.finishOnCollision;
        Advance(0.3);
        EXPECT_EQ(shot->IsFlying(), c.flying) << "speed " << c.speed << " finish " << c.finishOnCollision;
    }
}

TEST_F(ProjectileTest, APiercingShotHitsAnEnemyAndFliesOnWithItsDirectionAndSpeed) {
    for (bool pierces : {true, false}) {
        Enemy* enemy = SturdyEnemyAt(FAR_AWAY);
        const Vector3 direction{0.0f, 0.0f, 1.0f};
        // Starts 3 units short of the enemy, and 0.35 s at speed 10 covers 3.5, so there is time
        // for the hit and a little flight beyond it.
        Projectile* shot = HeroShot(FAR_AWAY + Vector3(0.0f, 0.75f, -3.0f), direction, 10.0f);
        shot->piercesEnemies = pierces;
        Advance(0.35);
        EXPECT_LT(enemy->hitPoints, FULL) << "pierces " << pierces;
        EXPECT_EQ(shot->IsFlying(), pierces);
        if (pierces) {
            const Vector3 velocity = shot->gameObject->GetComponent<engine::Rigidbody>()->Velocity();
            EXPECT_NEAR(velocity.x, 0.0f, TOLERANCE);
            EXPECT_NEAR(velocity.z, 10.0f, TOLERANCE);
            // The ordinary shot has ended on the enemy, but the piercing one is still flying and
            // has to be ended by hand before the next pass.
            shot->FinishLife();
        }
        Advance(1.0);
    }
}

TEST_F(ProjectileTest, TheAttackingHeroReflectsAShotBoostedFromDamageOneAndOtherwiseHitsTheHero) {
    struct Case {
        float damage;
        float speed, reflectedDamage;
    };
    // The boost starts at exactly 1: damage 1 leaves with twice the damage at speed 60, while 0.99
    // keeps its damage and leaves at 30.
    const Case cases[] = {{1.0f, 60.0f, 2.0f}, {1.5f, 60.0f, 3.0f}, {0.99f, 30.0f, 0.99f}};
    for (const Case& c : cases) {
        // What happens to the shot depends on the hero being in the middle of an attack, so a new
        // one is started for each case.
        player->Attack(player->transform->Forward(), 0.5f, false);
        Projectile* shot = EnemyShot(FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 12.0f);
        shot->damage = c.damage;
        // The hit is reported directly while the shot itself is far away, so neither aim nor
        // flight time plays a part.
        game->EnemyProjectileHitsPlayer(shot);
        EXPECT_TRUE(shot->reflected);
        EXPECT_FLOAT_EQ(shot->speed, c.speed) << "damage " << c.damage;
        EXPECT_FLOAT_EQ(shot->damage, c.reflectedDamage) << "damage " << c.damage;
        // The shot takes over the id of the attack that sent it back.
        EXPECT_EQ(shot->hitID, player->currentAttack->hitID);
        EXPECT_EQ(shot->gameObject->Layer(), Layers::PLAYER_PROJECTILE);
        const Vector3 forward = player->transform->Forward();
        EXPECT_NEAR((shot->direction - forward).Magnitude(), 0.0f, TOLERANCE);
        // The fields change at once, but the body's velocity is read after a frame has passed.
        Frames(1);
        const Vector3 velocity = shot->gameObject->GetComponent<engine::Rigidbody>()->Velocity();
        EXPECT_NEAR((velocity - forward * c.speed).Magnitude(), 0.0f, 0.01f);
        shot->FinishLife();
        Advance(1.0); // the attack ends
    }

    // From here on the hero must be idle, or this shot would be reflected like the others.
    ASSERT_FALSE(player->IsAttacking());
    Projectile* shot = EnemyShot(FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 12.0f);
    shot->damage = 0.25f;
    game->EnemyProjectileHitsPlayer(shot);
    EXPECT_FALSE(shot->IsFlying());
    EXPECT_EQ(projectiles->EnemyProjectilePool()->ActiveCount(), 0);
    // One hit point less 0.25. It also shows that the three reflected shots cost the hero nothing.
    EXPECT_FLOAT_EQ(player->hitPoints, 0.75f);
}

TEST_F(ProjectileTest, AnEnemyShotFlyingIntoTheHeroHitsIt) {
    const Vector3 hero = player->transform->Position();
    Projectile* shot = EnemyShot(hero + Vector3(4.0f, 0.75f, 0.0f), {-1.0f, 0.0f, 0.0f}, 12.0f);
    shot->damage = 0.25f;
    // The 4 units take a third of a second at speed 12, so the contact falls well within this
    // time.
    Advance(0.6);
    EXPECT_FALSE(shot->IsFlying());
    EXPECT_FLOAT_EQ(player->hitPoints, 0.75f);
}

TEST_F(ProjectileTest, AReflectedShotDealsFourTimesItsDamageAndAtLeastHalfAHitPoint) {
    struct Case {
        bool reflected;
        float damage, loss;
    };
    // Four times 0.1 is 0.4, which is raised to the minimum of 0.5; four times 0.2 is 0.8 and
    // stands. A shot that was not reflected gets neither the factor nor the minimum.
    const Case cases[] = {{true, 0.1f, 0.5f}, {true, 0.2f, 0.8f}, {false, 0.1f, 0.1f}};
    // Each case counts up to an id of its own, since the same enemy is struck every time and
    // remembers the last one.
    int hitID = 9000;
    for (const Case& c : cases) {
        Enemy* enemy = SturdyEnemyAt(FAR_AWAY);
        // Flies 20 units above the enemy, so that the only hit is the one reported below.
        Projectile* shot = HeroShot(FAR_AWAY + Vector3(0.0f, 20.0f, 0.0f), {0.0f, 0.0f, 1.0f}, 1.0f, c.damage);
        shot->reflected = c.reflected;
        shot->hitID = ++hitID;
        game->ProjectileHitsEnemy(shot, enemy);
        EXPECT_NEAR(FULL - enemy->hitPoints, c.loss, TOLERANCE) << "damage " << c.damage << " reflected " << c.reflected;
        EXPECT_EQ(enemy->lastHitID, hitID);
        shot->FinishLife();
        Advance(1.0);
    }
}

TEST_F(ProjectileTest, AHeroShotSendsAnEnemyShotBackButTwoEnemyShotsPassEachOtherBy) {
    const Vector3 centre = FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f);
    // The two start 4 units apart and close in at 20 units per second, so they meet after 0.2 s.
    // By 0.4 s each should be where the other began.
    Projectile* left = EnemyShot(centre - Vector3(2.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 10.0f);
    Projectile* right = EnemyShot(centre + Vector3(2.0f, 0.0f, 0.0f), {-1.0f, 0.0f, 0.0f}, 10.0f);
    Advance(0.4);
    for (Projectile* shot : {left, right}) {
        EXPECT_TRUE(shot->IsFlying());
        EXPECT_FALSE(shot->reflected);
        EXPECT_EQ(shot->gameObject->Layer(), Layers::ENEMY_PROJECTILE);
    }
    EXPECT_GT(left->transform->Position().x, centre.x) << "they crossed";

    // Ten units to the side, clear of the first pair, which is still flying.
    const Vector3 lane = centre + Vector3(0.0f, 0.0f, 10.0f);
    Projectile* enemyShot = EnemyShot(lane + Vector3(2.0f, 0.0f, 0.0f), {-1.0f, 0.0f, 0.0f}, 10.0f);
    Projectile* heroShot = HeroShot(lane - Vector3(2.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 10.0f);
    // These two also meet after 0.2 s, which leaves 0.1 s to see the outcome.
    Advance(0.3);
    EXPECT_FALSE(heroShot->IsFlying()) << "a hero shot ends on the shot it sends back";
    EXPECT_TRUE(enemyShot->reflected);
    EXPECT_EQ(enemyShot->gameObject->Layer(), Layers::PLAYER_PROJECTILE);
    EXPECT_FLOAT_EQ(enemyShot->speed, GameOptions::REFLECT_SPEED);
    EXPECT_NEAR(enemyShot->direction.x, 1.0f, TOLERANCE) << "along the hero shot's flight";
}

TEST_F(ProjectileTest, AShotReusedFromItsPoolStartsPlainAfterItWasReflected) {
    Projectile* shot = EnemyShot(FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f), {1.0f, 0.0f, 0.0f}, 12.0f);
    // Changes direction, layer and the reflected flag, which are the things a reused shot must not
    // bring along.
    shot->Reflect(1, {-1.0f, 0.0f, 0.0f}, scene.fxManager, true);
    shot->FinishLife();
    Advance(0.1);
    // Firing as many shots as the pool holds makes sure that the reflected one comes round again,
    // in whatever order the pool hands them out. They are set 2 units apart so that the lookup by
    // position finds the right one.
    for (int i = 0; i < ProjectileManager::ENEMY_PROJECTILE_POOL_SIZE; ++i) {
        Projectile* next = EnemyShot(FAR_AWAY + Vector3(0.0f, 5.0f, 2.0f * static_cast<float>(i)), {1.0f, 0.0f, 0.0f},
                                     12.0f);
        EXPECT_FALSE(next->reflected);
        EXPECT_EQ(next->gameObject->Layer(), Layers::ENEMY_PROJECTILE);
    }
}

TEST_F(ProjectileTest, ALevelRestartTakesBackEveryEnemyShotButLeavesHeroShotsFlying) {
    for (int i = 0; i < 10; ++i)
        EnemyShot(FAR_AWAY + Vector3(0.0f, 5.0f, 2.0f * static_cast<float>(i)), {1.0f, 0.0f, 0.0f}, 1.0f);
    Projectile* heroShot = HeroShot(FAR_AWAY + Vector3(0.0f, 5.0f, -5.0f), {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(projectiles->EnemyProjectilePool()->ActiveCount(), 10);
    // No frame runs between the restart and the checks, so the shots have to be taken back within
    // the call.
    game->RestartLevel(1);
    EXPECT_EQ(projectiles->EnemyProjectilePool()->ActiveCount(), 0);
    EXPECT_TRUE(heroShot->IsFlying());
}

TEST_F(ProjectileTest, ABlastPushesAndReflectsWhatIsInItsSphereOnlyWhileItIsLive) {
    Enemy* enemy = SturdyEnemyAt(FAR_AWAY + Vector3(1.0f, 0.0f, 0.0f));
    // Slow enough to be still inside the sphere when the blast reaches it.
    Projectile* shot = EnemyShot(FAR_AWAY + Vector3(-1.0f, 0.75f, 0.0f), {0.0f, 0.0f, 1.0f}, 0.5f);
    scene.fxManager->PlayExplosionFX(ExplosionFX::SmallFireball, FAR_AWAY + Vector3(0.0f, 0.75f, 0.0f), 0.8f, 3.0f);
    const std::vector<Explosion*> blasts = ShownBlasts();
    // The checks below index the first blast, so the test stops here unless there is exactly one.
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(blasts[0]->IsLive());
    EXPECT_FLOAT_EQ(blasts[0]->Radius(), 3.0f);
    Frames(3);
    // An explosion's push is LerpUnclamped(0, 1, 1.25) x strength.
    EXPECT_NEAR(FULL - enemy->hitPoints, 1.25f * 0.8f, TOLERANCE);
    EXPECT_TRUE(shot->reflected);
    EXPECT_NEAR(shot->direction.x, -1.0f, TOLERANCE) << "away from the centre";
    EXPECT_EQ(shot->gameObject->Layer(), Layers::PLAYER_PROJECTILE);

    Advance(0.2); // the window is over
    // The same enemy again, refilled and placed one unit from the centre, where a live blast would
    // reach it.
    Enemy* late = SturdyEnemyAt(FAR_AWAY + Vector3(0.0f, 0.0f, 1.0f));
    Frames(3);
    EXPECT_FLOAT_EQ(late->hitPoints, FULL);
    // The object can still be asked, because an ended blast goes back to its pool.
    EXPECT_FALSE(blasts[0]->IsLive());
}

TEST_F(ProjectileTest, ABlastThatSetsOffABarrelGrowsStrongerAndWiderUpToTwoAndAQuarter) {
    struct Case {
        float strength, boosted;
    };
    // The strength grows by a quarter but stops at 2.25: 1 becomes 1.25 and 1.5 becomes 1.875,
    // while 2 would reach 2.5 and is held back.
    const Case cases[] = {{2.0f, 2.25f}, {1.0f, 1.25f}, {1.5f, 1.875f}};
    float z = 0.0f;
    for (const Case& c : cases) {
        const Vector3 at = FAR_AWAY + Vector3(0.0f, 0.0f, z += 10.0f);
        Explosive* barrel = Barrel(at, 1.0f, 2.0f);
        Frames(2); // the barrel settles without going off
        ASSERT_TRUE(barrel->gameObject->ActiveSelf());
        scene.fxManager->PlayExplosionFX(ExplosionFX::BigFireball, at + Vector3(-1.5f, 0.5f, 0.0f), c.strength, 3.0f);
        // Picked before a frame runs, since the barrel's own blast will join the list once it goes
        // off.
        Explosion* blast = ShownBlasts().back();
        Frames(2);
        EXPECT_FALSE(barrel->gameObject->ActiveSelf()) << "strength " << c.strength;
        EXPECT_FLOAT_EQ(blast->strength, c.boosted) << "strength " << c.strength;
        EXPECT_FLOAT_EQ(blast->Radius(), c.boosted) << "strength " << c.strength;
        Advance(1.5); // the blasts end and go back to their pools
    }
}

TEST_F(ProjectileTest, BarrelsSetEachOtherOffInAChainAndTheLastOneThrowsACrate) {
    const Vector3 start = FAR_AWAY + Vector3(-10.0f, 0.0f, 0.0f);
    // Neighbours stand 2.5 units apart and the blasts have size 3, so each can reach the next
    // barrel but not the one after it. The first barrel therefore cannot clear the row by itself.
    Explosive* barrels[] = {Barrel(start, 1.0f, 3.0f), Barrel(start + Vector3(2.5f, 0.0f, 0.0f), 1.0f, 3.0f),
                            Barrel(start + Vector3(5.0f, 0.0f, 0.0f), 1.0f, 3.0f)};
    GameObject* crate = GameObject::Create("Crate");
    // Two units beyond the last barrel and 4.5 from the middle one, so it is the last blast that
    // throws it.
    crate->transform->SetPosition(start + Vector3(7.0f, 0.0f, 0.0f));
    crate->AddComponent<engine::BoxCollider>(Vector3(0.8f, 0.8f, 0.8f), Vector3(0.0f, 0.4f, 0.0f));
    auto* crateBody = crate->AddComponent<engine::Rigidbody>();
    crate->SetLayer(Layers::MOVABLE_PROP);
    Frames(2);
    for (Explosive* barrel : barrels) ASSERT_TRUE(barrel->gameObject->ActiveSelf()) << "resting barrels stay";

    barrels[0]->Explode(0.0f);
    // The chain needs several frames, as a barrel goes off only when the blast before it has
    // reached it.
    Frames(10);
    for (Explosive* barrel : barrels) EXPECT_FALSE(barrel->gameObject->ActiveSelf());
    EXPECT_GT(crateBody->Velocity().x, 1.0f) << "thrown away from the last blast";
}

TEST_F(ProjectileTest, TheRangedSkinsFireAFanOfShotsAndABombThatLeavesItsBlast) {
    const std::vector<SkinData>& skins = scene.skinManager->skins;
    const auto heavyShots = [&](int skinId) {
        // Skin ids count from 1 and the list from 0. An id outside the list makes at() throw
        // instead of reading past the end.
        player->UpdateSkin(skins.at(static_cast<std::size_t>(skinId - 1)));
        Frames(1);
        player->Attack(player->transform->Forward(), 1.0f, true);
    };

    heavyShots(5); // the fan: five yaw angles per pulse
    Advance(0.1);
    int flying = 0;
    for (GameObject* root : engine::Scene::Active()->Roots())
        if (auto* shot = root->GetComponent<Projectile>(); shot && shot->IsFlying() &&
                                                            root->Layer() == Layers::PLAYER_PROJECTILE &&
                                                            root->GetComponent<engine::Rigidbody>()->Velocity().Magnitude() > 1.0f)
            ++flying;
    // A lower bound, because a further pulse may already have added its own five.
    EXPECT_GE(flying, 5);
    Advance(2.0);

    heavyShots(6); // the bomb
    bool blasted = false;
    // The frame in which the bomb ends is not fixed, so the shows are polled frame by frame, for
    // at most 120 frames and no longer than needed.
    for (int frame = 0; frame < 120 && !blasted; ++frame) {
        Frames(1);
        for (const FXManager::FxShow* show : scene.fxManager->ActiveShows())
            blasted = blasted || show->kind == FXManager::FxKind::Explosion;
    }
    EXPECT_TRUE(blasted) << "the bomb ends within its life and leaves a blast";
}

TEST_F(ProjectileTest, AHeroShotReachingTheRewardBallClosesTheLevelDownToItsLastCell) {
    RegionManager* regions = scene.regionManager;
    regions->CreateRewardTargets(1);
    regions->CreateRewardBallStand();
    Advance(GameOptions::REWARD_BALL_DOWN_DURATION + 0.3); // the ball is down and can be struck
    RewardBall* ball = nullptr;
    // A stand that is being destroyed can still be among the roots, and its ball must not be
    // picked.
    for (GameObject* root : engine::Scene::Active()->Roots())
        if (auto* stand = root->GetComponent<RewardBallStand>(); stand && !root->IsDestroying()) ball = stand->rewardBall;
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->IsActive());
    const Vector3 at = ball->transform->Position();
    // Starts 2 units from the ball and needs 0.2 s to reach it.
    HeroShot(at - Vector3(0.0f, 0.0f, 2.0f), {0.0f, 0.0f, 1.0f}, 10.0f);
    Advance(0.3);
    // Cells are expected to be active exactly when they are the last one, so a last cell that
    // closed would fail as well.
    const GroundCell* last = regions->Cells().back();
    for (const GroundCell* cell : regions->Cells())
        EXPECT_EQ(cell->gameObject->ActiveSelf(), cell == last) << "cell " << cell->cellIndex;
}

TEST_F(ProjectileTest, OnlyTheBlastOfAPropSlowsTime) {
    struct Case {
        ExplosionFX kind;
        bool slowMotion;
    };
    const Case cases[] = {{ExplosionFX::Barrel, true}, {ExplosionFX::SmallFireball, false}, {ExplosionFX::Thunder, false}};
    for (const Case& c : cases) {
        Advance(2.0); // any earlier slow motion is over
        // Slow motion left over from the case before would make the next check pass or fail for
        // the wrong reason.
        ASSERT_FALSE(scene.timeScaleManager->IsRunning());
        scene.fxManager->PlayExplosionFX(c.kind, FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f), 1.0f, 1.0f);
        // Read straight after the call: slow motion, where there is any, starts with the blast
        // itself.
        EXPECT_EQ(scene.timeScaleManager->IsRunning(), c.slowMotion) << "kind " << static_cast<int>(c.kind);
    }
}

TEST_F(ProjectileTest, AShotWithoutAPoolIsDestroyedWhenItEnds) {
    GameObject* object = Spawn(content::HeroProjectileTemplate(engine::Color(1.0f, 1.0f, 1.0f), false),
                               FAR_AWAY + Vector3(0.0f, 5.0f, 0.0f));
    // Spawned from the template and never given a pool, unlike the shots from HeroShot.
    auto* shot = object->GetComponent<Projectile>();
    shot->direction = {1.0f, 0.0f, 0.0f};
    shot->speed = 1.0f;
    shot->Fire();
    // Turns false once the object is gone, which a plain pointer could not tell. It has to be made
    // while the object still exists.
    const engine::Ref<GameObject> alive(object);
    shot->FinishLife();
    // Destruction is checked after a frame, not straight after the call.
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(ProjectileTest, ARangedEnemyWithATripleShotFiresStraightThenTenDegreesEitherSide) {
    engine::ScopedLogCapture log; // the level's melee model has no shoot point; the enemy fires from its feet
    Enemy* enemy = AnyEnemy();
    enemy->rangedEnemy = true;
    enemy->tripleShot = true;
    GameObject* target = GameObject::Create("Target");
    // Straight ahead along z, so the middle shot has no x part and the outer two differ only in
    // its sign.
    target->transform->SetPosition(enemy->transform->Position() + Vector3(0.0f, 0.0f, 8.0f));
    enemy->TriggerAttack(target->transform);
    std::vector<Vector3> directions;
    // Takes in every flying shot in the scene, so the count below also fails if something else has
    // fired.
    for (GameObject* root : engine::Scene::Active()->Roots())
        if (auto* shot = root->GetComponent<Projectile>(); shot && shot->IsFlying()) directions.push_back(shot->direction);
    ASSERT_EQ(directions.size(), 3u);
    // About 0.174, the x part of a unit direction turned ten degrees away from z.
    const float sin10 = std::sin(10.0f * 3.14159265f / 180.0f);
    // The order of the roots says nothing about which shot went where; sorting by x puts them from
    // left to right.
    std::sort(directions.begin(), directions.end(), [](Vector3 a, Vector3 b) { return a.x < b.x; });
    EXPECT_NEAR(directions[0].x, -sin10, TOLERANCE);
    EXPECT_NEAR(directions[1].x, 0.0f, TOLERANCE);
    EXPECT_NEAR(directions[2].x, sin10, TOLERANCE);
    EXPECT_EQ(projectiles->EnemyProjectilePool()->ActiveCount(), 3);
}

} // namespace
