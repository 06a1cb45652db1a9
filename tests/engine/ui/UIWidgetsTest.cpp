/*
 * Drives the button, toggle, radio control and slider as a player would, with a scripted pointer
 * and measured time. Each test builds its widgets with Element, queues pointer actions on the
 * fixture's script or calls the widget directly, then runs frames or real seconds before it reads
 * the state back. The toggle and radio tests also lower the time scale, which shows that their
 * slides do not depend on game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRadioButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggleButton.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using uitest::UIFixture;

namespace {

class UIWidgetsTest : public UIFixture {
protected:
    /// A 200 x 100 button in the middle of the screen (360, 640), with a label that takes no raycasts.
    UIButton* MakeButton() {
        RectTransform* rect = Element("button", {0.5f, 0.5f}, {}, {200, 100});
        rect->gameObject->AddComponent<UIImage>();
        auto* button = rect->gameObject->AddComponent<UIButton>();
        // The counter belongs to the fixture, not to the button, so it adds up over every button a
        // test makes.
        button->onClick.AddListener([this] { clicks++; });
        RectTransform* label = Element("label", {0.5f, 0.5f}, {}, {200, 100}, rect);
        label->gameObject->AddComponent<UIText>()->text = "OK";
        return button;
    }
    int clicks = 0;
};

TEST_F(UIWidgetsTest, AButtonClicksOnlyWhenPressAndReleaseAreBothOverIt) {
    // The button covers x 260 to 460 and y 590 to 690. So onEdge lies 5 units inside one corner,
    // and off keeps the same x but lies 210 units beyond the edge at y 690.
    const Vector2 on{360, 640}, onEdge{455, 685}, off{360, 900};
    struct Case {
        const char* name;
        Vector2 press, release;
        bool interactable, groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", on, onEdge, true, true, 1},
        {"released off it", on, off, true, true, 0},
        {"pressed off it, released on it", off, on, true, true, 0},
        {"not interactable", on, on, false, true, 0},
        {"a group above is not interactable", on, on, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier cases left their clicks in the shared counter.
        clicks = 0;
        UIButton* button = MakeButton();
        button->interactable = c.interactable;
        // The group sits on the button's own object, and its flag counts as well as the button's:
        // the last case leaves the button interactable and still expects no click.
        button->gameObject->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        Frames(1);
        script.Press(c.press);
        Frames(2);
        script.MoveTo(c.release);
        Frames(1);
        script.Release(c.release);
        Frames(2);
        EXPECT_EQ(clicks, c.clicks);
        // The next case puts its button in the same place, so this one has to go first. A leftover
        // would add to the same counter and could take the press.
        Destroy(button->gameObject);
        Frames(1);
    }
}

TEST_F(UIWidgetsTest, APressOnTheUIIsOverUIAndTheButtonShowsItsState) {
    UIButton* button = MakeButton();
    auto* image = button->gameObject->GetComponent<UIImage>();
    Frames(1);
    EXPECT_EQ(image->stateTint, button->normalColor);
    script.Press({360, 640});
    Frames(1);
    EXPECT_TRUE(UIEventSystem::IsPointerOverUI());
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->stateTint, button->pressedColor);
    script.Release({360, 640});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // The pointer leaves only after the release, so no press is held when the over-UI flag is
    // read. At x 100 it is well left of the button, which begins at x 260.
    script.MoveTo({100, 100});
    Frames(1);
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI()) << "a press here steers the hero";
    // No pointer event follows this change, so the button must pick up the disabled tint from the
    // flag within one frame.
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(image->stateTint, button->disabledColor);
}

TEST_F(UIWidgetsTest, TheToggleHandleSlidesOnRealTimeUnderSlowMotion) {
    RectTransform* root = Element("toggle", {0.5f, 0.5f}, {}, {120, 50});
    auto* state = root->gameObject->AddComponent<UIImage>();
    auto* toggle = root->gameObject->AddComponent<UIToggleButton>();
    toggle->stateColor = state;
    toggle->onColor = {UIShape::Rounded, 25.0f, 0.0f, {0.2f, 0.8f, 0.2f, 1.0f}};
    toggle->offColor = {UIShape::Rounded, 25.0f, 0.0f, {0.5f, 0.5f, 0.5f, 1.0f}};
    toggle->handle = Element("handle", {0.5f, 0.5f}, {}, {50, 50}, root);
    // The second argument turns the slide off: the handle is already at its resting place although
    // no frame has run since. The end positions are -40 and 40.
    toggle->SetOn(false, false);
    EXPECT_EQ(toggle->handle->anchoredPosition.x, -40.0f);
    EXPECT_EQ(state->sprite, toggle->offColor);

    // At this scale the 0.25 real seconds waited below are only 0.0125 s of game time, so a slide
    // on game time would hardly have left -40 when the test expects it at 40.
    Time::SetTimeScale(0.05f);
    toggle->SetOn(true, true);
    // The background changes at once; only the handle takes time.
    EXPECT_EQ(state->sprite, toggle->onColor);
    // This stops inside the slide, so both bounds below are strict. With the further 0.15 s the
    // total is 0.25 s, by which time the slide must be over.
    RealSeconds(0.1);
    EXPECT_GT(toggle->handle->anchoredPosition.x, -40.0f);
    EXPECT_LT(toggle->handle->anchoredPosition.x, 40.0f);
    RealSeconds(0.15);
    // The comparison is exact, so the slide has to finish on the target itself and not merely near
    // it.
    EXPECT_EQ(toggle->handle->anchoredPosition.x, 40.0f);
    // Switching back mid-slide kills the first slide instead of fighting it.
    toggle->SetOn(false, true);
    RealSeconds(0.05);
    // This reverses a slide that is 0.05 s old. If that slide went on, it would keep pulling the
    // handle towards -40 and the last check could fail.
    toggle->SetOn(true, true);
    RealSeconds(0.25);
    EXPECT_EQ(toggle->handle->anchoredPosition.x, 40.0f);
}

TEST_F(UIWidgetsTest, TheRadioControlPicksTheNearestOptionAndSlidesAtOneItemPerAnimationTime) {
    RectTransform* root = Element("radio", {0.5f, 0.5f}, {}, {120, 40});
    root->gameObject->AddComponent<UIImage>();
    auto* radio = root->gameObject->AddComponent<UIRadioButton>();
    radio->handle = Element("handle", {0.5f, 0.5f}, {}, {40, 40}, root);
    for (int i = 0; i < 3; ++i) {
        // The three options get their centres at -40, 0 and 40, the values that CenterX must
        // return in the same order.
        RectTransform* option = Element("option", {0.5f, 0.5f}, {-40.0f + 40.0f * i, 0}, {40, 40}, root);
        radio->options.push_back(option->gameObject->AddComponent<UIText>());
    }
    std::vector<int> changes;
    radio->onSelectedChanged.AddListener([&](int index) { changes.push_back(index); });
    EXPECT_EQ(radio->CenterX(), (std::vector<float>{-40.0f, 0.0f, 40.0f}));
    // This call moves the handle without a slide but still notifies listeners: it is the source of
    // the first 0 in the list of changes checked at the end.
    radio->SetSelected(0, false);
    EXPECT_EQ(radio->handle->anchoredPosition.x, -40.0f);
    EXPECT_EQ(radio->options[0]->color, radio->onTextColor);
    EXPECT_EQ(radio->options[2]->color, radio->offTextColor);

    Time::SetTimeScale(0.1f);
    Frames(1);
    // A click just right of the middle of the right-hand option (screen x 360 + 45).
    script.Tap({405, 640});
    RealSeconds(0.3);
    EXPECT_EQ(radio->Selected(), 2);
    EXPECT_LT(radio->handle->anchoredPosition.x, 40.0f) << "a slide of two items takes 0.4 s";
    // The total is now 0.45 s of real time, past the 0.4 s that two items take at 0.2 s each. In
    // game time it is only 0.045 s.
    RealSeconds(0.15);
    EXPECT_EQ(radio->handle->anchoredPosition.x, 40.0f);
    EXPECT_EQ(radio->options[2]->color, radio->onTextColor);
    EXPECT_EQ(radio->options[0]->color, radio->offTextColor);
    // A click on the chosen option changes nothing; a tie between two centres goes to the first.
    script.Tap({400, 640});
    Frames(2);
    script.Tap({340, 640});
    Frames(2);
    // The tap at x 400 falls on option 2, already chosen, and adds no entry. The tap at x 340 is
    // at -20, which is 20 away from both -40 and 0, so the first option wins.
    EXPECT_EQ(changes, (std::vector<int>{0, 2, 0}));
}

TEST_F(UIWidgetsTest, TheSliderFillFollowsItsClampedValue) {
    RectTransform* bar = Element("bar", {0.5f, 0.5f}, {}, {400, 20});
    auto* slider = bar->gameObject->AddComponent<UISlider>();
    // The fill has no size of its own, so the width and height measured below come from the bar
    // and the slider's value.
    RectTransform* fill = Element("fill", {0, 0}, {}, {0, 0}, bar);
    fill->pivot = {0, 0};
    slider->fillRect = fill;
    // Each pair is a value and the expected width on a bar 400 wide: 0.25 gives 100, 1.5 is held
    // to 1 and gives 400, and -1 is held to 0.
    const float cases[][2] = {{0.25f, 100.0f}, {1.5f, 400.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        slider->SetValue(c[0]);
        // No frame runs in this test, so the layout is brought up to date by hand before the
        // rectangle is read.
        Canvas::LayoutAll();
        EXPECT_FLOAT_EQ(fill->WorldRect().Size().x, c[1]);
        EXPECT_FLOAT_EQ(fill->WorldRect().Size().y, 20.0f);
    }
}

} // namespace
