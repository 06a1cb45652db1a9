/*
 * Checks where the layout puts elements, what canvas groups pass down to them, which element a
 * raycast hits, and how panels fade in and out. The layout, group and raycast tests set fields,
 * call Canvas::LayoutAll and then read the results. The fade tests step the main loop through
 * RealSeconds instead, since a fade advances with the frames. Expected numbers build on the
 * fixture's 720 x 1280 screen, where one canvas unit is one pixel, unless a case sets another
 * size.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using uitest::UIFixture;

namespace {

class UILayoutTest : public UIFixture {};

// Position and size are in canvas units; min and max are the expected screen pixels, counted from
// the bottom-left corner with y upward.
struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    Vector2 min, max;
};

TEST_F(UILayoutTest, RectsFollowAnchorsPivotsScaleAndScreenSize) {
    // On 1080 x 1920 a unit is 1.5 pixels, so a centred 100 x 50 covers 540 -/+ 75 by 960 -/+
    // 37.5. Size is added to the span between the anchors: stretched, -40 leaves 720 - 40 = 680
    // units, or 1020 pixels, from 30 to 1050. In landscape a unit is 1080 / 1280 = 0.84375 pixels,
    // taken from the height and not from 1920 / 720.
    const LayoutCase cases[] = {
        {"centred on the reference screen", 720, 1280, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1,
         {310, 615}, {410, 665}},
        {"centred on a larger portrait screen: units grow 1.5 times", 1080, 1920, {0.5f, 0.5f}, {0.5f, 0.5f},
         {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {465, 922.5f}, {615, 997.5f}},
        {"top-left corner with its pivot there", 720, 1280, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, 1,
         {20, 1150}, {220, 1250}},
        {"stretched with a margin", 1080, 1920, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 1, {30, 30},
         {1050, 1890}},
        {"scaled about a bottom-left pivot", 720, 1280, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, 2,
         {360, 640}, {560, 840}},
        {"landscape: the height decides the scale", 1920, 1080, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, 1,
         {1920 - 110 * 0.84375f, 10 * 0.84375f}, {1920 - 10 * 0.84375f, 110 * 0.84375f}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetResolution(c.screenWidth, c.screenHeight);
        // Element sets both anchors and the pivot to one point; the lines below replace all three,
        // while the position and size given here stay.
        RectTransform* rect = Element("panel", {}, c.position, c.size);
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->transform->SetLocalScale({c.scale, c.scale, 1.0f});
        Canvas::LayoutAll();
        EXPECT_NEAR(rect->WorldRect().min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(rect->WorldRect().min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(rect->WorldRect().max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(rect->WorldRect().max.y, c.max.y, 1e-3f);
        Destroy(rect->gameObject);
        Frames(1);
    }
}

TEST_F(UILayoutTest, AChildsOffsetsGrowWithTheScaleOfItsParent) {
    RectTransform* parent = Element("parent", {0.5f, 0.5f}, {0, 0}, {100, 100});
    // With the pivot moved to its bottom-left corner, the parent starts at the screen centre (360,
    // 640) and its scale of 2 grows it up and to the right from there.
    parent->pivot = {0, 0};
    parent->transform->SetLocalScale({2, 2, 1});
    RectTransform* child = Element("child", {0, 0}, {10, 10}, {10, 10}, parent);
    child->pivot = {0, 0};
    Canvas::LayoutAll();
    // The child's offset and its size are both doubled: 360 + 10 * 2 = 380, 640 + 10 * 2 = 660,
    // and the right edge is 380 + 10 * 2 = 400.
    EXPECT_FLOAT_EQ(child->WorldRect().min.x, 380.0f);
    EXPECT_FLOAT_EQ(child->WorldRect().min.y, 660.0f);
    EXPECT_FLOAT_EQ(child->WorldRect().max.x, 400.0f);
    EXPECT_FLOAT_EQ(child->PixelsPerUnit(), 2.0f);
}

TEST_F(UILayoutTest, CanvasGroupsMultiplyDownTheTree) {
    RectTransform* outer = Element("outer", {0.5f, 0.5f}, {}, {400, 400});
    auto* outerGroup = outer->gameObject->AddComponent<CanvasGroup>();
    RectTransform* inner = Element("inner", {0.5f, 0.5f}, {}, {200, 200}, outer);
    auto* innerGroup = inner->gameObject->AddComponent<CanvasGroup>();
    RectTransform* leaf = Element("leaf", {0.5f, 0.5f}, {}, {100, 100}, inner);
    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable, outerBlocks, innerBlocks;
        float alpha;
        bool interactable, blocks;
    };
    // Alphas multiply, as in 0.5 * 0.5 = 0.25, while the two flags hold only if both groups set
    // them: an outer false wins over an inner true, and the reverse. The leaf has no group, so
    // what it reports is wholly inherited.
    const Case cases[] = {
        {1.0f, 1.0f, true, true, true, true, 1.0f, true, true},
        {0.5f, 0.5f, true, true, true, true, 0.25f, true, true},
        {0.5f, 1.0f, false, true, true, true, 0.5f, false, true},
        {1.0f, 0.2f, true, false, false, true, 0.2f, false, false},
        {1.0f, 1.0f, true, true, true, false, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        outerGroup->alpha = c.outerAlpha;
        innerGroup->alpha = c.innerAlpha;
        outerGroup->interactable = c.outerInteractable;
        innerGroup->interactable = c.innerInteractable;
        outerGroup->blocksRaycasts = c.outerBlocks;
        innerGroup->blocksRaycasts = c.innerBlocks;
        Canvas::LayoutAll();
        EXPECT_FLOAT_EQ(leaf->Alpha(), c.alpha);
        EXPECT_EQ(leaf->Interactable(), c.interactable);
        EXPECT_EQ(leaf->BlocksRaycasts(), c.blocks);
    }
}

TEST_F(UILayoutTest, RaycastFindsTheTopmostTargetAndSkipsWhatDoesNotBlock) {
    RectTransform* below = Element("below", {0.5f, 0.5f}, {}, {200, 200});
    below->gameObject->AddComponent<UIImage>();
    RectTransform* above = Element("above", {0.5f, 0.5f}, {}, {100, 100});
    auto* aboveImage = above->gameObject->AddComponent<UIImage>();
    const Vector2 centre{360, 640};
    Canvas::LayoutAll();
    EXPECT_EQ(Canvas::Raycast(centre), above) << "a later sibling draws above";
    // x = 440 lies past the upper element's right edge at 410 but within the lower one's at 460.
    EXPECT_EQ(Canvas::Raycast({360 + 80, 640}), below) << "outside the upper one";
    EXPECT_EQ(Canvas::Raycast({10, 10}), nullptr);

    aboveImage->raycastTarget = false;
    Canvas::LayoutAll();
    EXPECT_EQ(Canvas::Raycast(centre), below);
    // Switched back on so that the next check depends on the group's flag alone.
    aboveImage->raycastTarget = true;
    above->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Canvas::LayoutAll();
    EXPECT_EQ(Canvas::Raycast(centre), below);
    below->gameObject->SetActive(false);
    Canvas::LayoutAll();
    EXPECT_EQ(Canvas::Raycast(centre), nullptr) << "inactive elements take nothing";

    // A canvas sorted higher is above every element of a lower one, whenever it was made.
    below->gameObject->SetActive(true);
    GameObject* popupRoot = GameObject::Create("popup canvas");
    popupRoot->AddComponent<RectTransform>();
    popupRoot->AddComponent<Canvas>()->sortOrder = 5;
    // The popup canvas is the newer one, but 10 beats its 5, so the older canvas has to win.
    // Setting this to 0 further down reverses the result with nothing else changed.
    canvas->sortOrder = 10;
    GameObject* popup = GameObject::Create("popup", popupRoot->transform);
    popup->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {50, 50});
    popup->AddComponent<UIImage>();
    Canvas::LayoutAll();
    // "above" still has its group's raycasts off, so "below" is the hit within the fixture's
    // canvas.
    EXPECT_EQ(Canvas::Raycast(centre), below);
    canvas->sortOrder = 0;
    Canvas::LayoutAll();
    EXPECT_EQ(Canvas::Raycast(centre), popup->GetComponent<RectTransform>());
}

TEST_F(UILayoutTest, FadesRunOnRealTimeWhateverTheTimeScale) {
    RectTransform* panel = Element("panel", {0.5f, 0.5f}, {}, {100, 100});
    auto* group = panel->gameObject->AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Hide(group);
    EXPECT_FALSE(panel->gameObject->ActiveSelf());
    // At this scale 0.4 real seconds are 0.04 scaled ones, so a fade on scaled time would be
    // nowhere near its end when the checks below expect it to be done.
    Time::SetTimeScale(0.1f);
    int done = 0;
    CanvasGroupExtensions::ShowFadeIn(group, 0.25f, 0.1f, [&] { done++; });
    EXPECT_TRUE(panel->gameObject->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    // Past the delay of 0.1 and 0.1 into the fade of 0.25, so alpha has to be strictly between its
    // two ends.
    RealSeconds(0.2);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable) << "no presses until fully shown";
    // Brings the total to 0.4 seconds, beyond the 0.1 + 0.25 that the delay and fade need.
    RealSeconds(0.2);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(done, 1);

    CanvasGroupExtensions::HideFadeOut(group, 0.25f);
    EXPECT_FALSE(group->interactable) << "stops taking presses at once";
    RealSeconds(0.3);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(panel->gameObject->ActiveSelf());
}

// Shown again while it fades out (or hidden while it fades in), a panel ends as it was last asked.
TEST_F(UILayoutTest, AShowOrHideTakesOverFromAFadeStillRunning) {
    RectTransform* panel = Element("panel", {0.5f, 0.5f}, {}, {100, 100});
    auto* group = panel->gameObject->AddComponent<CanvasGroup>();
    CanvasGroupExtensions::Show(group);
    CanvasGroupExtensions::HideFadeOut(group, 0.25f);
    // Stops within the fade-out, which has 0.15 seconds left to run when the panel is shown again.
    RealSeconds(0.1);
    CanvasGroupExtensions::ShowFadeIn(group, 0.25f);
    // Long enough for both the new fade-in and the rest of the old fade-out to end, so a leftover
    // ending of the old one would show in the checks.
    RealSeconds(0.5);
    EXPECT_TRUE(panel->gameObject->ActiveSelf()) << "the old fade-out switched the panel off";
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);

    // The opposite order: an immediate Hide cuts off a fade-in, and its completion callback must
    // not run later either, so the count stays 0.
    int shown = 0;
    CanvasGroupExtensions::ShowFadeIn(group, 0.25f, 0.0f, [&] { ++shown; });
    RealSeconds(0.1);
    CanvasGroupExtensions::Hide(group);
    RealSeconds(0.5);
    EXPECT_FALSE(panel->gameObject->ActiveSelf());
    EXPECT_FALSE(group->interactable) << "the old fade-in made a hidden panel take presses";
    EXPECT_EQ(shown, 0);
}

} // namespace
