// Particles, a trail and a text drawn in a real window (skipped when none can be opened, e.g.
// without a display or OpenGL 3.3): each shows in its colour where the camera sees it, and the
// three kinds take one draw call each.
#include "engine/render/GLEffectsPass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/GameWindow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "tests/support/DriverLeaks.h"

using namespace engine;

namespace {

// Channels run from 0 to 255; they are ints, so two of them can be summed and compared directly.
struct Rgb {
    int r, g, b;
};

// Each test gets its own window, camera and settings. When no window opens, SetUp skips the test
// with camera still null; googletest then leaves out the test body but still runs TearDown, which
// must therefore cope with an empty backend and window.
class GLEffectsPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        {
            // The display's and the driver's own allocations live as long as the process.
            LEAKS_IGNORED_HERE;
            window = GameWindow::Open("Spin Brawl effects test", 320, 480, error);
            // The backend comes second because it needs the OpenGL context that the window brings.
            if (window) backend = std::make_unique<GLRenderBackend>();
        }
        if (!window) GTEST_SKIP() << "no window: " << error;
        FontAtlas::FindFontFile(fontFile, fontIndex);
        // The drawable size can differ from the 320 by 480 asked for, as on high-density displays,
        // so the screen, the viewport and the pixel lookups all use the size read back here.
        window->DrawableSize(width, height);
        Screen::SetResolution(width, height);
        backend->SetViewportSize(width, height);
        // Render settings are global, so fog switched on by one test would otherwise reach the
        // next.
        RenderSettings::Reset();
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        // The camera looks along +z, which puts objects at z = 0 ten units in front of it.
        camera->transform->SetPosition({0, 0, -10});
        camera->backgroundColor = Color(0.1f, 0.1f, 0.4f);
    }
    void TearDown() override {
        LEAKS_IGNORED_HERE;
        // The backend goes before the window, while the context that holds its OpenGL objects
        // still exists.
        backend.reset();
        window.reset();
        Screen::Reset();
    }

    /// Draws one frame of the given trails and texts (particles come from the enabled systems).
    void DrawFrame(std::initializer_list<const Renderer*> renderers) {
        // The software driver keeps a little of what it builds at a shader's first draw beyond
        // the context's end.
        LEAKS_IGNORED_HERE;
        backend->BeginFrame(camera);
        for (const Renderer* renderer : renderers) backend->Submit(*renderer);
        backend->EndFrame();
        // The picture is read only after EndFrame; At() then works on this copy until the next
        // DrawFrame.
        backend->ReadPixels(pixels, width, height);
    }
    // The world point must project inside the picture, as the index is not range-checked.
    Rgb At(Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        // Screen y counts up from the bottom, while the pixel rows start at the top: at height
        // 480, screen y 0 is row 479.
        const int y = height - 1 - static_cast<int>(screen.y);
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }

    Runtime runtime;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GLRenderBackend> backend;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    std::string fontFile;
    int fontIndex = 0;
};

