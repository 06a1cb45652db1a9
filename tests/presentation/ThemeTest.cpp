// Theme colours by level and by forced colour, the HSV helpers' wrap-round, and the environment
// configurations: cycling by tier, building elements once and switching them on and off, tiled
// grids, and the tint of light, fog and camera.
#include <cmath>
#include <gtest/gtest.h>

#include "content/EnvironmentCatalogue.h"
#include "content/GameScene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/GameOptions.h"
#include "presentation/AnimateUV.h"
#include "presentation/ColorTools.h"
#include "presentation/EnvironmentManager.h"
#include "presentation/ThemeManager.h"
#include "presentation/Water.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/util/SeededRandomTest.h"

using engine::Color;
using engine::Vector3;

namespace {

// Room for the rounding of a trip from HSV to RGB and back, which most colour checks here go
// through.
constexpr float EPS = 1e-4f;

/// Shortest distance between two hues on the wheel.
float HueDistance(float a, float b) {
    // Both hues must lie in 0..1. For 0.95 and 0.05 the plain difference is 0.9, and the way
    // across the seam is 0.1, which is the result.
    const float d = std::fabs(a - b);
    return std::fmin(d, 1.0f - d);
}

// Only the hue is compared around the wheel, since 0.9999 and 0.0001 are nearly the same red.
// Saturation and value have real ends and are compared directly.
void ExpectHsv(Color color, float h, float s, float v) {
    const Vector3 hsv = ColorTools::GetHSV(color);
    EXPECT_NEAR(HueDistance(hsv.x, h), 0.0f, EPS) << "hue " << hsv.x << " vs " << h;
    EXPECT_NEAR(hsv.y, s, EPS);
    EXPECT_NEAR(hsv.z, v, EPS);
}

} // namespace

// The two sides differ. Above one only the fraction is kept, so 2.5 gives 0.5. Below zero one is
// added a single time, so -1.25 gives -0.25 and stays negative. Exactly 1 stays 1 and does not
// become 0.
TEST(ColorToolsTest, NormalizedWrapsOnceAndKeepsTheEnds) {
    const struct {
        float in, out;
    } cases[] = {{1.25f, 0.25f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-0.25f, 0.75f}, {2.5f, 0.5f}, {-1.25f, -0.25f}, {0.4f, 0.4f}};
    for (const auto& c : cases) EXPECT_NEAR(ColorTools::Normalized(c.in), c.out, 1e-6f) << c.in;
}

TEST(ColorToolsTest, AddingHelpersWrapInsteadOfClamping) {
    const Color base = Color::HSVToRGB(0.95f, 0.5f, 0.9f);
    // The adding helpers wrap past one: value 0.9 + 0.2 gives 0.1, hue 0.95 + 0.1 gives 0.05, and
    // saturation 0.5 + 0.7 gives 0.2. The helpers named With replace the component instead, so
    // nothing wraps.
    ExpectHsv(ColorTools::ColorByAddingValue(base, 0.2f), 0.95f, 0.5f, 0.1f);
    ExpectHsv(ColorTools::ColorByAddingHue(base, 0.1f), 0.05f, 0.5f, 0.9f);
    ExpectHsv(ColorTools::ColorByAddingSaturation(base, 0.7f), 0.95f, 0.2f, 0.9f);
    ExpectHsv(ColorTools::ColorWithSaturationValue(base, 0.1f, 1.0f), 0.95f, 0.1f, 1.0f);
    ExpectHsv(ColorTools::ColorWithValue(base, 0.3f), 0.95f, 0.5f, 0.3f);
    ExpectHsv(ColorTools::ColorWithSaturation(base, 0.8f), 0.95f, 0.8f, 0.9f);
    EXPECT_EQ(ColorTools::ColorByAddingHue(base.WithAlpha(0.2f), 0.1f).a, 1.0f) << "a colour from HSV is opaque";
}

