/*
 * Builds a full-screen overlay on its own canvas when the template is run on a root object. Build
 * lays a stretched shade and a centred card under the root, BuildSpinner puts a turning group of
 * dots on the card, and Line creates the text elements. The pieces meet in two components: the dot
 * spinner gets pointers to its dots, and the screen component on the root gets pointers to its
 * three texts. No wording is set here.
 */
#include "content/NoInternetTemplate.h"

#include "content/UIElements.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/Internal/UI/RotateSelf.h"
#include "services/Internal/UI/UIDotSpinner.h"
#include "services/Internal/UI/UINoInternet.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UIImage;
using engine::UIShape;
using engine::UIText;
using engine::Vector2;

namespace content {

namespace {

constexpr Color SHADE{0.04f, 0.05f, 0.09f, 0.82f};
constexpr Color CARD{0.97f, 0.97f, 1.0f, 1.0f};
constexpr Color INK{0.16f, 0.18f, 0.26f, 1.0f};
constexpr Color SOFT_INK{0.4f, 0.43f, 0.52f, 1.0f};
constexpr Color DOT{0.25f, 0.55f, 0.95f, 1.0f};
// The loop in BuildSpinner takes 0.11 of alpha off per dot, so the eighth is left with 1 - 0.11 *
// 7 = 0.23. More than ten dots would push alpha below zero.
constexpr int SPINNER_DOTS = 8;

UIText* Line(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, float fontSize, Color color) {
    auto* text = Element(name, parent, {0.5f, 0.5f}, position, size)->gameObject->AddComponent<UIText>();
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

void BuildSpinner(engine::Transform* card) {
    RectTransform* spinner = Element("Spinner", card, {0.5f, 0.5f}, {0.0f, 110.0f}, {150.0f, 150.0f});
    auto* rotate = spinner->gameObject->AddComponent<Velto::Mob::Internal::UI::RotateSelf>();
    rotate->rotateSpeed = 180.0f;
    rotate->rotateAngleIndex = 2;
    auto* dots = spinner->gameObject->AddComponent<Velto::Mob::Internal::UI::UIDotSpinner>();
    dots->radius = 56.0f;
    for (int i = 0; i < SPINNER_DOTS; ++i) {
        // Dots are children of the spinner, so turning it carries them round. They get no offset
        // here; UIDotSpinner receives the radius and the list.
        RectTransform* dot = Element("Dot", spinner->transform, {0.5f, 0.5f}, {}, {26.0f, 26.0f});
        auto* image = dot->gameObject->AddComponent<UIImage>();
        image->sprite.shape = UIShape::Disc;
        image->raycastTarget = false;
        // A tail that fades behind the leading dot.
        image->color = {DOT.r, DOT.g, DOT.b, 1.0f - 0.11f * static_cast<float>(i)};
        // List order is fade order: index 0 is the opaque leading dot.
        dots->dots.push_back(dot);
    }
}

void Build(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<engine::Canvas>()->sortOrder = NO_INTERNET_SORT_ORDER;

    GameObject* shadeObject = GameObject::Create("Shade", root.transform);
    auto* shadeRect = shadeObject->AddComponent<RectTransform>();
    shadeRect->Stretch();
    auto* shade = shadeObject->AddComponent<UIImage>();
    shade->color = SHADE;
    shade->raycastTarget = true; // the frozen game under it takes no touch

    RectTransform* card = Element("Card", root.transform, {0.5f, 0.5f}, {}, {680.0f, 520.0f});
    auto* plate = card->gameObject->AddComponent<UIImage>();
    plate->sprite.shape = UIShape::Rounded;
    plate->sprite.cornerRadius = 36.0f;
    plate->color = CARD;
    // The plate takes no touches itself, which leaves them to the shade.
    plate->raycastTarget = false;
    BuildSpinner(card->transform);

    // The text pointers are assigned after AddComponent returns, so the component's constructor
    // cannot use them.
    auto* screen = root.AddComponent<Velto::Mob::Internal::UI::UINoInternet>();
    screen->tips1 = Line("Tips1", card->transform, {0.0f, -40.0f}, {640.0f, 60.0f}, 30.0f, INK);
    screen->tips2 = Line("Tips2", card->transform, {0.0f, -110.0f}, {640.0f, 60.0f}, 21.0f, SOFT_INK);
    screen->iosTips = Line("IosTips", card->transform, {0.0f, -170.0f}, {640.0f, 50.0f}, 20.0f, SOFT_INK);
}

} // namespace

engine::Template NoInternetTemplate() { return {"NoInternet", Build}; }

} // namespace content