TEST_F(GLEffectsPassTest, ParticlesTrailsAndTextShowInTheirColoursInThreeCalls) {
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    sparks->transform->SetPosition({-1.5f, 2.5f, 0});
    // With no speed the particles stay on the emitter, where the test looks, and a 10 second life
    // outlasts the 0.15 seconds run below.
    sparks->main.startSpeed = 0.0f;
    sparks->main.startSize = 2.0f;
    sparks->main.startLifetime = 10.0f;
    sparks->main.startColor = Color(1.0f, 0.1f, 0.1f, 1.0f);
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.burstCount = 4;
    sparks->Play();

    auto* trail = GameObject::Create("shot")->AddComponent<TrailRenderer>();
    trail->time = 10.0f;
    trail->startWidth = trail->endWidth = 1.0f;
    trail->startColor = trail->endColor = Color(0.1f, 1.0f, 0.1f, 1.0f);
    // A frame after each move lets the trail record that position; the pixel checked later, at x =
    // 0, lies between the points at -1 and 1.
    for (float x : {-3.0f, -1.0f, 1.0f}) {
        trail->transform->SetPosition({x, -2.5f, 0});
        runtime.Frame(0.05);
    }
    trail->transform->SetPosition({3.0f, -2.5f, 0});

    auto* text = GameObject::Create("label")->AddComponent<TextRenderer>();
    text->transform->SetPosition({1.5f, 2.5f, 0});
    text->text = "金";
    text->characterSize = 3.0f;
    text->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    text->outlineColor = Color(0.0f, 0.0f, 0.0f, 1.0f);

    // The sparks are not in the list because the backend finds enabled particle systems itself.
    DrawFrame({trail, text});

    const Rgb spark = At({-1.5f, 2.5f, 0});
    // The weak channels are 0.1 * 255, about 26, so the limits of 180 and 90 leave room for
    // blending and rounding.
    EXPECT_GT(spark.r, 180);
    EXPECT_LT(spark.g, 90);
    const Rgb ribbon = At({0.0f, -2.5f, 0});
    EXPECT_GT(ribbon.g, 180);
    EXPECT_LT(ribbon.r, 90);
    const Rgb empty = At({0.0f, 0.0f, 0});
    EXPECT_LT(empty.r + empty.g, 80) << "the background between them";

    // The glyph's ink is white and its outline darker than the background.
    if (fontFile.empty()) return;
    // Counts pixels in a box of 2.6 units around the text's centre instead of probing one point,
    // since the strokes' places depend on the font found.
    const auto inkAndOutline = [&](int& white, int& dark) {
        const Vector3 low = camera->WorldToScreenPoint({0.2f, 1.2f, 0});
        const Vector3 high = camera->WorldToScreenPoint({2.8f, 3.8f, 0});
        white = dark = 0;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
                white += p[0] > 200 && p[1] > 200 && p[2] > 200;
                // The background is about 26, 26, 102, so it fails all three limits and only the
                // outline counts as dark.
                dark += p[0] < 15 && p[1] < 15 && p[2] < 40;
            }
    };
    int white = 0, dark = 0;
    inkAndOutline(white, dark);
    EXPECT_GT(white, 100);
    EXPECT_GT(dark, 50);
    EXPECT_EQ(backend->LastFrameDrawCalls(), 3);

    // A character first seen later reaches the texture already made.
    text->text = "银";
    DrawFrame({trail, text});
    inkAndOutline(white, dark);
    EXPECT_GT(white, 100);
}

TEST_F(GLEffectsPassTest, FogCoversFarParticlesAndNothingDrawsWithoutEffects) {
    RenderSettings::Global().fog = true;
    RenderSettings::Global().fogColor = Color(0.0f, 1.0f, 1.0f);
    RenderSettings::Global().fogStartDistance = 0.0f;
    RenderSettings::Global().fogEndDistance = 10.0f;
    auto* far = GameObject::Create("far sparks")->AddComponent<ParticleSystem>();
    // The particles are 30 units from the camera, well past the fog's end at 10, so the fog colour
    // should replace their red entirely.
    far->transform->SetPosition({0, 0, 20});
    far->main.startSpeed = 0.0f;
    far->main.startSize = 6.0f;
    far->main.startLifetime = 10.0f;
    far->main.startColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    far->emission.rateOverTime = 0.0f;
    far->emission.burstCount = 3;
    // No runtime frame follows, so the burst has to be alive as soon as Play() returns.
    far->Play();
    DrawFrame({});
    const Rgb fogged = At({0, 0, 20});
    EXPECT_LT(fogged.r, 60);
    // The background's green is only about 26, so a high value here also shows that the particles
    // were drawn.
    EXPECT_GT(fogged.g, 180);
    EXPECT_EQ(backend->LastFrameDrawCalls(), 1);

    // With a rate of zero nothing refills the system, and an empty one must not cost a draw call.
    far->Clear();
    DrawFrame({});
    EXPECT_EQ(backend->LastFrameDrawCalls(), 0);
}

} // namespace