// Each band drops at its lower edge and climbs back at a slope of 2. From hue 0.12 it starts at
// 0.8, so 0.17 gives 0.8 + 2 * 0.05 = 0.9, and it is back at 1 by 0.22. From 0.45 it starts at
// 0.82 and reaches 1 at 0.54. The cases sit on both sides of the edges because the drop is a jump.
TEST(ThemeManagerTest, ValueMultiplierDarkensTwoBandsOfYellowGreen) {
    const struct {
        float hue, multiplier;
    } cases[] = {{0.0f, 1.0f},   {0.1199f, 1.0f}, {0.12f, 0.8f},  {0.17f, 0.9f},   {0.2199f, 0.9998f},
                 {0.22f, 1.0f},  {0.44f, 1.0f},   {0.45f, 0.82f}, {0.49f, 0.9f},   {0.54f, 1.0f},
                 {0.9f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ThemeManager::ValueMultiplierForHue(c.hue), c.multiplier, 1e-3f) << "hue " << c.hue;
}

class ThemeTest : public SeededRandomTest {
protected:
    // Declared before theme, because members are initialised in order and the object below is
    // created in the runtime. Destruction runs the other way round, so the runtime also outlives
    // the pointer.
    engine::Runtime runtime;
    ThemeManager* theme = engine::GameObject::Create("Theme")->AddComponent<ThemeManager>();
};

TEST_F(ThemeTest, LevelThemeFollowsTheHueWalkAndLeavesTheGeneratorUntouched) {
    const engine::Random::State before = engine::Random::GetState();
    theme->UpdateTheme(1, 0, GameOptions::HUE_INCREMENT_PER_INDEX);
    EXPECT_EQ(engine::Random::GetState(), before) << "the level's own sequence goes on as if nothing was drawn";
    const Color first = theme->themeColor;
    const Color firstBackground = theme->backgroundColor;
    // The same call again must give the same colours, so replaying a level doesn't change its
    // look.
    theme->UpdateTheme(1, 0, GameOptions::HUE_INCREMENT_PER_INDEX);
    EXPECT_EQ(theme->themeColor, first);
    EXPECT_EQ(theme->backgroundColor, firstBackground);

    // The tier's shift is the first draw under the seed tier + 42, at most 0.1 either way of cyan.
    for (int tier : {0, 3}) {
        // Repeats the tier's draw by hand, then puts the generator back, so the final comparison
        // with the starting state still holds.
        engine::Random::InitState(tier + GameOptions::RANDOM_SEED);
        const float r = engine::Random::Value();
        engine::Random::SetState(before);
        // First, second and last level of the tier: for tier 3 these are 16, 17 and 20. All three
        // must share the one shift r.
        for (int level : {tier * 5 + 1, tier * 5 + 2, tier * 5 + 5}) {
            SCOPED_TRACE(level);
            theme->UpdateTheme(level, tier, GameOptions::HUE_INCREMENT_PER_INDEX);
            // Steps along the wheel by the level number, which does not start again with each
            // tier, then adds the shift and the cyan start of 0.5. Level 1 with r = 0.75 gives 0 +
            // 0.05 + 0.5 = 0.55.
            const float hue = ColorTools::Normalized(static_cast<float>(level - 1) * GameOptions::HUE_INCREMENT_PER_INDEX +
                                                     (r - 0.5f) * 0.2f + 0.5f);
            // Only the theme colour is darkened in the yellow-green bands. The background keeps a
            // value of 0.65 at any hue.
            ExpectHsv(theme->themeColor, hue, 0.75f, ThemeManager::ValueMultiplierForHue(hue) * 0.7f);
            ExpectHsv(theme->backgroundColor, hue, 0.4f, 0.65f);
        }
    }
    EXPECT_EQ(engine::Random::GetState(), before);
}

// Both calls pass tier 2, so they get the same random shift and it cancels out of the difference.
// The sum is normalised because the step may cross the end of the wheel.
TEST_F(ThemeTest, NeighbouringLevelsOfATierStepTheHueByTheIncrement) {
    theme->UpdateTheme(1, 2, GameOptions::HUE_INCREMENT_PER_INDEX);
    const float first = ColorTools::GetHSV(theme->backgroundColor).x;
    theme->UpdateTheme(2, 2, GameOptions::HUE_INCREMENT_PER_INDEX);
    const float second = ColorTools::GetHSV(theme->backgroundColor).x;
    EXPECT_NEAR(HueDistance(second, ColorTools::Normalized(first + GameOptions::HUE_INCREMENT_PER_INDEX)), 0.0f, EPS);
}

TEST_F(ThemeTest, ForcedThemeKeepsOnlyTheHueAndDrawsNothing) {
    // This overload takes a colour and has no tier to seed from, so not even a draw that is undone
    // afterwards is expected.
    const std::uint64_t draws = DrawsOf([&] { theme->UpdateTheme(Color(1.0f, 0.42f, 0.12f)); });
    EXPECT_EQ(draws, 0u);
    const float hue = ColorTools::GetHSV(Color(1.0f, 0.42f, 0.12f)).x;
    // The colour given has a saturation of 0.88 and a value of 1, and both are replaced. Its hue
    // of about 0.057 lies outside the darkened bands, so the expected value is the full 0.95.
    ExpectHsv(theme->themeColor, hue, 0.95f, ThemeManager::ValueMultiplierForHue(hue) * 0.95f);
    ExpectHsv(theme->backgroundColor, hue, 0.4f, 0.65f);
}

class EnvironmentTest : public GameSceneFixture {
protected:
    EnvironmentTest() {
        // The render settings are global, so they are reset before the test and again in the
        // destructor, to keep fog from leaking between tests.
        engine::RenderSettings::Reset();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
        manager = engine::GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
        // The configurations must be in place before Init. The camera and light are made earlier
        // still, since the manager is never handed them and yet is expected to tint them.
        content::ApplyEnvironmentCatalogue(*manager);
        manager->Init();
    }
    ~EnvironmentTest() override { engine::RenderSettings::Reset(); }

    // A configuration with a single element switched on. The values are enabled, tiled, vertical
    // offset and padding. A tiled element needs a padding above zero or its grid stays empty,
    // hence the 44.
    static EnvironmentConfig Only(int element, bool tiled, float offsetY) {
        EnvironmentConfig config;
        config.Element(element) = {true, tiled, offsetY, tiled ? 44.0f : 0.0f};
        return config;
    }

    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    EnvironmentManager* manager = nullptr;
};

TEST_F(EnvironmentTest, ConfigurationsCycleByTierAndOneForcesItsColour) {
    const int count = static_cast<int>(manager->configs.size());
    // Also makes sure that the resize to 3 further down only drops entries and never adds blank
    // ones.
    ASSERT_GE(count, 3);
    // Three full rounds, so the wrap is crossed more than once. Addresses are compared, as the
    // manager must return its own entry and not a copy.
    for (int tier = 0; tier < count * 3; ++tier)
        EXPECT_EQ(manager->GetEnvironmentConfig(tier), &manager->configs[static_cast<std::size_t>(tier % count)]);
    int forced = 0;
    for (const EnvironmentConfig& config : manager->configs) {
        forced += config.overrideEnvironmentColor ? 1 : 0;
        for (int i = 0; i < EnvironmentConfig::ELEMENT_COUNT; ++i)
            if (config.Element(i).enabled && config.Element(i).tiled) {
                EXPECT_GT(config.Element(i).padding, 0.0f);
            }
    }
    EXPECT_GE(forced, 1);

    // The cycle follows the current number of configurations and not the one at Init: with three
    // left, tier 7 gives 7 % 3 = 1.
    manager->configs.resize(3);
    EXPECT_EQ(manager->GetEnvironmentConfig(7), &manager->configs[1]);
}

TEST_F(EnvironmentTest, ElementsAreBuiltOnceAndSwitchedOnAndOff) {
    // Two configurations with no element in common, so each switch has one element to hide and one
    // to show.
    manager->configs = {Only(0, false, -1.6f), Only(3, true, -2.0f)};
    const Color theme = Color::HSVToRGB(0.3f, 0.75f, 0.7f);
    manager->UpdateEnvironment(manager->configs[0], theme);
    engine::GameObject* water = manager->ElementObject(0);
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->ActiveSelf());
    EXPECT_FLOAT_EQ(water->transform->Position().y, -1.6f);
    EXPECT_EQ(manager->ElementObject(3), nullptr) << "nothing is built before it is shown";

    // Light and fog take only the hue of the theme. The light is nearly white at a saturation of
    // 0.1, the fog stronger at 0.5, and both are at full value whatever the theme's own
    // brightness.
    ExpectHsv(light->color, 0.3f, 0.1f, 1.0f);
    ExpectHsv(engine::RenderSettings::Global().fogColor, 0.3f, 0.5f, 1.0f);
    // With the background in the fog colour, distant objects fade into it without a visible edge.
    EXPECT_EQ(camera->backgroundColor, engine::RenderSettings::Global().fogColor);

    manager->UpdateEnvironment(manager->configs[1], theme);
    EXPECT_FALSE(water->ActiveSelf()) << "water off in a configuration without it";
    engine::GameObject* islands = manager->ElementObject(3);
    ASSERT_NE(islands, nullptr);
    EXPECT_EQ(islands->Name(), "Env Element 3");
    // The children are the tiles of the grid, 7 across and 15 deep.
    EXPECT_EQ(islands->transform->ChildCount(), 105);

    manager->UpdateEnvironment(manager->configs[0], theme);
    // Compared by address: a rebuilt element would look the same, but cost its construction again
    // on each change of tier.
    EXPECT_EQ(manager->ElementObject(0), water) << "the same object comes back";
    EXPECT_TRUE(water->ActiveSelf());
    EXPECT_FALSE(islands->ActiveSelf());
}

