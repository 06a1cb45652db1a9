/*
 * Adds developer tools on top of a game scene or beside it. BuildWorldDev puts a level browser on
 * the scene's root and wires a separate canvas of three buttons and an info label to it.
 * BuildModelDev places a widened ground cell and attaches a gallery that refers to it.
 * BuildDevOverlay needs no scene and makes an object of its own. The Text and Button helpers give
 * the panel its common look.
 */
#include "content/DevScenes.h"

#include "content/GameScene.h"
#include "content/GroundCellTemplate.h"
#include "content/UIElements.h"
#include "devtools/DebugTimeScaleHelper.h"
#include "devtools/FPSSimple.h"
#include "devtools/ModelDev.h"
#include "devtools/WorldDev.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "level/GroundCell.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

constexpr Color PANEL_PLATE{0.08f, 0.09f, 0.14f, 0.75f};
constexpr Color BUTTON_PLATE{0.2f, 0.45f, 0.95f, 1.0f};
/// Over the HUD, under the ad overlays.
constexpr int PANEL_SORT_ORDER = 50;
// With centres 225 apart, 200-wide buttons leave gaps of 25; at 80 high and centred 50 up, they
// end 10 above the bottom edge.
constexpr Vector2 BUTTON_SIZE{200.0f, 80.0f};
/// Canvas units between the buttons' centres, and of their centres over the bottom edge.
constexpr float BUTTON_SPACING = 225.0f;
constexpr float BUTTON_HEIGHT_OVER_BOTTOM = 50.0f;
/// The gallery's cell is widened by this much so that its three rows of six stand on it, and
/// centred this far ahead of the hero, under the rows.
constexpr float GALLERY_CELL_SCALE = 1.6f;
constexpr engine::Vector3 GALLERY_CELL_CENTRE{0.0f, 0.0f, 6.0f};

// Adds the label to the rect's own object, so a plate and its text need separate elements.
engine::UIText* Text(RectTransform* rect, const char* text, float size) {
    auto* label = rect->gameObject->AddComponent<engine::UIText>();
    label->text = text;
    label->fontSize = size;
    label->outline = true;
    return label;
}

// Anchored at the bottom centre of the parent, so x counts from the middle of the screen and
// negative values go left. The image and the button share one object, and the image is the raycast
// target that lets the pointer hit it.
engine::UIButton* Button(const char* name, engine::Transform* parent, float x, const char* text) {
    RectTransform* rect = Element(name, parent, {0.5f, 0.0f}, {x, BUTTON_HEIGHT_OVER_BOTTOM}, BUTTON_SIZE);
    auto* image = rect->gameObject->AddComponent<engine::UIImage>();
    image->sprite.shape = engine::UIShape::Rounded;
    image->sprite.cornerRadius = 24.0f;
    image->color = BUTTON_PLATE;
    image->raycastTarget = true;
    auto* button = rect->gameObject->AddComponent<engine::UIButton>();
    Text(Element("Text", rect->transform, {0.5f, 0.5f}, {}, BUTTON_SIZE), text, 36.0f);
    return button;
}

} // namespace

// Returns raw pointers to the browser and the buttons; the scene's objects own them, not the
// panel.
WorldDevPanel BuildWorldDev(GameScene& scene) {
    WorldDevPanel panel;
    panel.browser = scene.root->AddComponent<WorldDev>();

    engine::GameObject* canvas = engine::GameObject::Create("WorldDevPanel");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortOrder = PANEL_SORT_ORDER;
    // Anchored at the top centre, so the negative y moves the plate 430 units down from the top
    // edge.
    RectTransform* infoPlate = Element("Info", canvas->transform, {0.5f, 1.0f}, {0.0f, -430.0f}, {620.0f, 56.0f});
    auto* plate = infoPlate->gameObject->AddComponent<engine::UIImage>();
    plate->sprite.shape = engine::UIShape::Rounded;
    plate->sprite.cornerRadius = 20.0f;
    plate->color = PANEL_PLATE;
    // Lets clicks on the plate pass through to whatever lies beneath.
    plate->raycastTarget = false;
    panel.browser->info = Text(Element("Text", infoPlate->transform, {0.5f, 0.5f}, {}, {600.0f, 56.0f}), "", 34.0f);

    // The listeners capture this pointer by value, since panel is a local that is gone by the time
    // a button is clicked. The browser must outlive the buttons.
    WorldDev* browser = panel.browser;
    panel.previous = Button("PrevLevel", canvas->transform, -BUTTON_SPACING, "上一关");
    panel.previous->onClick.AddListener([browser] { browser->PrevLevel(); });
    panel.restart = Button("RestartLevel", canvas->transform, 0.0f, "重来");
    panel.restart->onClick.AddListener([browser] { browser->RestartLevel(); });
    panel.next = Button("NextLevel", canvas->transform, BUTTON_SPACING, "下一关");
    panel.next->onClick.AddListener([browser] { browser->NextLevel(); });
    return panel;
}

ModelDev* BuildModelDev(GameScene& scene) {
    engine::GameObject* cellObject =
        engine::Instantiate(GroundCellTemplate(), GALLERY_CELL_CENTRE, engine::Quaternion::Identity());
    cellObject->SetName("GalleryCell");
    // Only x and z grow, so the floor keeps its height: a 14-unit cell becomes 22.4 wide and,
    // centred at z = 6, reaches from -5.2 to 17.2.
    cellObject->transform->SetLocalScale({GALLERY_CELL_SCALE, 1.0f, GALLERY_CELL_SCALE});
    auto* gallery = scene.root->AddComponent<ModelDev>();
    // Relies on the template having put a GroundCell on the root object itself.
    gallery->cell = cellObject->GetComponent<GroundCell>();
    return gallery;
}

// The flag decides only about the time scale helper; FPSSimple is added either way.
engine::GameObject* BuildDevOverlay(bool timeScaleKeys) {
    engine::GameObject* overlay = engine::GameObject::Create("DevOverlay");
    if (timeScaleKeys) overlay->AddComponent<DebugTimeScaleHelper>();
    // Kept across scene loads: over play, the game scene replaces the splash scene it started on.
    overlay->AddComponent<Velto::FPS::FPSSimple>(/*dontDestroy=*/true);
    return overlay;
}

} // namespace content
