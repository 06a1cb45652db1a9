/*
 * Pins down constants, enumerator numbers and names that other code relies on, so that a
 * harmless-looking edit fails here first. Only the options component needs a running engine; the
 * remaining tests compare plain values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/EnemyType.h"
#include "game/ExplosionFX.h"
#include "game/FormationType.h"
#include "game/GameOptions.h"
#include "game/Layers.h"
#include "game/SkinUnlockType.h"
#include "game/SoundEffectType.h"

namespace {

TEST(GameOptionsTest, ComponentPublishesItselfWithTheDesignerDefaults) {
    engine::Runtime runtime;
    // Nothing may be published before the component exists. Adding it is enough to publish it, as
    // no frame runs in this test.
    EXPECT_FALSE(GameOptions::instance);

    engine::GameObject* object = engine::GameObject::Create("GameOptions");
    auto* options = object->AddComponent<GameOptions>();
    EXPECT_EQ(GameOptions::instance.Get(), options);
    EXPECT_FLOAT_EQ(options->accessoryLevelRequirementMultiplier, 0.68f);
    EXPECT_TRUE(options->useCheckPoints);
    EXPECT_TRUE(options->enemiesAlwaysFallOffTheEdge);
    EXPECT_TRUE(options->zoomOutAfterAttack);

    // The immediate form removes the object within the call, so the next line can check the
    // published pointer without a frame.
    engine::Scene::Active()->DestroyImmediate(object);
    EXPECT_FALSE(GameOptions::instance) << "a destroyed options component must not stay published";
}

// These values were folded from products in single precision; the nearer short decimal (1.8f,
// 246.4f) is a different float and would shift formations and the environment edge.
TEST(GameOptionsTest, FoldedProductsAreTheExactFloats) {
    // The factors are floats on purpose. 1.2f lies slightly above 1.2, so the product rounds to
    // the float just after 1.8f; worked out in double and then narrowed, it would give 1.8f
    // itself.
    const float normalGap = 1.5f;
    const float gapScale = 1.2f;
    const float gap = normalGap * gapScale;
    for (float folded : {GameOptions::ENEMY_FORM_CIRCLE_GAP, GameOptions::ENEMY_FORM_RECT_MAX_GAP,
                         GameOptions::ENEMY_FORM_TRIANGLE_MAX_GAP}) {
        EXPECT_GT(folded, 1.8f);
        EXPECT_EQ(folded, gap);
    }
    // The same happens here: 0.4f is a little more than 0.4, and 616 times it rounds to the float
    // just above 246.4f.
    const float depth = 616.0f;
    const float widthScale = 0.4f;
    EXPECT_EQ(GameOptions::ENVIRONMENT_MAX_WIDTH, depth * widthScale);
    EXPECT_NE(GameOptions::ENVIRONMENT_MAX_WIDTH, 246.4f);
}

TEST(LayersTest, GroundMaskSelectsTheGroundLayerOnly) {
    // 512 is 1 shifted left by 9, so the ground layer has to be number 9 for the loop to pass.
    EXPECT_EQ(Layers::Masks::GROUD_MASK, 512);
    for (int layer = 0; layer < 32; ++layer) {
        // The shifted one is unsigned because the loop goes up to layer 31, the top bit.
        const bool selected = (Layers::Masks::GROUD_MASK & (1u << layer)) != 0;
        EXPECT_EQ(selected, layer == Layers::GROUND) << "layer " << layer;
    }
}

// Stored data and tables indexed by kind depend on these numbers; a reordered enumerator would
// shift them all. Spot checks of the ones that are easiest to get wrong.
TEST(EnumerationsTest, ValuesAreFixed) {
    struct Case {
        const char* name;
        std::int32_t value;
        std::int32_t expected;
    };
    // The casts let different enumerations share one table. TotalCount belongs here too: it is one
    // more than the last kind, as with 8 for Titan and 9 for the count, so a new enumerator moves
    // it.
    const Case cases[] = {
        {"EnemyType::FastMelee", static_cast<std::int32_t>(EnemyType::FastMelee), 4},
        {"EnemyType::Titan", static_cast<std::int32_t>(EnemyType::Titan), 8},
        {"EnemyType::TotalCount", static_cast<std::int32_t>(EnemyType::TotalCount), 9},
        {"FormationType::Triangle", static_cast<std::int32_t>(FormationType::Triangle), 2},
        {"ExplosionFX::TotalCount", static_cast<std::int32_t>(ExplosionFX::TotalCount), 5},
        {"SoundEffectType::Drop", static_cast<std::int32_t>(SoundEffectType::Drop), 8},
        {"SoundEffectType::PlayerDown", static_cast<std::int32_t>(SoundEffectType::PlayerDown), 11},
        {"SkinUnlockType::UnlockByDefault", static_cast<std::int32_t>(SkinUnlockType::UnlockByDefault), 1},
        {"GameOptions::ZOOM_IN_BACK_EASE", static_cast<std::int32_t>(GameOptions::ZOOM_IN_BACK_EASE), 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(EnumerationsTest, NamesForDumps) {
    EXPECT_STREQ(ToString(EnemyType::BasicMelee), "BasicMelee");
    EXPECT_STREQ(ToString(EnemyType::SpecialRanged), "SpecialRanged");
    EXPECT_STREQ(ToString(FormationType::Rectangle), "Rectangle");
    // Numbers outside the enumeration, above it or negative, must still give a printable name, so
    // a dump can show a damaged value.
    EXPECT_STREQ(ToString(static_cast<EnemyType>(42)), "Unknown");
    EXPECT_STREQ(ToString(static_cast<FormationType>(-1)), "Unknown");
}

} // namespace