TEST_F(EnvironmentTest, TiledGridSpansTheEnvironmentAndRefusesNoPadding) {
    engine::GameObject* grid = EnvironmentManager::CreateTiledElements("Grid", content::IslandsElementTemplate(), 44.0f);
    // Tiles are added row by row with x running fastest, centred on x and going forward in z from
    // zero. Child 0 is at x = -132, child 6 ends the first row at 132, and child 104 is in the
    // last row at z = 14 * 44 = 616.
    ASSERT_EQ(grid->transform->ChildCount(), 7 * 15);
    EXPECT_FLOAT_EQ(grid->transform->GetChild(0)->LocalPosition().x, -3 * 44.0f);
    EXPECT_FLOAT_EQ(grid->transform->GetChild(6)->LocalPosition().x, 3 * 44.0f);
    EXPECT_FLOAT_EQ(grid->transform->GetChild(7 * 15 - 1)->LocalPosition().z, 14 * 44.0f);

    // The capture must be in place before the call that is expected to log.
    engine::ScopedLogCapture log(engine::LogLevel::Error);
    // A refused grid still comes back as an object, only without children, so the caller gets no
    // null.
    engine::GameObject* none = EnvironmentManager::CreateTiledElements("Bad", content::IslandsElementTemplate(), 0.0f);
    EXPECT_EQ(none->transform->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("padding"));
}

