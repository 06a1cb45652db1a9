// The UI drawn in a real window (skipped when none can be opened): a panel and a disc show in
// their colours where the canvas puts them, over the cleared frame, in one draw call; a frame with
// no canvas draws nothing more.
#include "engine/render/GLUIPass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include "tests/support/DriverLeaks.h"

using namespace engine;

namespace {

class GLUIPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas::ResetForTests();
        std::string error;
        {
            LEAKS_IGNORED_HERE;
            window = GameWindow::Open("Spin Brawl UI test", 320, 480, error);
            if (window) backend = std::make_unique<GLRenderBackend>();
        }
        if (!window) GTEST_SKIP() << "no window: " << error;
        window->DrawableSize(width, height);
        Screen::SetResolution(width, height);
        backend->SetViewportSize(width, height);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->backgroundColor = Color(0.0f, 0.0f, 0.0f);
    }
    void TearDown() override {
        LEAKS_IGNORED_HERE;
        backend.reset();
        window.reset();
        Screen::Reset();
        Canvas::ResetForTests();
    }
    void DrawFrame() {
        LEAKS_IGNORED_HERE;
        backend->BeginFrame(camera);
        backend->EndFrame();
        backend->ReadPixels(pixels, width, height);
    }
    /// The pixel at x, y from the bottom-left corner, as red, green, blue.
    std::vector<int> At(int x, int y) const {
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    UIImage* Image(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color, UIShape shape) {
        GameObject* object = GameObject::Create("image", parent);
        object->AddComponent<RectTransform>()->Place(anchor, position, size);
        auto* image = object->AddComponent<UIImage>();
        image->color = color;
        image->sprite.shape = shape;
        image->sprite.cornerRadius = 30.0f;
        return image;
    }

    Runtime runtime;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GLRenderBackend> backend;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(GLUIPassTest, APanelAndADiscShowWhereTheCanvasPutsThemInOneCall) {
    DrawFrame();
    const int emptyCalls = backend->LastFrameDrawCalls();
    EXPECT_EQ(At(width / 2, height / 2), (std::vector<int>{0, 0, 0})) << "no canvas: nothing drawn";

    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Image(root->transform, {0.5f, 0.5f}, {0, 0}, {400, 400}, {1, 0, 0, 1}, UIShape::Rounded);
    Image(root->transform, {0, 1}, {100, -100}, {120, 120}, {0, 1, 0, 1}, UIShape::Disc);
    DrawFrame();
    EXPECT_EQ(backend->LastFrameDrawCalls(), emptyCalls + 1);
    EXPECT_EQ(At(width / 2, height / 2), (std::vector<int>{255, 0, 0}));
    const float k = Canvas::ScaleFactor(width, height);
    const int discX = static_cast<int>(100 * k), discY = height - static_cast<int>(100 * k);
    EXPECT_EQ(At(discX, discY), (std::vector<int>{0, 255, 0}));
    // The panel's rounded corner leaves its very corner pixel clear; the edge's middle is filled.
    const int half = static_cast<int>(200 * k);
    EXPECT_EQ(At(width / 2 - half + 1, height / 2 - half + 1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(At(width / 2 - half + 2, height / 2), (std::vector<int>{255, 0, 0}));
}

} // namespace
