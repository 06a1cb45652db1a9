#include "content/SkinPageTemplates.h"

#include "content/UIElements.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIText.h"
#include "ui/UISkinCell.h"
#include "ui/UISkinPage.h"
#include "ui/UISkinProgress.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UIImage;
using engine::UIShape;
using engine::UIText;
using engine::Vector2;

constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr Vector2 CELL_SIZE{200.0f, 200.0f};
const Color PANEL_COLOR{0.16f, 0.18f, 0.26f, 1.0f};
const Color SHADE_COLOR{0.06f, 0.07f, 0.12f, 0.92f};
const Color FRAME_COLOR{1.0f, 0.82f, 0.2f, 1.0f};

UIImage* Image(RectTransform* rect, UIShape shape, Color color, float cornerRadius = 0.0f, float ringWidth = 0.0f) {
    auto* image = rect->gameObject->AddComponent<UIImage>();
    image->sprite.shape = shape;
    image->sprite.color = color;
    image->sprite.cornerRadius = cornerRadius;
    image->sprite.ringWidth = ringWidth;
    return image;
}

UIText* Text(RectTransform* rect, float fontSize, Color color) {
    auto* text = rect->gameObject->AddComponent<UIText>();
    text->fontSize = fontSize;
    text->color = color;
    text->outline = true;
    return text;
}

// A cell's parts under its root, which already has its rect; the cell component goes on last,
// so that it finds the button when it wakes.
void BuildCell(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->Place(CENTER, {}, CELL_SIZE);
    Image(rect, UIShape::Rounded, PANEL_COLOR, 24.0f);
    auto* button = root.AddComponent<engine::UIButton>();

    // The preview is a top seen from above: a disc in the skin's colour with a light hub. Only the
    // disc is the image that takes the skin's colour and the lock tint.
    RectTransform* preview = Element("Preview", root.transform, CENTER, {0.0f, 10.0f}, {130.0f, 130.0f});
    UIImage* image = Image(preview, UIShape::Disc, Color::White());
    image->raycastTarget = false;
    RectTransform* hub = Element("Hub", preview->transform, CENTER, {}, {36.0f, 36.0f});
    Image(hub, UIShape::Disc, Color(1.0f, 1.0f, 1.0f, 0.7f))->raycastTarget = false;

    RectTransform* label = Element("UnlockText", root.transform, {0.5f, 0.0f}, {0.0f, 30.0f}, {190.0f, 50.0f});
    UIText* unlockText = Text(label, 34.0f, Color::White());
    label->gameObject->SetActive(false);

    auto* cell = root.AddComponent<UISkinCell>();
    cell->image = image;
    cell->unlockText = unlockText;
    button->targetGraphic = root.GetComponent<UIImage>();
}

} // namespace

engine::Template SkinCellTemplate() { return {"SkinCell", [](GameObject& root) { BuildCell(root); }}; }

SkinPageViews BuildSkinPage(engine::Transform& canvas) {
    GameObject* object = GameObject::Create("SkinPage", &canvas);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Stretch();
    // The shade catches every press, so nothing behind the page takes one while it is open.
    Image(rect, UIShape::Rect, SHADE_COLOR);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    object->SetActive(false);
    auto* page = object->AddComponent<UISkinPage>();
    page->canvasGroup = group;
    page->skinCellTemplate = SkinCellTemplate();

    RectTransform* title = Element("Title", object->transform, {0.5f, 1.0f}, {0.0f, -140.0f}, {600.0f, 90.0f});
    Text(title, 64.0f, Color::White())->text = "皮肤";

    GameObject* last = engine::Instantiate(page->skinCellTemplate, object->transform);
    last->SetName("LastCell");
    page->lastCell = last->GetComponent<UISkinCell>();

    RectTransform* frame = Element("SelectedFrame", object->transform, CENTER, page->framePosition, {186.0f, 186.0f});
    Image(frame, UIShape::Ring, FRAME_COLOR, 0.0f, 10.0f)->raycastTarget = false;
    page->selectedFrame = frame;

    RectTransform* close = Element("CloseButton", object->transform, {0.5f, 0.0f}, {0.0f, 150.0f}, {320.0f, 110.0f});
    Image(close, UIShape::Rounded, Color(0.95f, 0.45f, 0.25f, 1.0f), 30.0f);
    auto* closeButton = close->gameObject->AddComponent<engine::UIButton>();
    closeButton->confirmRank = 1; // a controller's confirm goes back to the game
    RectTransform* closeLabel = Element("Label", close->transform, CENTER, {}, {320.0f, 110.0f});
    Text(closeLabel, 48.0f, Color::White())->text = "返回";

    return {page, closeButton};
}

UISkinProgress* BuildSkinProgress(engine::Transform& canvas) {
    GameObject* object = GameObject::Create("SkinProgress", &canvas);
    auto* rect = object->AddComponent<RectTransform>();
    rect->Place({1.0f, 1.0f}, {-150.0f, -500.0f}, {260.0f, 300.0f}); // under the coin balance
    Image(rect, UIShape::Rounded, PANEL_COLOR, 24.0f)->raycastTarget = false;
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false; // a card to look at: presses go through to the game

    RectTransform* preview = Element("Preview", object->transform, {0.5f, 1.0f}, {0.0f, -95.0f}, {140.0f, 140.0f});
    UIImage* previewImage = Image(preview, UIShape::Disc, Color::White());
    RectTransform* hub = Element("Hub", preview->transform, CENTER, {}, {38.0f, 38.0f});
    Image(hub, UIShape::Disc, Color(1.0f, 1.0f, 1.0f, 0.7f));

    RectTransform* bar = Element("Bar", object->transform, {0.5f, 0.0f}, {0.0f, 85.0f}, {220.0f, 28.0f});
    Image(bar, UIShape::Rounded, Color(0.08f, 0.08f, 0.12f, 1.0f), 14.0f);
    RectTransform* fill = Element("Fill", bar->transform, {0.0f, 0.0f}, {}, {});
    fill->anchorMax = {1.0f, 1.0f};
    fill->pivot = {0.0f, 0.5f};
    Image(fill, UIShape::Rounded, Color(0.35f, 0.85f, 0.35f, 1.0f), 14.0f);
    auto* slider = bar->gameObject->AddComponent<engine::UISlider>();
    slider->fillRect = fill;
    slider->SetValue(0.0f);

    RectTransform* label = Element("Percentage", object->transform, {0.5f, 0.0f}, {0.0f, 38.0f}, {220.0f, 50.0f});
    UIText* text = Text(label, 40.0f, Color::White());
    text->text = "0%";

    // The card goes last so that it wakes with its parts in place (it hides itself when it wakes).
    auto* card = object->AddComponent<UISkinProgress>();
    card->skinPreview = previewImage;
    card->progressBar = slider;
    card->percentage = text;
    card->canvasGroup = group;
    return card;
}

} // namespace content
