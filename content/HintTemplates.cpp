#include "content/HintTemplates.h"

#include <array>
#include <vector>

#include "content/UIElements.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UIHint.h"

using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UIImage;
using engine::UIShape;
using engine::UIText;
using engine::Vector2;

namespace content {

namespace {

// Colours of the hints: a white glove with a dark edge that reads on every theme, a gold strike
// badge like the coins, and the HUD's gold for the closing banner.
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color EDGE{0.12f, 0.13f, 0.2f, 0.85f};
constexpr Color NAIL{0.93f, 0.86f, 0.86f, 1.0f};
constexpr Color TRAIL{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color TOUCH_FILL{1.0f, 1.0f, 1.0f, 0.3f};
constexpr Color GOLD{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color BLADE{0.2f, 0.3f, 0.55f, 1.0f};
constexpr Color BANNER{1.0f, 0.72f, 0.18f, 0.95f};

// Where the hints sit on the 720 x 1280 reference canvas, from its centre (the hero rides about
// there): the gestures below the hero and clear of the upgrade buttons at the bottom, the
// captions above it.
constexpr Vector2 CAPTION_POSITION{0.0f, 260.0f};
constexpr Vector2 GESTURE_POSITION{0.0f, -200.0f};
constexpr Vector2 BANNER_POSITION{0.0f, 160.0f};
constexpr float ATTACK_ICON_REST_Y = 320.0f; ///< above the gesture, just over the hero
constexpr float CAPTION_FONT_SIZE = 46.0f;

/// The move hint's loop: down and round through both sides, as a finger steers.
constexpr std::array<engine::Vector3, 5> MOVE_PATH{{
    {0.0f, -190.0f, 0.0f}, {-150.0f, -70.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, {150.0f, -70.0f, 0.0f}, {0.0f, -190.0f, 0.0f}}};
constexpr int TRAIL_DOTS_PER_SEGMENT = 4;

UIImage* Image(RectTransform* rect, UIShape shape, Color color, float cornerRadius = 0.0f) {
    auto* image = rect->gameObject->AddComponent<UIImage>();
    image->sprite.shape = shape;
    image->sprite.cornerRadius = cornerRadius;
    image->color = color;
    image->raycastTarget = false; // nothing in the hint layer catches the pointer
    return image;
}

UIImage* Shape(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, UIShape shape, Color color,
               float cornerRadius = 0.0f) {
    return Image(Element(name, parent, {0.5f, 0.5f}, position, size), shape, color, cornerRadius);
}

UIText* Caption(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, const char* text,
                float fontSize) {
    RectTransform* rect = Element(name, parent, {0.5f, 0.5f}, position, size);
    auto* label = rect->gameObject->AddComponent<UIText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = WHITE;
    label->outline = true;
    label->outlineWidth = 3.0f;
    return label;
}

/// A group stretched over its parent that never catches the pointer.
CanvasGroup* Layer(const char* name, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* group = object->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    return group;
}

/// A picture fades as one through its own group.
void PictureGroup(UIImage* picture) {
    auto* group = picture->gameObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
}

/// A pointing finger with its hand below, the fingertip fingerToTouchOffsetY above the anchored
/// point (the pivot), so the finger scales about the pressed spot.
UIImage* Finger(const char* name, engine::Transform* parent, Vector2 position, float tipOffsetY) {
    constexpr Vector2 SIZE{60.0f, 180.0f};
    RectTransform* rect = Element(name, parent, {0.5f, 0.5f}, position, SIZE);
    // The pad's centre (a finger width below the top) sits tipOffsetY above the pivot.
    rect->pivot = {0.5f, (SIZE.y - SIZE.x * 0.5f - tipOffsetY) / SIZE.y};
    UIImage* finger = Image(rect, UIShape::Rounded, WHITE, SIZE.x * 0.5f); // under its own edge
    engine::Transform* t = rect->transform;
    Shape("PalmEdge", t, {22.0f, -100.0f}, {140.0f, 130.0f}, UIShape::Rounded, EDGE, 48.0f);
    Shape("FingerEdge", t, {}, {SIZE.x + 8.0f, SIZE.y + 8.0f}, UIShape::Rounded, EDGE, SIZE.x * 0.5f + 4.0f);
    Shape("Palm", t, {22.0f, -100.0f}, {132.0f, 122.0f}, UIShape::Rounded, WHITE, 44.0f);
    Shape("ThumbEdge", t, {-50.0f, -78.0f}, {46.0f, 86.0f}, UIShape::Rounded, EDGE, 23.0f);
    Shape("Thumb", t, {-50.0f, -78.0f}, {38.0f, 78.0f}, UIShape::Rounded, WHITE, 19.0f);
    Shape("FingerFill", t, {}, SIZE, UIShape::Rounded, WHITE, SIZE.x * 0.5f);
    Shape("Nail", t, {0.0f, 58.0f}, {34.0f, 40.0f}, UIShape::Rounded, NAIL, 14.0f);
    Shape("Knuckle", t, {0.0f, -20.0f}, {30.0f, 5.0f}, UIShape::Rounded, EDGE, 2.5f);
    PictureGroup(finger);
    return finger;
}

/// The ring the fingertip presses.
UIImage* TouchPoint(engine::Transform* parent, Vector2 position) {
    RectTransform* rect = Element("TouchPoint", parent, {0.5f, 0.5f}, position, {112.0f, 112.0f});
    UIImage* ring = Image(rect, UIShape::Ring, WHITE);
    ring->sprite.ringWidth = 10.0f;
    Shape("Fill", rect->transform, {}, {96.0f, 96.0f}, UIShape::Disc, TOUCH_FILL);
    UIImage* edge = Shape("Edge", rect->transform, {}, {118.0f, 118.0f}, UIShape::Ring, EDGE);
    edge->sprite.ringWidth = 3.0f;
    PictureGroup(ring);
    return ring;
}

/// The strike badge: a sword pointing up on a white disc in a gold ring.
UIImage* AttackIcon(engine::Transform* parent, float restY) {
    RectTransform* rect = Element("AttackIcon", parent, {0.5f, 0.5f}, {0.0f, restY}, {120.0f, 120.0f});
    UIImage* badge = Image(rect, UIShape::Disc, WHITE);
    engine::Transform* t = rect->transform;
    UIImage* ring = Shape("Ring", t, {}, {120.0f, 120.0f}, UIShape::Ring, GOLD);
    ring->sprite.ringWidth = 9.0f;
    Shape("Blade", t, {0.0f, 10.0f}, {20.0f, 62.0f}, UIShape::Rect, BLADE);
    Shape("Tip", t, {0.0f, 40.0f}, {20.0f, 20.0f}, UIShape::Disc, BLADE);
    Shape("Guard", t, {0.0f, -24.0f}, {60.0f, 12.0f}, UIShape::Rounded, GOLD, 6.0f);
    Shape("Grip", t, {0.0f, -38.0f}, {12.0f, 20.0f}, UIShape::Rect, EDGE);
    Shape("Pommel", t, {0.0f, -50.0f}, {16.0f, 16.0f}, UIShape::Disc, GOLD);
    PictureGroup(badge);
    return badge;
}

void BuildMoveHint(UIHint& hint, engine::Transform* layer) {
    hint.freeMoveGroup = Layer("FreeMoveHint", layer);
    engine::Transform* group = hint.freeMoveGroup->transform;
    hint.movePath.assign(MOVE_PATH.begin(), MOVE_PATH.end());
    // The trail the finger walks, drawn under it.
    for (std::size_t i = 1; i < MOVE_PATH.size(); ++i) {
        for (int d = 0; d < TRAIL_DOTS_PER_SEGMENT; ++d) {
            const float f = static_cast<float>(d) / TRAIL_DOTS_PER_SEGMENT;
            const engine::Vector3 p = MOVE_PATH[i - 1] + (MOVE_PATH[i] - MOVE_PATH[i - 1]) * f;
            // The trail marks where the fingertip goes.
            Shape("TrailDot", group, {p.x, p.y + 36.0f}, {14.0f, 14.0f}, UIShape::Disc, TRAIL);
        }
    }
    hint.freeFinger = Finger("FreeFinger", group, {MOVE_PATH[0].x, MOVE_PATH[0].y}, 36.0f)->Rect();
    Caption("MoveText", group, CAPTION_POSITION, {600.0f, 70.0f}, "拖动手指，驾驶陀螺前进", CAPTION_FONT_SIZE);
    hint.freeMoveGroup->gameObject->SetActive(false);
}

void BuildAttackHint(UIHint& hint, engine::Transform* layer) {
    hint.attackHintGroup = Layer("AttackHint", layer);
    engine::Transform* group = hint.attackHintGroup->transform;
    RectTransform* gesture = Element("Gesture", group, {0.5f, 0.5f}, GESTURE_POSITION, {240.0f, 240.0f});
    hint.attackIconDefaultY = ATTACK_ICON_REST_Y;
    hint.attackIcon = AttackIcon(gesture->transform, hint.attackIconDefaultY);
    hint.touchPoint = TouchPoint(gesture->transform, {0.0f, hint.fingerSwipeStartY + hint.fingerToTouchOffsetY});
    hint.finger = Finger("Finger", gesture->transform, {0.0f, hint.fingerSwipeStartY}, hint.fingerToTouchOffsetY);
    hint.releaseText = {"按住蓄满力，松手重击！", {560.0f, 70.0f}};
    hint.swipeText = {"快速一划，闪电出招！", {520.0f, 70.0f}};
    hint.attackTextTips =
        Caption("AttackTextTips", group, CAPTION_POSITION, hint.releaseText.nativeSize, "", CAPTION_FONT_SIZE);
    hint.attackHintGroup->gameObject->SetActive(false);
}

void BuildCompleteHint(UIHint& hint, engine::Transform* layer) {
    hint.completeGroup = Layer("CompleteHint", layer);
    RectTransform* banner = Element("CompleteText", hint.completeGroup->transform, {0.5f, 0.5f}, BANNER_POSITION,
                                    {540.0f, 120.0f});
    Image(banner, UIShape::Rounded, BANNER, 40.0f);
    UIText* text = Caption("Text", banner->transform, {}, {540.0f, 120.0f}, "教程完成，开打吧！", 56.0f);
    text->outlineWidth = 4.0f;
    hint.completeText = banner;
    hint.completeGroup->gameObject->SetActive(false);
}

} // namespace

UIHint* BuildHintLayer(engine::Transform* canvas) {
    CanvasGroup* layer = Layer("Hints", canvas);
    // Under every HUD widget and panel: the buttons stay on top of a hint, and the hint on top of
    // the world.
    layer->transform->SetAsFirstSibling();
    auto* hint = layer->gameObject->AddComponent<UIHint>();
    BuildMoveHint(*hint, layer->transform);
    BuildAttackHint(*hint, layer->transform);
    BuildCompleteHint(*hint, layer->transform);
    layer->gameObject->SetActive(false);
    return hint;
}

} // namespace content
