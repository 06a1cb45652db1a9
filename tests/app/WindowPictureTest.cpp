// The game in a window, as a player sees it: the built game plays a level on a virtual display and
// saves what its window shows, and the picture must hold the tier's background, the ground around
// the hero and the enemies ahead. Where each should be, and in which colour, comes from the same
// level built here without a window (the game is deterministic for one level and time): colours
// are matched through the game's own light and fog with room for shading, not as an exact image,
// so the look may be refined without breaking this.
#include "tests/app/BinaryRunner.h"
#include "tests/app/VirtualDisplay.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/PngReader.h"

#include <gtest/gtest.h>

#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "content/GameScene.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ToonShading.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/AdsHelper.h"
#include "game/GameManager.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

using testutil::KeptDisplayDriver;
using testutil::OnPath;
using testutil::Picture;
using testutil::RunOnVirtualDisplay;
using testutil::RunResult;
using testutil::TempDirectory;

namespace {

/// A grove level: no water under the path, so the background shows around it; its first cell
/// looks ahead at enemy groups of several hues.
constexpr int LEVEL = 17;
/// Game seconds before the picture: the camera has settled behind the hero, who waits unmoved.
constexpr double SECONDS = 2.0;
/// The level where the hero, dragged ahead into the enemies and never striking, is knocked down
/// soonest of the first few (about 12 s of game time).
constexpr int KNOCK_DOWN_LEVEL = 2;
/// Game seconds the knock-down picture may wait.
constexpr double KNOCK_DOWN_WITHIN = 60.0;
/// Largest difference per channel (0..1) between a pixel and the colour it should show.
constexpr float TOLERANCE = 0.1f;
/// Range of what the light does to a surface colour: from a side turned away from the sun to a
/// face turned straight to it, by the game's own light model and lights.
struct ShadeRange {
    float min = 0.0f;
    float max = 0.0f;
};

ShadeRange TheGamesShading() {
    const engine::Light* sun = engine::Light::First();
    const engine::Color ambient = engine::RenderSettings::Global().ambientLight;
    const engine::Color sunlight = sun != nullptr ? sun->color * sun->intensity : engine::Color(0.0f, 0.0f, 0.0f);
    const engine::Color shaded = engine::ToonShading::LightOn(0.0f, ambient, sunlight);
    const engine::Color lit = engine::ToonShading::LightOn(1.0f, ambient, sunlight);
    return {std::min({shaded.r, shaded.g, shaded.b}), std::max({lit.r, lit.g, lit.b})};
}

/// A place in the picture (pixels from the top-left corner, as the file stores it) and the
/// surface colour that should show there under the fog of its distance.
struct Spot {
    int x = 0;
    int y = 0;
    engine::Color albedo;
    float fog = 0.0f;
};

std::string Describe(const Picture::Pixel& p) {
    std::ostringstream out;
    out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
    return out.str();
}

/// The pixel shows albedo under some light within the shading range, then mixed into the fog.
bool Shows(const Picture::Pixel& pixel, engine::Color albedo, engine::Color fogColor, float fog, ShadeRange shading) {
    const float seen[3] = {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
    const float surface[3] = {albedo.r, albedo.g, albedo.b};
    const float mist[3] = {fogColor.r, fogColor.g, fogColor.b};
    for (float shade = shading.min; shade <= shading.max + 1e-4f; shade += 0.05f) {
        for (float f : {fog - 0.1f, fog, fog + 0.1f}) {
            f = std::clamp(f, 0.0f, 1.0f);
            bool close = true;
            for (int i = 0; i < 3 && close; ++i) {
                const float lit = std::min(surface[i] * shade, 1.0f);
                close = std::fabs(lit + (mist[i] - lit) * f - seen[i]) <= TOLERANCE;
            }
            if (close) return true;
        }
    }
    return false;
}

/// Some pixel within 2 of the spot shows one of the colours.
bool SpotShowsAny(const Picture& picture, const Spot& spot, const std::vector<engine::Color>& colors, engine::Color fogColor,
                  ShadeRange shading) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = spot.x + dx;
            const int y = spot.y + dy;
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            for (const engine::Color& color : colors)
                if (Shows(picture.At(x, y), color, fogColor, spot.fog, shading)) return true;
        }
    }
    return false;
}

