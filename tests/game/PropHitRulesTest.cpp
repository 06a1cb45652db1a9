// The hit rules of movable props: a blow throws a prop by its weight class (a heavy one stops
// the dash and takes the blow twice as hard), and a prop flying into an enemy hurts it only with
// enough momentum. The scene is the game's own, with level 1 started through the controller.
#include <gtest/gtest.h>

#include "actors/Attack.h"
#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "game/UpgradeManager.h"
#include "storage/PlayerData.h"
#include "tests/support/HitRulesScene.h"

namespace {

using engine::Vector3;

class PropHitRulesTest : public HitRulesScene {
protected:
    /// A free-floating box far from the level, in the physics world.
    engine::Rigidbody* Prop(float mass, Vector3 at) {
        engine::GameObject* prop = engine::GameObject::Create("Prop");
        prop->transform->SetPosition(at);
        prop->SetLayer(Layers::MOVABLE_PROP);
        prop->AddComponent<engine::BoxCollider>();
        auto* body = prop->AddComponent<engine::Rigidbody>();
        body->mass = mass;
        body->SetUseGravity(false);
        Frames(1);
        return body;
    }

};

TEST_F(PropHitRulesTest, APropHeavierThanThreeStopsTheDashAndTakesTheBlowTwiceAsHard) {
    struct Case {
        float mass;
        bool heavy;
    };
    const Case cases[] = {{3.0f, false}, {3.01f, true}};
    float x = 300.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("mass " + std::to_string(c.mass));
        engine::Rigidbody* body = Prop(c.mass, {x += 10.0f, 2.0f, 300.0f});
        const int combo = scene.comboManager->comboCount;
        // Stands for the attack's dash: a tween on the hero's transform.
        engine::Tween::Move(player->transform, player->transform->Position() + Vector3(0.0f, 0.0f, 5.0f), 5.0f);
        const Vector3 start = body->Position();
        game->PlayerAttackHitsMovableProp(attack, body);
        Frames(1);
        EXPECT_EQ(engine::Tween::IsTweening(player->transform), !c.heavy);
        EXPECT_EQ(scene.comboManager->comboCount, combo) << "a prop keeps the combo without counting";
        // The factor grows from 1 by a 40th per attack level (doubled when heavy), times power 0.5
        // and the prop force scale.
        const float level = static_cast<float>(scene.upgradeManager->AttackLevel());
        const float factor = (1.0f + level / GameOptions::PROP_ATTACK_LERP_LEVEL) * (c.heavy ? 2.0f : 1.0f);
        EXPECT_NEAR(body->Velocity().Magnitude(), factor * 0.5f * GameOptions::PROP_FORCE_SCALE / c.mass, 1e-2f);
        // Power above 0.4 also moves the prop a unit along the blow at once.
        const Vector3 along = attack->transform->Forward();
        EXPECT_GT(Vector3::Dot(body->Position() - start, along), 1.0f);
        engine::Tween::KillTarget(player->transform);
    }
}

TEST_F(PropHitRulesTest, AFlyingPropPushesAnEnemyOnlyWithMomentumOfFiveOrMore) {
    struct Case {
        float speed, mass;
        bool pushes;
    };
    const Case cases[] = {{4.9f, 1.0f, false}, {2.5f, 2.0f, true}, {6.0f, 1.0f, true}};
    Enemy* enemy = scene.enemyManager->CurrentEnemies().front();
    float x = 300.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " mass " + std::to_string(c.mass));
        enemy->hitPoints = 10.0f;
        engine::Rigidbody* body = Prop(c.mass, {x += 10.0f, 2.0f, 300.0f});
        body->SetVelocity({c.speed, 0.0f, 0.0f});
        Frames(1);
        const int combo = scene.comboManager->comboCount;
        game->MovablePropHitsEnemy(body, enemy);
        EXPECT_EQ(scene.comboManager->comboCount, combo + (c.pushes ? 1 : 0));
        if (c.pushes)
            EXPECT_FLOAT_EQ(enemy->hitPoints, 10.0f - GameOptions::PROP_HIT_ENEMY_DAMAGE * 0.25f *
                                                          scene.upgradeManager->PlayerDamageScale(enemy))
                << "damage scale 0..1 at power 0.25, times the upgrade scale";
        else
            EXPECT_FLOAT_EQ(enemy->hitPoints, 10.0f);
        Frames(1);
    }
}

} // namespace