// The game's own scene: one sun and fog, tinted per level; each tier shows its backdrop and
// hides the last one's, and its water drifts or its fire water streams.
class GameSceneLookTest : public GameSceneFixture {
protected:
    // Runs before the test body builds the scene, so the fog checked there was set by the scene
    // and not left by another test.
    GameSceneLookTest() { engine::RenderSettings::Reset(); }
    ~GameSceneLookTest() override { engine::RenderSettings::Reset(); }
};

TEST_F(GameSceneLookTest, EveryTierIsLitFoggedAndBackedInItsTheme) {
    content::GameScene scene;
    EnvironmentManager& environment = *scene.environmentManager;
    ASSERT_NE(environment.sceneLight, nullptr);
    ASSERT_NE(environment.mainCamera, nullptr);
    // If the direction has unit length, the light falls at more than 30 degrees below the
    // horizontal.
    EXPECT_LT(environment.sceneLight->Direction().y, -0.5f) << "the sun shines from above";
    const int tiers = static_cast<int>(environment.configs.size());
    // Tiers are visited in rising order in one scene, so elements built for earlier tiers are
    // still there and must be found hidden.
    for (int tier = 0; tier < tiers; ++tier) {
        SCOPED_TRACE(testing::Message() << "tier " << tier);
        // The second level of the tier: 2 for tier 0, 7 for tier 1. The two frames after it give
        // the water and fire water time to move.
        const EnvironmentConfig& config = scene.RestartLevel(tier * 5 + 2);
        Frames(2);
        // Read back from the theme manager, so the checks hold for forced colours as well as for
        // those worked out from the level.
        const float hue = ColorTools::GetHSV(scene.themeManager->themeColor).x;
        ExpectHsv(environment.sceneLight->color, hue, 0.1f, 1.0f);
        const engine::RenderSettings& settings = engine::RenderSettings::Global();
        EXPECT_TRUE(settings.fog);
        EXPECT_LT(settings.fogStartDistance, settings.fogEndDistance);
        ExpectHsv(settings.fogColor, hue, 0.5f, 1.0f);
        EXPECT_EQ(environment.mainCamera->backgroundColor, settings.fogColor);
        for (int i = 0; i < EnvironmentConfig::ELEMENT_COUNT; ++i) {
            engine::GameObject* element = environment.ElementObject(i);
            if (config.Element(i).enabled) {
                ASSERT_NE(element, nullptr) << "element " << i;
                EXPECT_TRUE(element->ActiveInHierarchy()) << "element " << i;
            } else if (element) {
                // An element that no tier has needed so far is null, which is fine. Once built it
                // must be inactive here.
                EXPECT_FALSE(element->ActiveInHierarchy()) << "element " << i << " left from an earlier tier";
            }
        }
        if (config.water.enabled) {
            // Element 0 is the water and element 6 the fire water. The component is searched for
            // below the element as well, since it need not sit on the root.
            Water* water = environment.ElementObject(0)->GetComponentInChildren<Water>();
            ASSERT_NE(water, nullptr);
            EXPECT_NE(water->Offset(), engine::Vector2::Zero()) << "the water drifts";
        }
        if (config.fireWater.enabled) {
            AnimateUV* glow = environment.ElementObject(6)->GetComponentInChildren<AnimateUV>();
            ASSERT_NE(glow, nullptr);
            // The squared length is enough to tell that there was movement, in whatever direction.
            EXPECT_GT(glow->Offset().SqrMagnitude(), 0.0f) << "the fire water streams";
        }
    }
}