// The picture is only as good as its reading: rows top first, every channel in place, and a file
// cut short refused rather than half read.
TEST(ScreenshotReading, ReadsBackWhatTheGameWritesAndRefusesACutFile) {
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                            10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    TempDirectory folder;
    const std::string path = (folder.Path() / "small.png").string();
    std::string error;
    ASSERT_TRUE(engine::PngWriter::Write(path, 3, 2, rgba, error)) << error;
    Picture picture;
    ASSERT_TRUE(testutil::PngReader::Read(path, picture, error)) << error;
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.rgba, rgba);
    EXPECT_EQ(picture.At(2, 0).b, 255);
    EXPECT_EQ(picture.At(0, 1).a, 40);

    const std::string bytes = TempDirectory::ReadFile(path);
    TempDirectory::WriteFile(path, bytes.substr(0, bytes.size() - 30));
    EXPECT_FALSE(testutil::PngReader::Read(path, picture, error));
    EXPECT_FALSE(error.empty());
}

class WindowPictureTest : public GameSceneFixture {
protected:
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to draw on";
    }

    /// The level as the window run plays it without a bot: stored progress at LEVEL, started by
    /// the app manager, stepped in the game's fixed frames until SECONDS of game time.
    void BuildTheSameLevel() {
        PlayerData::CreateDefaultData();
        PlayerData::Instance().levelNumber = LEVEL;
        VeltoMob::Reset();
        AdsHelper::Instance().Reset();
        _scene = std::make_unique<content::GameScene>(content::GameScene::StartMode::ByAppManager);
        while (engine::Time::GameTimeAsDouble() < SECONDS) Frames(1);
    }

    /// The knock-down level as the window run plays it: stepped in the game's fixed frames, the
    /// finger goes down mid-screen after a second and drags a sixth of the screen ahead, and holds,
    /// until the revive panel shows (false if it never does in time).
    bool RideUntilKnockedDown() {
        PlayerData::CreateDefaultData();
        PlayerData::Instance().levelNumber = KNOCK_DOWN_LEVEL;
        VeltoMob::Reset();
        AdsHelper::Instance().Reset();
        _scene = std::make_unique<content::GameScene>(content::GameScene::StartMode::ByAppManager);
        const engine::Vector2 start(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                    static_cast<float>(engine::Screen::Height()) * 0.35f);
        int step = 0;
        while (engine::Time::GameTimeAsDouble() < KNOCK_DOWN_WITHIN) {
            if (step < 2 && engine::Time::GameTimeAsDouble() >= 1.0) {
                if (step++ == 0) {
                    script.Press(start);
                } else {
                    script.MoveTo({start.x, start.y + static_cast<float>(engine::Screen::Height()) / 6.0f});
                }
            }
            Frames(1);
            if (UIManager::instance && UIManager::instance->IsRevivePanelShown()) return true;
        }
        return false;
    }

    /// Runs the game for a picture; fails the test when it does not end well.
    RunResult RunForPicture(const std::vector<std::string>& gameArguments) {
        return testutil::RunGameOnVirtualDisplay(_binary, gameArguments,
                                                 {"SPINBRAWL_DATA_DIR=" + (_data.Path() / "data").string()});
    }

    /// Where a world point lands in the picture, or false when it is off the picture or behind.
    bool ToPicture(engine::Vector3 world, Spot& spot) const {
        const engine::Camera& camera = *engine::Camera::Main();
        const engine::Vector3 screen = camera.WorldToScreenPoint(world);
        if (screen.z <= camera.nearClipPlane) return false;
        spot.x = static_cast<int>(std::lround(screen.x));
        spot.y = engine::Screen::Height() - 1 - static_cast<int>(std::lround(screen.y));
        const int margin = 3;
        if (spot.x < margin || spot.y < margin || spot.x >= engine::Screen::Width() - margin ||
            spot.y >= engine::Screen::Height() - margin)
            return false;
        spot.fog = engine::RenderSettings::Global().FogFactor((world - camera.transform->Position()).Magnitude());
        return true;
    }

    std::string _binary;
    TempDirectory _data;
    std::unique_ptr<content::GameScene> _scene;
};

