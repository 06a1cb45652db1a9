#pragma once
// Where a UI element sits: anchors (fractions of the parent's rect), a pivot (fraction of its own
// rect), an anchored position and a size delta in canvas units, and the object's local scale
// (x and y). The canvas lays the tree out into screen rects in pixels, bottom-left origin,
// together with what the canvas groups above make of alpha, interactable and raycasts, and keeps
// that layout until one of those inputs changes.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Canvas;
class CanvasGroup;
class UIGraphic;

struct UIScreenRect {
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return {max.x - min.x, max.y - min.y}; }
    Vector2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Anchors both at one point of the parent, with a fixed size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    /// Stretches over the whole parent rect.
    void Stretch();

    /// Slides the anchored x (or y) on real time; the rect is the kill target.
    TweenHandle TweenAnchorX(float endValue, float duration);
    TweenHandle TweenAnchorY(float endValue, float duration);

    // Results of the last layout.
    const UIScreenRect& WorldRect() const { return _rect; }
    float PixelsPerUnit() const { return _pixelsPerUnit; } ///< canvas scale times the scales above and its own
    float Alpha() const { return _alpha; }
    bool Interactable() const { return _interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    /// Converts a screen point to canvas units relative to the rect's pivot.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

private:
    friend class Canvas;
    // What the last layout read from this element; a layout whose inputs all still match is current.
    struct LayoutInputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float scaleX = 1.0f, scaleY = 1.0f;
        float groupAlpha = 1.0f;
        bool groupInteractable = true, groupBlocksRaycasts = true;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs CurrentInputs() const;

    const CanvasGroup* _group = nullptr; ///< this object's group at the last layout, if any
    LayoutInputs _laid;
    UIScreenRect _rect;
    Vector2 _pivotPoint;
    float _pixelsPerUnit = 1.0f;
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace engine
