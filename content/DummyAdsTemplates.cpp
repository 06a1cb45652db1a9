/*
 * Builds the simulated ads' popup and banner from plain UI objects under the overlay transform it
 * is given. Solid and Text each put one component on a rect, and Button combines them with a
 * UIButton. Both builders assemble a tree, switch its root off at the end and return pointers into
 * it, through which it is later filled and shown. UseDummyAdsLook only registers the builders, so
 * that call creates no objects itself.
 */
#include "content/DummyAdsTemplates.h"

#include "content/UIElements.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using engine::Color;
using engine::RectTransform;
using engine::UIImage;
using engine::UIText;
using engine::Vector2;
using Velto::Mob::Internal::Ads::DummyNativeAds;

namespace content {

namespace {

constexpr Color BACKDROP{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Color BOX_GREY{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color MESSAGE_GREY{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color BUTTON_TEXT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GO_GREEN{0.0f, 0.843f, 0.443f, 0.8f};
constexpr Color FAIL_RED{1.0f, 0.235f, 0.235f, 0.8f};

constexpr Vector2 BOX_POSITION{0.0f, 50.0f};
constexpr Vector2 BOX_SIZE{480.0f, 360.0f};
constexpr Vector2 MESSAGE_POSITION{0.0f, 60.0f};
constexpr Vector2 MESSAGE_SIZE{400.0f, 120.0f};
constexpr float MESSAGE_FONT_SIZE = 32.0f;
constexpr Vector2 BUTTON_SIZE{200.0f, 80.0f};
constexpr float BUTTON_FONT_SIZE = 28.0f;
constexpr Vector2 OK_POSITION{0.0f, -80.0f};
// The pair sits side by side: 200 wide around x = 110 and x = -110, the buttons cover 10 to 210
// and -210 to -10, within the box's half-width of 240. OK covers -100 to 100 and so overlaps both;
// showing it with either would stack buttons.
constexpr Vector2 SUCCESS_POSITION{110.0f, -80.0f};
constexpr Vector2 FAILURE_POSITION{-110.0f, -80.0f};
constexpr float BANNER_FONT_SIZE = 40.0f;

/// A solid image that takes the pointer: in the overlay nothing may reach the game beneath.
UIImage* Solid(RectTransform* rect, Color color) {
    auto* image = rect->gameObject->AddComponent<UIImage>();
    image->color = color;
    return image;
}

UIText* Text(RectTransform* rect, const char* text, float size, Color color) {
    auto* label = rect->gameObject->AddComponent<UIText>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    return label;
}

// The fill image and the UIButton share one object, while the caption is a child of the same size
// and so moves and hides with it.
engine::UIButton* Button(const char* name, engine::Transform* box, Vector2 position, const char* label, Color color) {
    RectTransform* rect = Element(name, box, {0.5f, 0.5f}, position, BUTTON_SIZE);
    Solid(rect, color);
    Text(Element("Text", rect->transform, {0.5f, 0.5f}, {}, BUTTON_SIZE), label, BUTTON_FONT_SIZE, BUTTON_TEXT);
    return rect->gameObject->AddComponent<engine::UIButton>();
}

} // namespace

DummyNativeAds::PopupAdPanel BuildDummyAdsPopupPanel(engine::Transform& overlay) {
    DummyNativeAds::PopupAdPanel parts;
    auto* backdrop = engine::GameObject::Create("PopupAdPanel", &overlay)->AddComponent<RectTransform>();
    backdrop->Stretch();
    Solid(backdrop, BACKDROP);
    parts.panel = backdrop->gameObject;

    parts.box = Element("Box", backdrop->transform, {0.5f, 0.5f}, BOX_POSITION, BOX_SIZE);
    Solid(parts.box, BOX_GREY);
    // The message's lines share its rect evenly, top to bottom.
    RectTransform* message = Element("Message", parts.box->transform, {0.5f, 0.5f}, MESSAGE_POSITION, MESSAGE_SIZE);
    const float lineHeight = MESSAGE_SIZE.y / DummyNativeAds::MESSAGE_LINES;
    for (int i = 0; i < DummyNativeAds::MESSAGE_LINES; ++i) {
        // Centre of line i, measured from the middle of the message rect: from the top edge at
        // +60, go down i and a half lines. Were there three lines, each would be 40 high, with
        // centres at 40, 0 and -40.
        const float y = MESSAGE_SIZE.y * 0.5f - lineHeight * (static_cast<float>(i) + 0.5f);
        RectTransform* line = Element("Line", message->transform, {0.5f, 0.5f}, {0.0f, y}, {MESSAGE_SIZE.x, lineHeight});
        parts.messageLines[i] = Text(line, "", MESSAGE_FONT_SIZE, MESSAGE_GREY);
    }

    parts.okButton = Button("OkButton", parts.box->transform, OK_POSITION, "确定", GO_GREEN);
    parts.successButton = Button("SuccessButton", parts.box->transform, SUCCESS_POSITION, "看广告成功", GO_GREEN);
    // A controller's confirm ends the ad well: OK, or the reward when the ad offers one.
    parts.okButton->confirmRank = 1;
    parts.successButton->confirmRank = 1;
    parts.failureButton = Button("FailureButton", parts.box->transform, FAILURE_POSITION, "看广告失败", FAIL_RED);
    // Switching off the backdrop hides the box and buttons too, since they are its descendants.
    backdrop->gameObject->SetActive(false);
    return parts;
}

RectTransform* BuildDummyAdsBanner(engine::Transform& overlay) {
    // Starts at the overlay's centre; the returned rect lets the caller place it.
    RectTransform* bar = Element("BannerPanel", &overlay, {0.5f, 0.5f}, {}, {640.0f, 100.0f});
    Solid(bar, BOX_GREY);
    auto* label = engine::GameObject::Create("Text", bar->transform)->AddComponent<RectTransform>();
    label->Stretch();
    Text(label, "横幅广告", BANNER_FONT_SIZE, MESSAGE_GREY);
    bar->gameObject->SetActive(false);
    return bar;
}

void UseDummyAdsLook() { DummyNativeAds::SetLook(BuildDummyAdsPopupPanel, BuildDummyAdsBanner); }

} // namespace content