TEST_F(WindowPictureTest, TheWindowShowsTheTiersBackgroundTheGroundAroundTheHeroAndTheEnemiesAhead) {
    const std::filesystem::path shot = _data.Path() / "shot.png";
    const RunResult run = testutil::RunGameOnVirtualDisplay(
        _binary, {"--level", std::to_string(LEVEL), "--seconds", std::to_string(SECONDS), "--screenshot", shot.string()},
        {"SPINBRAWL_DATA_DIR=" + (_data.Path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("screenshot: "), std::string::npos) << run.out;

    Picture picture;
    std::string error;
    ASSERT_TRUE(testutil::PngReader::Read(shot.string(), picture, error)) << error;
    ASSERT_EQ(picture.width, engine::Screen::Width());
    ASSERT_EQ(picture.height, engine::Screen::Height());

    BuildTheSameLevel();
    const engine::Color background = engine::Camera::Main()->backgroundColor;
    const engine::Color fogColor = engine::RenderSettings::Global().fogColor;
    const ShadeRange shading = TheGamesShading();

    // Background: behind the first cell the camera sees past the path into the sky's colour, with
    // only the tops of a few columns in the way.
    {
        int matching = 0;
        int total = 0;
        for (int y = picture.height * 9 / 10; y < picture.height; y += 2) {
            for (int x = 0; x < picture.width; x += 2, ++total) {
                const Picture::Pixel p = picture.At(x, y);
                const float worst = std::max({std::fabs(p.r / 255.0f - background.r), std::fabs(p.g / 255.0f - background.g),
                                              std::fabs(p.b / 255.0f - background.b)});
                if (worst <= 0.03f) ++matching;
            }
        }
        EXPECT_GE(matching * 2, total) << matching << " of " << total << " pixels of the bottom band show the background "
                                       << background.r << ", " << background.g << ", " << background.b
                                       << "; the middle one shows " << Describe(picture.At(picture.width / 2, picture.height - 4));
    }

    // Ground: around the hero, beyond the check-point ring and inside the cell, the slab's colour.
    {
        const RegionManager& region = *_scene->regionManager;
        ASSERT_FALSE(region.Cells().empty());
        const auto* slab = region.Cells().front()->gameObject->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(slab, nullptr);
        ASSERT_NE(slab->SharedMaterial(), nullptr);
        const engine::Color ground = slab->SharedMaterial()->MainColor();
        const engine::Vector3 hero = _scene->gameManager->player->transform->Position();
        int spots = 0;
        int matching = 0;
        std::string misses;
        for (int i = 0; i < 12; ++i) {
            const float angle = static_cast<float>(i) * 6.2831853f / 12.0f;
            const engine::Vector3 point = hero + engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 6.0f;
            Spot spot;
            if (_scene->enemyManager->IsPointOutOfGround(point) || !ToPicture({point.x, 0.0f, point.z}, spot)) continue;
            ++spots;
            if (SpotShowsAny(picture, spot, {ground}, fogColor, shading)) {
                ++matching;
            } else {
                misses += " " + Describe(picture.At(spot.x, spot.y));
            }
        }
        ASSERT_GE(spots, 6) << "too few points of ground around the hero are in the picture";
        EXPECT_GE(matching * 4, spots * 3) << matching << " of " << spots << " points around the hero show the ground "
                                           << ground.r << ", " << ground.g << ", " << ground.b << "; missed:" << misses;
    }

    // Enemies: where the tinted bodies of the enemies in view are, their tints.
    {
        const EnemyManager& enemies = *_scene->enemyManager;
        std::vector<engine::Color> tints;
        std::vector<Spot> bodies;
        for (const Enemy* enemy : enemies.CurrentEnemies()) {
            tints.push_back(enemies.MaterialColor(enemy->colorIndex, enemies.GetMaterialTierIndex(enemy)));
            for (const engine::Renderer* body : enemy->Renderers()) {
                Spot spot;
                if (ToPicture(body->WorldBounds().center, spot)) bodies.push_back(spot);
            }
        }
        ASSERT_GE(bodies.size(), 5u) << "the camera should look ahead at enemies";
        int matching = 0;
        std::string misses;
        for (const Spot& body : bodies) {
            if (SpotShowsAny(picture, body, tints, fogColor, shading)) {
                ++matching;
            } else if (misses.size() < 200) {
                misses += " " + Describe(picture.At(body.x, body.y));
            }
        }
        EXPECT_GE(matching * 2, static_cast<int>(bodies.size()))
            << matching << " of " << bodies.size() << " enemy bodies in view show an enemy tint; missed:" << misses;
    }
}

/// The share of the points in the screen rect's inner part (frac of its size in from each edge is
/// left out) whose pixel shows colour within TOLERANCE; the list of misses goes to misses.
float ShareShowing(const Picture& picture, const engine::UIScreenRect& rect, float frac, engine::Color color,
                   std::string& misses) {
    int total = 0;
    int matching = 0;
    const engine::Vector2 size = rect.Size();
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 2; ++j) {
            const float x = rect.min.x + size.x * (frac + (1.0f - 2.0f * frac) * static_cast<float>(i) / 8.0f);
            const float y = rect.min.y + size.y * (frac + (1.0f - 2.0f * frac) * static_cast<float>(j) / 2.0f);
            const int px = static_cast<int>(x);
            const int py = picture.height - 1 - static_cast<int>(y);
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            ++total;
            const Picture::Pixel p = picture.At(px, py);
            if (std::fabs(p.r / 255.0f - color.r) <= TOLERANCE && std::fabs(p.g / 255.0f - color.g) <= TOLERANCE &&
                std::fabs(p.b / 255.0f - color.b) <= TOLERANCE) {
                ++matching;
            } else if (misses.size() < 200) {
                misses += " " + Describe(p);
            }
        }
    }
    return total == 0 ? 0.0f : static_cast<float>(matching) / static_cast<float>(total);
}

