/*
 * Checks the skin table first as data and then in play: a skin is put on the scene's hero with
 * UpdateSkin, and the tests read back the models, hit volumes and attack settings that result. A
 * frame is run after the change where a test goes on to inspect the new models or strike a blow.
 * The attack tests pick skins by id, so reordering the table breaks them even when every skin is
 * still valid.
 */
#include "content/SkinCatalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "actors/Attack.h"
#include "actors/GyroRotating.h"
#include "actors/Projectile.h"
#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Layers.h"
#include "tests/actors/HeroScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class SkinCatalogueTest : public HeroScene {
protected:
    // Ids start at one and the table at zero, so id 5 reads index 4. An id of 0 becomes a huge
    // index, which at() rejects with an exception.
    const SkinData& Skin(int id) const { return skins.at(static_cast<std::size_t>(id - 1)); }

    int FiredShots() {
        std::vector<Projectile*> projectiles;
        for (GameObject* root : runtime.GetScene().Roots()) root->GetComponentsInChildren(projectiles, true);
        int fired = 0;
        for (Projectile* projectile : projectiles) fired += projectile->FiredCount();
        return fired;
    }
};

TEST_F(SkinCatalogueTest, SkinsAreNumberedFromOneAndUnlockAtRisingLevelsWithinTheFirstSixty) {
    // Ends the test on a short table, since front() on an empty one is undefined.
    ASSERT_GE(skins.size(), 8u);
    EXPECT_EQ(skins.front().unlockType, SkinUnlockType::UnlockByDefault);
    int previousTarget = 0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const SkinData& skin = skins[i];
        SCOPED_TRACE(skin.skinId);
        EXPECT_EQ(skin.skinId, static_cast<int>(i) + 1);
        EXPECT_TRUE(names.insert(skin.skinName).second) << "names differ";
        if (i == 0) continue;
        EXPECT_EQ(skin.unlockType, SkinUnlockType::UnlockByLevelComplete);
        // Strictly greater, so no two skins may share a level; starting from 0 makes the second
        // skin's target at least 1.
        EXPECT_GT(skin.targetUnlockLevel, previousTarget);
        EXPECT_LE(skin.targetUnlockLevel, 60);
        previousTarget = skin.targetUnlockLevel;
    }
}

TEST_F(SkinCatalogueTest, EverySkinDressesTheHeroWithItsOwnModelsAndAttacks) {
    std::set<const engine::Mesh*> topMeshes;
    for (const SkinData& skin : skins) {
        SCOPED_TRACE(skin.skinId);
        player->UpdateSkin(skin);
        Frames(1);
        EXPECT_EQ(player->skinId, skin.skinId);
        EXPECT_EQ(player->gyroRotating->transform->ChildCount(), 1) << "the old top is gone";

        auto* topBody = player->GyroModel()->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(topBody, nullptr);
        // The set holds mesh addresses, so two skins sharing one mesh leave a single entry and the
        // size check after the loop fails.
        topMeshes.insert(topBody->mesh);
        ASSERT_NE(player->CharacterAnimator(), nullptr);
        EXPECT_EQ(player->CharacterModel()->transform->LocalPosition(), skin.heroOffset);

        for (Attack* attack : {player->LightAttack(), player->HeavyAttack()}) {
            ASSERT_NE(attack, nullptr);
            EXPECT_EQ(attack->gameObject->Layer(), Layers::PLAYER_ATTACK);
            ASSERT_NE(attack->HitVolume(), nullptr);
            EXPECT_TRUE(attack->HitVolume()->isTrigger);
            // No blow has been struck yet, so the volume must still be off.
            EXPECT_FALSE(attack->IsHitCollisionEnabled());
            if (attack->hasRangedAttack) {
                EXPECT_NE(player->ShootPoint(), nullptr) << "a shooting skin needs a shoot point";
                EXPECT_EQ(attack->shootPoint, player->ShootPoint());
            }
        }
        EXPECT_EQ(player->CharacterAnimator()->GetFloat("LightSpeed"), player->LightAttack()->animationSpeed);
        EXPECT_EQ(player->CharacterAnimator()->GetFloat("HeavySpeed"), player->HeavyAttack()->animationSpeed);
    }
    EXPECT_EQ(topMeshes.size(), skins.size()) << "every top has its own shape";
}

TEST_F(SkinCatalogueTest, HeavyAttacksPlayDifferently) {
    // The spin pulses five times: five hit ids per blow.
    player->UpdateSkin(Skin(2));
    EXPECT_EQ(player->HeavyAttack()->TotalHitCount(), 5);
    EXPECT_EQ(player->LightAttack()->TotalHitCount(), 1);

    // The rush dashes far and can be stopped.
    player->UpdateSkin(Skin(3));
    EXPECT_GE(player->HeavyAttack()->maxMoveDistance, 10.0f);
    EXPECT_TRUE(player->HeavyAttack()->canBeStoppedByEnemies);

    // The blast grows its volume to the ring's full size.
    player->UpdateSkin(Skin(4));
    Frames(1);
    // The cast gives null for a volume of any other shape, and the assertion then stops the test
    // before Radius() is read.
    auto* ring = dynamic_cast<engine::SphereCollider*>(player->HeavyAttack()->HitVolume());
    ASSERT_NE(ring, nullptr);
    player->Attack(Vector3::Forward(), 1.25f, true);
    Advance(0.2);
    EXPECT_FLOAT_EQ(ring->Radius(), 1.0f);
    Advance(0.4);
    EXPECT_FLOAT_EQ(ring->Radius(), 5.5f);
    // Brings the time since the blow to 0.2 + 0.4 + 1.0 = 1.6 before the next one; the same
    // collider is read again, so its radius must drop from 5.5 back to 1.
    Advance(1.0);
    player->Attack(Vector3::Forward(), 1.25f, true);
    Frames(1);
    EXPECT_FLOAT_EQ(ring->Radius(), 1.0f) << "every blow grows it afresh";

    // The fan fires three pulses of five shots.
    player->UpdateSkin(Skin(5));
    Frames(1);
    player->Attack(Vector3::Forward(), 1.25f, true);
    Advance(0.6);
    // The count covers the whole scene, so a projectile left there by the blows of skin 4 would
    // add to the 15.
    EXPECT_EQ(FiredShots(), 15);

    // The bomber fires one exploding shot.
    player->UpdateSkin(Skin(6));
    EXPECT_TRUE(player->HeavyAttack()->projectileHasExplosion);
    EXPECT_TRUE(player->HeavyAttack()->projectileSpreadAngles.empty());
}

} // namespace
