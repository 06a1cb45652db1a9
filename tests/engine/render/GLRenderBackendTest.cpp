// Draws a built level in a real window (skipped when none can be opened, e.g. without a display
// or OpenGL 3.3) and looks at the picture where the camera looks: pixel colours in known places,
// not an exact image.
#include "engine/render/GLRenderBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "actors/Enemy.h"
#include "engine/render/Camera.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/level/LevelSceneFixture.h"

#include "tests/support/DriverLeaks.h"

namespace {

struct Rgb {
    int r, g, b;
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class GLRenderBackendTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        std::string error;
        {
            // The display's and the driver's own allocations live as long as the process.
            LEAKS_IGNORED_HERE;
            window = engine::GameWindow::Open("Spin Brawl test", engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT, error);
            if (window) backend = std::make_unique<engine::GLRenderBackend>();
        }
        if (!window) GTEST_SKIP() << "no window: " << error;
        // The driver compiles its shaders at the first draws and keeps them for the process;
        // what it makes while this test draws is its own, not the game's.
        LEAKS_IGNORE_BEGIN;
        ignoringLeaks = true;
        int width = 0, height = 0;
        window->DrawableSize(width, height);
        engine::Screen::SetResolution(width, height);
        backend->SetViewportSize(width, height);
        render.SetBackend(backend.get());
    }
    void TearDown() override {
        if (ignoringLeaks) {
            LEAKS_IGNORE_END; // nothing at all in a build without the leak checker
        }
        render.SetBackend(nullptr);
        LEAKS_IGNORED_HERE;
        backend.reset();
        window.reset();
    }

    void Grab() { backend->ReadPixels(pixels, width, height); }
    /// The pixel at a screen point (bottom-left origin, as the camera gives them).
    Rgb At(engine::Vector3 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = height - 1 - static_cast<int>(screen.y);
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    bool OnScreen(engine::Vector3 screen, float margin) const {
        return screen.z > 0 && screen.x > margin && screen.y > margin && screen.x < width - margin && screen.y < height - margin;
    }

    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<engine::GLRenderBackend> backend;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    bool ignoringLeaks = false;
};

} // namespace

TEST_F(GLRenderBackendTest, ShowsGroundCellsAndEnemiesWhereTheCameraLooksAndTheBackgroundAbove) {
    Build(3);
    Frames(60);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Grab();
    EXPECT_GT(backend->LastFrameDrawCalls(), 0);

    // Ground: the centres of the cells in view, away from what stands on them, share one colour.
    int cellsSeen = 0;
    Rgb ground{};
    for (const GroundCell* cell : Cells()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(cell->transform->Position() + engine::Vector3(0.0f, 0.0f, 1.0f));
        if (!cell->gameObject->ActiveInHierarchy() || !OnScreen(screen, 40)) continue;
        if (cellsSeen++ == 0) ground = At(screen);
    }
    ASSERT_GT(cellsSeen, 0);
    EXPECT_GT(ground.r + ground.g + ground.b, 3 * 120) << "the ground cells are light toy tiles";

    // Enemies: each one in view stands out of the
    // ground somewhere within a few pixels of its middle.
    int enemiesSeen = 0;
    for (const Enemy* enemy : Enemies().CurrentEnemies()) {
        if (!enemy->gameObject->ActiveInHierarchy()) continue;
        const engine::Vector3 screen = camera->WorldToScreenPoint(enemy->transform->Position() + engine::Vector3(0.0f, 0.5f, 0.0f));
        if (!OnScreen(screen, 20)) continue;
        ++enemiesSeen;
        int farthest = 0;
        for (int dx = -4; dx <= 4; dx += 2)
            for (int dy = -4; dy <= 4; dy += 2)
                farthest = std::max(farthest, Distance(At(screen + engine::Vector3(float(dx), float(dy), 0.0f)), ground));
        EXPECT_GT(farthest, 60) << "an enemy at " << screen.x << ", " << screen.y;
    }
    EXPECT_GT(enemiesSeen, 0);

    // The sky straight above is the camera's background colour.
    engine::Transform* eye = camera->transform;
    eye->SetRotation(engine::Quaternion::LookRotation(engine::Vector3::Up(), engine::Vector3::Forward()));
    render.UpdateVisibility();
    render.Draw();
    Grab();
    const engine::Color sky = camera->backgroundColor;
    const Rgb expected{static_cast<int>(sky.r * 255 + 0.5f), static_cast<int>(sky.g * 255 + 0.5f), static_cast<int>(sky.b * 255 + 0.5f)};
    EXPECT_LE(Distance(At({width * 0.5f, height * 0.5f, 1.0f}), expected), 6);
}

// Back faces are culled; a box placed mirrored (a negative scale) winds the other way on screen
// and must still show its outside, not its inside.
TEST_F(GLRenderBackendTest, PlainAndMirroredBoxesBothShowInFrontOfTheCamera) {
    Build(3);
    Frames(2);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Material red("Unlit");
    red.SetMainColor(engine::Color(1.0f, 0.0f, 0.0f));
    engine::Material green("Unlit");
    green.SetMainColor(engine::Color(0.0f, 1.0f, 0.0f));
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(engine::Vector3::One()), &red);
    // Inside the box: seen only if the box's near face were lost.
    engine::GameObject* core = engine::GameObject::Create("Core");
    core->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(engine::Vector3::One() * 0.5f), &green);
    const engine::Vector3 ahead = camera->transform->Position() + camera->transform->Forward() * 3.0f;
    core->transform->SetPosition(ahead);
    core->transform->SetRotation(camera->transform->Rotation());
    for (const float mirror : {1.0f, -1.0f}) {
        box->transform->SetPosition(ahead);
        box->transform->SetRotation(camera->transform->Rotation());
        box->transform->SetLocalScale({mirror, 1.0f, 1.0f});
        render.UpdateVisibility();
        render.Draw();
        Grab();
        const Rgb seen = At({width * 0.5f, height * 0.5f, 1.0f});
        EXPECT_GT(seen.r, 150) << "scale x " << mirror;
        EXPECT_LT(seen.g + seen.b, 120) << "scale x " << mirror;
    }
}