// The hero is left standing until the enemies knock it down: the picture of that moment shows the
// revive panel where the UI tree lays it out, its count-down ring full and its revive button up.
TEST_F(WindowPictureTest, AKnockDownShowsTheRevivePanelWhereTheInterfacePutsIt) {
    const std::filesystem::path shot = _data.Path() / "knockdown.png";
    const RunResult run = RunForPicture({"--level", std::to_string(KNOCK_DOWN_LEVEL), "--seconds",
                                         std::to_string(KNOCK_DOWN_WITHIN), "--screenshot", shot.string(),
                                         "--screenshot-at", "knockdown"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("screenshot: "), std::string::npos) << run.out;
    Picture picture;
    std::string error;
    ASSERT_TRUE(testutil::PngReader::Read(shot.string(), picture, error)) << error;
    ASSERT_EQ(picture.width, engine::Screen::Width());
    ASSERT_EQ(picture.height, engine::Screen::Height());

    ASSERT_TRUE(RideUntilKnockedDown()) << "the level's enemies should knock the hero down";
    // The same game: the picture was taken at the same moment.
    std::ostringstream when;
    when << ", " << engine::Time::GameTime() << " s of game time";
    EXPECT_NE(run.out.find(when.str()), std::string::npos) << run.out << " expected" << when.str();
    engine::Canvas::LayoutAll();
    const UIRevivePanel& revive = UIManager::instance->RevivePanel();
    ASSERT_TRUE(revive.IsReviveButtonShown());
    // The revive button's face, away from its label in the middle.
    const engine::UIScreenRect button = revive.ReviveButtonRect();
    const engine::Color face = revive.reviveButton->gameObject->GetComponent<engine::UIImage>()->color;
    {
        engine::UIScreenRect left = button;
        left.max.x = button.min.x + button.Size().x * 0.2f;
        std::string misses;
        EXPECT_GE(ShareShowing(picture, left, 0.2f, face, misses), 0.9f) << "the revive button's face; missed:" << misses;
    }
    // The count-down ring, full at first: its left arc (away from where the fill starts, at the
    // top) in the fill's colour, its inside not.
    {
        const engine::RectTransform& ring = *revive.fill->Rect();
        const engine::UIScreenRect r = ring.WorldRect();
        const float width = revive.fill->sprite.ringWidth * ring.PixelsPerUnit();
        const engine::UIScreenRect left{{r.min.x, r.Center().y - width * 0.5f}, {r.min.x + width, r.Center().y + width * 0.5f}};
        std::string misses;
        EXPECT_GE(ShareShowing(picture, left, 0.3f, revive.fill->color, misses), 0.9f) << "the ring's left; missed:" << misses;
        const engine::UIScreenRect inside{{r.Center().x - width, r.Center().y - width}, {r.Center().x + width, r.Center().y + width}};
        misses.clear();
        EXPECT_LE(ShareShowing(picture, inside, 0.0f, revive.fill->color, misses), 0.1f) << "the ring is hollow";
    }
}

} // namespace
