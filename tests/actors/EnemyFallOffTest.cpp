// Enemies that leave the path are defeated as a fall, whatever they were doing: a level whose last
// enemies went over an edge alive must still be counted and completed. The scene is the game's
// own, with level 1 started through the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "storage/PlayerData.h"
#include "tests/support/HitRulesScene.h"
#include "ui/UIManager.h"

using engine::Vector3;

namespace {

class EnemyFallOffTest : public HitRulesScene {
protected:
    /// A point one unit past the nearest edge of the ground beside the enemy, at its height.
    Vector3 PastTheEdge(const Enemy* enemy) const {
        const Vector3 start = enemy->transform->Position();
        const Vector3 directions[] = {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
        for (float distance = 1.0f; distance < 40.0f; distance += 0.5f)
            for (const Vector3& direction : directions)
                if (const Vector3 point = start + direction * distance; scene.enemyManager->IsPointOutOfGround(point))
                    return point + direction;
        ADD_FAILURE() << "no edge near " << enemy->gameObject->Name();
        return start;
    }

    /// Living enemies that are not of the boss group, farthest from the hero first, so that none
    /// of them wakes to the hero while the test runs.
    std::vector<Enemy*> OrdinaryEnemies() const {
        std::vector<Enemy*> out;
        for (Enemy* enemy : scene.enemyManager->CurrentEnemies())
            if (!enemy->isBoss) out.push_back(enemy);
        const Vector3 hero = player->transform->Position();
        std::sort(out.begin(), out.end(), [&](const Enemy* a, const Enemy* b) {
            return (a->transform->Position() - hero).SqrMagnitude() > (b->transform->Position() - hero).SqrMagnitude();
        });
        return out;
    }
};

TEST_F(EnemyFallOffTest, AnEnemyOverTheEdgeIsDefeatedOnceAsAFallWhateverItWasDoing) {
    enum class State { Standing, Thinking, Stunned, Unstable, KnockedOutInTheAir };
    struct Case {
        const char* name;
        State state;
    };
    const Case cases[] = {{"Standing", State::Standing},
                          {"Thinking", State::Thinking},
                          {"Stunned", State::Stunned},
                          {"UnstableAfterALanding", State::Unstable},
                          {"KnockedOutInTheAir", State::KnockedOutInTheAir}};
    EnemyManager* enemies = scene.enemyManager;
    std::vector<Enemy*> picked = OrdinaryEnemies();
    ASSERT_GE(picked.size(), std::size(cases));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Enemy* enemy = picked[i];
        engine::Ref<Enemy> ref(enemy);
        const int defeatedBefore = enemies->defeatedEnemyCount;
        const int livingBefore = enemies->CurrentEnemyCount();
        const int coinsBefore = PlayerData::Instance().coins;
        const int coins = enemy->CoinDropCount();
        const Vector3 edge = PastTheEdge(enemy);

        switch (c.state) {
        case State::Standing: enemy->transform->SetPosition(edge); break;
        case State::Thinking:
            enemy->BecomeAwareOfPlayer();
            enemy->transform->SetPosition(edge);
            break;
        case State::Stunned:
            enemy->BecomeStunned((edge - enemy->transform->Position()).Normalized(), true, false);
            Advance(0.35); // the slide is over; the stun lasts on
            enemy->transform->SetPosition(edge);
            break;
        case State::Unstable:
            enemy->BecomePushed(Vector3(0.0f, 0.0f, 1.0f), 0.1f, 0.6f); // a short hop, landing on the cell
            Advance(1.0); // down and settled, wobbling for 1.5 s at least
            ASSERT_TRUE(enemy->IsBlownUp() && !enemy->IsDead()) << c.name;
            enemy->transform->SetPosition(edge);
            break;
        case State::KnockedOutInTheAir:
            // Dead as it takes off, so already counted: its landing past the edge is its own fall.
            enemy->BecomePushed((edge - enemy->transform->Position()).Normalized(), 2.0f, 1.0f);
            break;
        }
        Advance(1.5); // past the margin under the ground
        EXPECT_EQ(enemies->defeatedEnemyCount, defeatedBefore + 1) << c.name;
        EXPECT_EQ(enemies->CurrentEnemyCount(), livingBefore - 1) << c.name;
        if (c.state != State::KnockedOutInTheAir) {
            EXPECT_FALSE(ref) << c.name << ": gone once counted";
        }
        Advance(2.0); // the coins' flights, and the knocked-out one's fall to its end
        EXPECT_FALSE(ref) << c.name;
        EXPECT_EQ(enemies->defeatedEnemyCount, defeatedBefore + 1) << c.name << ": counted once";
        EXPECT_EQ(PlayerData::Instance().coins, coinsBefore + coins) << c.name << ": its coins, once";
    }
}

TEST_F(EnemyFallOffTest, TheLastEnemiesGoingOverTheEdgeAliveCompleteTheLevel) {
    EnemyManager* enemies = scene.enemyManager;
    const int total = enemies->TotalEnemyCount();
    for (Enemy* enemy : std::vector<Enemy*>(enemies->CurrentEnemies())) enemy->transform->SetPosition(PastTheEdge(enemy));
    Advance(3.0); // some catch on a corner of the slab before they drop
    EXPECT_EQ(enemies->CurrentEnemyCount(), 0);
    EXPECT_EQ(enemies->defeatedEnemyCount, total);
    EXPECT_TRUE(game->IsRewardGameStarted());
    EXPECT_FLOAT_EQ(scene.uiManager->LevelProgress(), 1.0f);
}

} // namespace
