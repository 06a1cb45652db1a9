// The game's light on its own toy world: a face turned to the sun must show its material's colour
// (tinted by the theme), not a washed-out brighter one, and a face turned away must stay darker
// so the toon shading still reads. Checked on the lights a started level really has, through the
// same light model the renderer draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "content/GameScene.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ToonShading.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "tests/support/GameSceneFixture.h"

namespace {

struct LitLevel {
    int level = 1;
};

void PrintTo(const LitLevel& c, std::ostream* out) { *out << "level " << c.level; }

/// A level of each look: the first water level, a grove level, a later tier.
const LitLevel LEVELS[] = {{1}, {17}, {33}};

class SceneLightTest : public GameSceneFixture, public ::testing::WithParamInterface<LitLevel> {
protected:
    void SetUp() override {
        PlayerData::CreateDefaultData();
        PlayerData::Instance().levelNumber = GetParam().level;
        VeltoMob::Reset();
        AdsHelper::Instance().Reset();
        _scene = std::make_unique<content::GameScene>(content::GameScene::StartMode::ByAppManager);
        Frames(2); // the level starts and tints the sun with its theme
    }

    std::unique_ptr<content::GameScene> _scene;
};

float Brightest(engine::Color c) { return std::max({c.r, c.g, c.b}); }
float Dimmest(engine::Color c) { return std::min({c.r, c.g, c.b}); }

TEST_P(SceneLightTest, SunlitFacesKeepTheirColourAndShadedSidesAreDarker) {
    ASSERT_TRUE(_scene->gameManager->IsRunningLevel());
    const engine::Light* sun = engine::Light::First();
    ASSERT_NE(sun, nullptr);
    const engine::Color ambient = engine::RenderSettings::Global().ambientLight;
    const engine::Color sunlight = sun->color * sun->intensity;
    const float topFacing = engine::Vector3::Dot(engine::Vector3::Up(), -sun->Direction());

    for (const float facing : {1.0f, topFacing}) {
        SCOPED_TRACE("facing " + std::to_string(facing));
        const engine::Color lit = engine::ToonShading::LightOn(facing, ambient, sunlight);
        // Above 1 a light colour (the sand of the ground, a white stripe) clips to white.
        EXPECT_LE(Brightest(lit), 1.02f) << lit.r << ", " << lit.g << ", " << lit.b;
        // Well below 1 the whole world would look dull and grey.
        EXPECT_GE(Brightest(lit), 0.95f) << lit.r << ", " << lit.g << ", " << lit.b;
        // The theme's tint of the sun is a shade, not a colour cast.
        EXPECT_GE(Dimmest(lit), 0.8f) << lit.r << ", " << lit.g << ", " << lit.b;
    }
    const engine::Color shaded = engine::ToonShading::LightOn(0.0f, ambient, sunlight);
    EXPECT_LE(Brightest(shaded), 0.8f) << "a side turned away from the sun must read as shaded";
    EXPECT_GE(Dimmest(shaded), 0.5f) << "a shaded side must still show its colour";
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneLightTest, ::testing::ValuesIn(LEVELS),
                         [](const ::testing::TestParamInfo<LitLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

} // namespace
