/*
 * Checks that the kept canvas layout is renewed when something it reads changes, and is left alone
 * otherwise. The fixture builds a small tree of panel, button and badge; the tests alter it and
 * compare the result with a forced layout, with raycasts and draw data, or with the count of
 * layouts done. Canvas::LayoutAll may reuse the kept layout, whereas canvas->Layout computes a new
 * one, and the first test rests on that difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIDrawData.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using uitest::UIFixture;

namespace {

// The layout is kept until something it reads changes: these tests change each such input once
// and check that whoever asks next (raycast, draw data) sees the new layout in the same frame.
class UILayoutCacheTest : public UIFixture {
public: // the cases below change the tree through the fixture
    using UIFixture::Element;
    using UIFixture::canvas;

    // The button hangs under the panel and the badge under the button, so a change to the panel
    // has to reach two levels down. The button alone has an image, which makes it the one thing
    // here that can be hit or drawn.
    UILayoutCacheTest() {
        panel = Element("panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
        group = panel->gameObject->AddComponent<CanvasGroup>();
        button = Image(Element("button", {0.5f, 0.5f}, {0, 0}, {100, 100}, panel));
        badge = Element("badge", {1, 1}, {0, 0}, {20, 20}, button->Rect());
    }
    UIImage* Image(RectTransform* rect) {
        auto* image = rect->gameObject->AddComponent<UIImage>();
        image->color = {1, 1, 1, 1};
        return image;
    }

    // All that the layout yields for one element. Floats are compared exactly, because a kept and
    // a fresh layout of the same inputs should agree to the last bit.
    struct Laid {
        RectTransform* rect;
        UIScreenRect screen;
        float pixelsPerUnit, alpha;
        bool interactable, blocks;
        bool operator==(const Laid& o) const {
            return rect == o.rect && screen.min == o.screen.min && screen.max == o.screen.max &&
                   pixelsPerUnit == o.pixelsPerUnit && alpha == o.alpha && interactable == o.interactable &&
                   blocks == o.blocks;
        }
    };
    // Keeps the order of Elements(), so two snapshots also differ when elements are added, removed
    // or merely re-ordered.
    std::vector<Laid> Snapshot() const {
        std::vector<Laid> out;
        for (RectTransform* r : canvas->Elements())
            out.push_back({r, r->WorldRect(), r->PixelsPerUnit(), r->Alpha(), r->Interactable(), r->BlocksRaycasts()});
        return out;
    }

    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    UIImage* button = nullptr;
    RectTransform* badge = nullptr;
};

TEST_F(UILayoutCacheTest, EveryInputOfTheLayoutInvalidatesIt) {
    struct Case {
        const char* name;
        std::function<void(UILayoutCacheTest&)> change;
    };
    // The cases share one tree and their changes add up, so their order matters. When "re-ordered"
    // runs, the badge has already left for the canvas and the button is the panel's only child,
    // which is why that case adds "top" to have a sibling to trade places with. "an element added"
    // then hangs its element under the moved badge.
    const Case cases[] = {
        {"anchored position", [](UILayoutCacheTest& t) { t.button->Rect()->anchoredPosition = {40, -30}; }},
        {"one coordinate of the position", [](UILayoutCacheTest& t) { t.panel->anchoredPosition.x = 75; }},
        {"size", [](UILayoutCacheTest& t) { t.button->Rect()->sizeDelta = {150, 60}; }},
        {"anchors", [](UILayoutCacheTest& t) { t.button->Rect()->anchorMin = {0, 0}; }},
        {"pivot", [](UILayoutCacheTest& t) { t.panel->pivot = {0, 1}; }},
        {"scale", [](UILayoutCacheTest& t) { t.panel->transform->SetLocalScale({1.5f, 0.5f, 1}); }},
        {"group alpha", [](UILayoutCacheTest& t) { t.group->alpha = 0.25f; }},
        {"group interactable", [](UILayoutCacheTest& t) { t.group->interactable = false; }},
        {"group raycasts", [](UILayoutCacheTest& t) { t.group->blocksRaycasts = false; }},
        {"a group added", [](UILayoutCacheTest& t) { t.button->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
        {"re-parented", [](UILayoutCacheTest& t) { t.badge->transform->SetParent(t.canvas->transform, false); }},
        {"re-ordered", [](UILayoutCacheTest& t) { t.button->transform->SetAsFirstSibling(); t.Element("top", {0.5f, 0.5f}, {}, {5, 5}, t.panel); t.button->transform->SetAsLastSibling(); }},
        {"an element added", [](UILayoutCacheTest& t) { t.Element("new", {0, 0}, {10, 10}, {30, 30}, t.badge); }},
        {"an element switched off", [](UILayoutCacheTest& t) { t.badge->gameObject->SetActive(false); }},
        {"the screen size", [](UILayoutCacheTest&) { Screen::SetResolution(1080, 1920); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas::LayoutAll();
        const std::vector<Laid> before = Snapshot();
        c.change(*this);
        Canvas::LayoutAll();
        const std::vector<Laid> cached = Snapshot();
        // Guards the case itself: if the change had no effect on the layout, a stale layout would
        // equal a fresh one and the last check would pass for nothing.
        EXPECT_FALSE(cached == before) << "the change moved nothing, so the case shows nothing";
        // Laid out directly at the current screen size, past the reuse in LayoutAll, to give the
        // reference for the kept result.
        canvas->Layout(Screen::Width(), Screen::Height());
        EXPECT_TRUE(cached == Snapshot()) << "the kept layout differs from a fresh one";
    }
}

TEST_F(UILayoutCacheTest, AnElementMovedMidFrameIsHitAndDrawnAtItsNewPlace) {
    UIDrawData data;
    script.Press({360, 640});
    // Lets the scripted press reach the event system before it is asked about the pointer.
    Frames(2);
    ASSERT_TRUE(UIEventSystem::IsPointerOverUI());
    // A handler moves the button away in the same frame: the raycast and the draw data follow.
    panel->anchoredPosition = {-250, 0};
    // No frame and no LayoutAll run after the move, so the query itself has to notice it. The
    // button now covers x 60 to 160 and the pointer is still at 360.
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI());
    EXPECT_EQ(Canvas::Raycast({360 - 250, 640}), button->Rect());
    data.Build();
    ASSERT_FALSE(data.Vertices().empty());
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : data.Vertices()) {
        minX = std::min(minX, v.position[0]);
        maxX = std::max(maxX, v.position[0]);
    }
    // The button is the only thing drawn, so the vertex bounds are its rect: centre 360 - 250 =
    // 110, half width 50, giving 60 to 160.
    EXPECT_FLOAT_EQ(minX, 360 - 250 - 50);
    EXPECT_FLOAT_EQ(maxX, 360 - 250 + 50);
}

TEST_F(UILayoutCacheTest, AStillFrameLaysOutNothingAndAMovingOneOnce) {
    UIDrawData data;
    script.Press({360, 640});
    Frames(2);
    data.Build();
    // Read after two frames and a build, so that the first layouts of the new tree are not counted
    // against the still frames.
    const int settled = Canvas::LayoutCount();
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        UIEventSystem::IsPointerOverUI();
        data.Build();
    }
    EXPECT_EQ(Canvas::LayoutCount(), settled) << "nothing moved";
    // The fade lasts one second and the loop covers 5/60 of it, so alpha is still changing in each
    // frame checked.
    group->TweenAlpha(0.0f, 1.0f);
    for (int i = 0; i < 5; ++i) {
        const int before = Canvas::LayoutCount();
        Frames(1);
        UIEventSystem::IsPointerOverUI();
        data.Build();
        // The frame, the pointer query and the build may each ask for the layout, yet they have to
        // share one: a count of +2 would mean that one of them laid out again with nothing
        // changed.
        EXPECT_EQ(Canvas::LayoutCount(), before + 1) << "one layout in frame " << i << " of the fade";
    }
}

} // namespace