// Plain surfaces, textured surfaces and sprites are drawn by programs of their own; in one frame
// that has all three, each must still come out as its own kind: the texture on the textured box,
// no texture left over on the plain one, and the sprite's round shape cut out of its quad.
TEST_F(GLRenderBackendTest, PlainTexturedAndSpriteSurfacesInOneFrameEachShowAsTheirKind) {
    Build(3);
    Frames(2);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Texture blue("Blue");
    ASSERT_TRUE(blue.SetPixels(2, 2, {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255}));
    engine::Material textured("Unlit");
    textured.SetMainColor(engine::Color::White());
    textured.SetTexture(engine::Material::MAIN_TEXTURE, &blue);
    engine::Material red("Unlit");
    red.SetMainColor(engine::Color(1.0f, 0.0f, 0.0f));

    const engine::Vector3 ahead = camera->transform->Position() + camera->transform->Forward() * 3.0f;
    const engine::Vector3 right = camera->transform->Right();
    auto place = [&](const char* name, engine::Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform->SetPosition(at);
        object->transform->SetRotation(camera->transform->Rotation());
        return object;
    };
    const engine::Vector3 texturedAt = ahead - right * 0.6f, plainAt = ahead, spriteAt = ahead + right * 0.6f;
    place("Textured", texturedAt)->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(engine::Vector3::One() * 0.4f), &textured);
    place("Plain", plainAt)->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Box(engine::Vector3::One() * 0.4f), &red);
    auto* sprite = place("Sprite", spriteAt)
                       ->AddComponent<engine::SpriteRenderer>(engine::SpriteShape::Circle, engine::Vector2(0.5f, 0.5f),
                                                              engine::Color(0.0f, 1.0f, 0.0f));
    sprite->billboard = true;
    render.UpdateVisibility();
    render.Draw();
    Grab();

    const Rgb texturedSeen = At(camera->WorldToScreenPoint(texturedAt));
    EXPECT_GT(texturedSeen.b, 150) << "the textured box shows its blue texture";
    EXPECT_LT(texturedSeen.r + texturedSeen.g, 120) << "the textured box shows its blue texture";
    const Rgb plainSeen = At(camera->WorldToScreenPoint(plainAt));
    EXPECT_GT(plainSeen.r, 150) << "the plain box is its own red, with no texture on it";
    EXPECT_LT(plainSeen.g + plainSeen.b, 120) << "the plain box is its own red, with no texture on it";
    const Rgb spriteSeen = At(camera->WorldToScreenPoint(spriteAt));
    EXPECT_GT(spriteSeen.g, 150) << "the sprite's middle";
    EXPECT_LT(spriteSeen.r + spriteSeen.b, 120) << "the sprite's middle";
    // Just inside the quad's corner, outside its circle.
    const Rgb cornerSeen = At(camera->WorldToScreenPoint(spriteAt + (right + camera->transform->Up()) * 0.22f));
    EXPECT_FALSE(cornerSeen.g > 150 && cornerSeen.r + cornerSeen.b < 120) << "the corner is cut away from the circle";
}

TEST(GLRenderBackend, PaintsWithTheMainColourElseTheEnemyTint) {
    engine::Material plain("Toon");
    engine::Material topped("Toon");
    topped.SetMainColor(engine::Color(0.2f, 0.4f, 0.6f));
    engine::Material body("Toon");
    for (const char* name : {"_Color01", "_Color02", "_Color03"}) body.SetColor(name, engine::Color::White());
    body.SetColor("_Color02", engine::Color(0.9f, 0.1f, 0.1f));
    const struct {
        const engine::Material* material;
        engine::Color expected;
    } cases[] = {{nullptr, engine::Color::White()}, {&plain, engine::Color::White()},
                 {&topped, engine::Color(0.2f, 0.4f, 0.6f)}, {&body, engine::Color(0.9f, 0.1f, 0.1f)}};
    for (const auto& c : cases) {
        float out[4];
        engine::GLRenderBackend::SurfaceColor(c.material, out);
        EXPECT_EQ(engine::Color(out[0], out[1], out[2], out[3]), c.expected);
    }
}

TEST(GLRenderBackend, EachBodyPartTakesItsOwnNumberedColour) {
    engine::Material body("Toon");
    const engine::Color torso(0.9f, 0.1f, 0.1f), head(0.1f, 0.9f, 0.1f), limbs(0.1f, 0.1f, 0.9f);
    body.SetColor("_Color01", torso);
    body.SetColor("_Color02", head);
    body.SetColor("_Color03", limbs);
    engine::Material topped("Toon");
    topped.SetMainColor(engine::Color(0.2f, 0.4f, 0.6f));
    const struct {
        const engine::Material* material;
        int slot;
        engine::Color expected;
    } cases[] = {{&body, 1, torso}, {&body, 2, head}, {&body, 3, limbs},
                 // A material without numbered colours paints every part with its main colour.
                 {&topped, 2, engine::Color(0.2f, 0.4f, 0.6f)},
                 // Slot 0 or a slot out of range falls back to the main-colour rule.
                 {&body, 0, limbs}, {&body, 7, limbs}};
    for (const auto& c : cases) {
        float out[4];
        engine::GLRenderBackend::SurfaceColor(c.material, c.slot, out);
        EXPECT_EQ(engine::Color(out[0], out[1], out[2], out[3]), c.expected) << "slot " << c.slot;
    }
}
