// The enemy model gallery as --dev models opens it: every kind as boss and ordinary enemy in
// three rows of six facing the camera, standing on its cell; its keys, pressed through the
// engine's input in real frames, change the level's tier and step one enemy per kind through
// its damage stages.
#include <cmath>
#include <ostream>
#include <string>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "devtools/ModelDev.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "game/EnemyType.h"
#include "game/GameManager.h"
#include "tests/devtools/DevSceneFixture.h"

namespace {

using engine::KeyCode;

constexpr int KINDS = static_cast<int>(EnemyType::TotalCount);

class ModelDevTest : public DevSceneFixture {
protected:
    ModelDevTest() : gallery(content::BuildModelDev(scene)) {}

    const std::vector<Enemy*>& Models() const { return scene.enemyManager->CurrentEnemies(); }

    /// Each model wears the shared material of its damage stage.
    void ExpectTintOfItsStage() {
        for (Enemy* enemy : Models()) {
            ASSERT_FALSE(enemy->Renderers().empty());
            const int stage = scene.enemyManager->GetMaterialTierIndex(enemy);
            EXPECT_EQ(enemy->Renderers().front()->SharedMaterial(), scene.enemyManager->GetEnemyMaterial(enemy, stage))
                << ToString(enemy->enemyType);
        }
    }

    ModelDev* gallery;
};

TEST_F(ModelDevTest, EighteenModelsStandInThreeRowsOfSixFacingTheCamera) {
    Frames(1);
    ASSERT_EQ(static_cast<int>(Models().size()), 2 * KINDS);
    for (int k = 0; k < 2 * KINDS; ++k) {
        const Enemy* enemy = Models()[static_cast<std::size_t>(k)];
        EXPECT_EQ(static_cast<int>(enemy->enemyType), k / 2) << "model " << k;
        EXPECT_EQ(enemy->isBoss, k % 2 == 0) << "model " << k << ": the boss first, then the ordinary enemy";
        EXPECT_FALSE(enemy->isElite);
    }
    // They stand where they were put, on the ground, for as long as one looks.
    Advance(3.0);
    ASSERT_EQ(static_cast<int>(Models().size()), 2 * KINDS) << "no model fell off the gallery's cell";
    for (int a = 0; a < ModelDev::ROWS; ++a) {
        for (int i = 0; i < ModelDev::COLUMNS; ++i) {
            const Enemy* enemy = Models()[static_cast<std::size_t>(a * ModelDev::COLUMNS + i)];
            const engine::Vector3 at = enemy->transform->Position();
            EXPECT_NEAR(at.x, -7.5f + 3.0f * static_cast<float>(i), 0.05f) << "row " << a << ", column " << i;
            EXPECT_NEAR(at.z, 3.0f + 3.0f * static_cast<float>(a), 0.05f) << "row " << a << ", column " << i;
            EXPECT_NEAR(at.y, 0.0f, 0.2f) << "row " << a << ", column " << i;
            const engine::Vector3 forward = enemy->transform->Forward();
            EXPECT_NEAR(forward.z, -1.0f, 1e-3f) << "yaw 180: facing the camera, row " << a << ", column " << i;
        }
    }
    EXPECT_FALSE(Models().front()->activated) << "models stay dormant";
}

struct TierCase {
    const char* name;
    int startLevel;
    KeyCode key; ///< None: just the first frame
    int expectedLevel;
    int expectedTier;
};

void PrintTo(const TierCase& c, std::ostream* os) {
    *os << c.name << ": level " << c.startLevel << " -> " << c.expectedLevel << ", tier " << c.expectedTier;
}

class ModelDevTierTest : public ModelDevTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(ModelDevTierTest, TheLevelKeysLayTheModelsOutAgainInTheirTier) {
    const TierCase& c = GetParam();
    gallery->level = c.startLevel;
    Frames(1);
    if (c.key != KeyCode::None) PressKey(c.key);
    EXPECT_EQ(gallery->level, c.expectedLevel);
    EXPECT_EQ(scene.enemyManager->Level(), c.expectedLevel);
    EXPECT_EQ(scene.enemyManager->Tier(), c.expectedTier);
    EXPECT_EQ(static_cast<int>(Models().size()), 2 * KINDS) << "the old models were cleared, new ones made";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ModelDevTierTest,
    ::testing::Values(TierCase{"LevelOneIsTierZero", 1, KeyCode::None, 1, 0},
                      TierCase{"LevelTenIsTierOne", 10, KeyCode::None, 10, 1},
                      TierCase{"MinusStopsAtLevelOne", 1, KeyCode::Minus, 1, 0},
                      TierCase{"MinusFromSixIsTierZero", 6, KeyCode::Minus, 5, 0},
                      TierCase{"EqualsFromTenIsTierTwo", 10, KeyCode::Equals, 11, 2},
                      TierCase{"SpaceKeepsTheLevel", 10, KeyCode::Space, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelDevTest, HHitsOneEnemyOfEachKindAndAgainShowsTheNextStage) {
    Frames(1);
    ExpectTintOfItsStage();
    for (int press = 1; press <= 2; ++press) {
        PressKey(KeyCode::H);
        for (int k = 0; k < 2 * KINDS; ++k) {
            const Enemy* enemy = Models()[static_cast<std::size_t>(k)];
            // The walk goes from the last model: the ordinary enemy of each kind takes the hit.
            const float expected = enemy->isBoss ? 1.0f : 1.0f - 0.15f * static_cast<float>(press);
            EXPECT_NEAR(enemy->hitPoints, expected, 1e-4f) << "press " << press << ", model " << k;
        }
        ExpectTintOfItsStage();
    }
    const Enemy* hit = Models()[1];
    EXPECT_GT(scene.enemyManager->GetMaterialTierIndex(hit), 0) << "a hit enemy shows a darker stage";
    EXPECT_EQ(static_cast<int>(Models().size()), 2 * KINDS) << "a hit only takes hit points";

    PressKey(KeyCode::Space);
    for (const Enemy* enemy : Models()) EXPECT_FLOAT_EQ(enemy->hitPoints, 1.0f) << "Space makes them afresh";
}

} // namespace
