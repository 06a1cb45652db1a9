/*
 * Turns trees of anchored elements into screen-pixel rects and finds the element under a point.
 * Enabled canvases register in s_canvases; LayoutAll copies them to s_sorted by sortOrder and lays
 * out again those whose inputs changed. A layout walks its tree parent first, storing rect, scale
 * and inherited group state on the elements and listing them in _elements. Raycast reads both
 * lists backwards, so it answers from what the last LayoutAll left.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// Takes the smaller ratio so that both sides fit: 1080 x 1920 gives 1.5 either way, while 1920 x
// 1080 gives min(2.67, 0.84), so 0.84.
float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
    return std::min(static_cast<float>(screenWidth) / REFERENCE_WIDTH,
                    static_cast<float>(screenHeight) / REFERENCE_HEIGHT);
}

void Canvas::Awake() {
    _rect = gameObject->GetComponent<RectTransform>();
    if (!_rect) _rect = gameObject->AddComponent<RectTransform>();
    _elements.reserve(128);
}

void Canvas::OnEnable() {
    // Forces a fresh layout at the next LayoutAll, whatever the stored inputs say.
    _laidOut = false;
    if (std::find(s_canvases.begin(), s_canvases.end(), this) == s_canvases.end()) s_canvases.push_back(this);
}

void Canvas::OnDisable() {
    s_canvases.erase(std::remove(s_canvases.begin(), s_canvases.end(), this), s_canvases.end());
    // Leaving the sorted list too keeps Raycast from reaching this canvas before the next
    // LayoutAll rebuilds it.
    s_sorted.erase(std::remove(s_sorted.begin(), s_sorted.end(), this), s_sorted.end());
}

void Canvas::OnDestroy() { OnDisable(); }

void Canvas::ResetForTests() {
    s_canvases.clear();
    s_sorted.clear();
    s_layoutCount = 0;
}

void Canvas::LayoutAll() {
    // An insertion sort in place, stable by when each canvas came on: a handful of canvases, and
    // unlike std::stable_sort it asks for no buffer every frame.
    s_sorted.assign(s_canvases.begin(), s_canvases.end());
    for (std::size_t i = 1; i < s_sorted.size(); ++i) {
        Canvas* canvas = s_sorted[i];
        std::size_t j = i;
        // Only strictly greater orders shift right: with 0, 2, 1 the last canvas passes the 2 and
        // stops after the 0.
        for (; j > 0 && s_sorted[j - 1]->sortOrder > canvas->sortOrder; --j) s_sorted[j] = s_sorted[j - 1];
        s_sorted[j] = canvas;
    }
    const int width = Screen::Width(), height = Screen::Height();
    for (Canvas* canvas : s_sorted)
        if (!canvas->LayoutIsCurrent(width, height)) canvas->Layout(width, height);
}

bool Canvas::LayoutIsCurrent(int screenWidth, int screenHeight) const {
    // The tree's shape first: once it changed, a laid-out element may be gone, so the list
    // below is not looked at.
    if (!_laidOut || _laidHierarchy != Transform::HierarchyVersion()) return false;
    if (_laidWidth != screenWidth || _laidHeight != screenHeight) return false;
    // One differing element is enough to lay out the whole tree again, since a parent's change
    // moves everything beneath it.
    for (const RectTransform* rect : _elements)
        if (!(rect->CurrentInputs() == rect->_laid)) return false;
    return true;
}

void Canvas::Layout(int screenWidth, int screenHeight) {
    ++s_layoutCount;
    _laidOut = true;
    _laidWidth = screenWidth;
    _laidHeight = screenHeight;
    _laidHierarchy = Transform::HierarchyVersion();
    _elements.clear();
    const UIScreenRect screen{{0.0f, 0.0f}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    // The canvas's own rect is the screen, whatever its fields say.
    _rect->_rect = screen;
    _rect->_pivotPoint = screen.Center();
    _rect->_pixelsPerUnit = ScaleFactor(screenWidth, screenHeight);
    float alpha = 1.0f;
    bool interactable = true, blocks = true;
    // The group is looked up before the snapshot, because CurrentInputs reads its alpha and
    // switches through _group.
    _rect->_group = gameObject->GetComponent<CanvasGroup>();
    _rect->_laid = _rect->CurrentInputs();
    if (const CanvasGroup* group = _rect->_group) {
        alpha *= group->alpha;
        interactable = group->interactable;
        blocks = group->blocksRaycasts;
    }
    _rect->_alpha = alpha;
    _rect->_interactable = interactable;
    _rect->_blocksRaycasts = blocks;
    _elements.push_back(_rect);
    // A child that is inactive or has no RectTransform is skipped with its whole subtree.
    for (Transform* child : transform->Children())
        if (RectTransform* rect = child->gameObject->GetComponent<RectTransform>(); rect && child->gameObject->ActiveSelf())
            LayoutNode(*rect, screen, _rect->_pixelsPerUnit, alpha, interactable, blocks);
}

// The group state is passed by value, so a group affects its own element and descendants but not
// its siblings.
void Canvas::LayoutNode(RectTransform& rect, const UIScreenRect& parent, float parentScale, float alpha,
                        bool interactable, bool blocks) {
    rect._group = rect.gameObject->GetComponent<CanvasGroup>();
    rect._laid = rect.CurrentInputs();
    if (const CanvasGroup* group = rect._group) {
        alpha *= group->alpha;
        interactable = interactable && group->interactable;
        blocks = blocks && group->blocksRaycasts;
    }
    const Vector2 size = parent.Size();
    const Vector2 a0{parent.min.x + rect.anchorMin.x * size.x, parent.min.y + rect.anchorMin.y * size.y};
    const Vector2 a1{parent.min.x + rect.anchorMax.x * size.x, parent.min.y + rect.anchorMax.y * size.y};
    // Anchors are fractions of the parent, sizeDelta is in canvas units added to their span. In a
    // parent 1080 wide at scale 1.5, both x anchors at 0.5 and a sizeDelta of 200 give 0 + 300
    // pixels; anchors 0 and 1 with -40 give 1080 - 60 = 1020.
    const Vector2 own{a1.x - a0.x + rect.sizeDelta.x * parentScale, a1.y - a0.y + rect.sizeDelta.y * parentScale};
    const Vector2 pivotPoint{a0.x + (a1.x - a0.x) * rect.pivot.x + rect.anchoredPosition.x * parentScale,
                             a0.y + (a1.y - a0.y) * rect.pivot.y + rect.anchoredPosition.y * parentScale};
    const Vector3 scale = rect.transform->LocalScale();
    const Vector2 scaled{own.x * scale.x, own.y * scale.y};
    rect._pivotPoint = pivotPoint;
    // Scaling happens about the pivot point, which stays put: at 690 with pivot 0.5 and a scaled
    // width of 300, the rect runs from 540 to 840.
    rect._rect.min = {pivotPoint.x - rect.pivot.x * scaled.x, pivotPoint.y - rect.pivot.y * scaled.y};
    rect._rect.max = {rect._rect.min.x + scaled.x, rect._rect.min.y + scaled.y};
    // Offsets and text below follow the x scale; a y-only scale (a folding card) squashes the rect only.
    rect._pixelsPerUnit = parentScale * scale.x;
    rect._alpha = alpha;
    rect._interactable = interactable;
    rect._blocksRaycasts = blocks;
    _elements.push_back(&rect);
    for (Transform* child : rect.transform->Children())
        if (RectTransform* inner = child->gameObject->GetComponent<RectTransform>(); inner && child->gameObject->ActiveSelf())
            LayoutNode(*inner, rect._rect, rect._pixelsPerUnit, alpha, interactable, blocks);
}

// Later canvases and later elements draw on top, so walking backwards makes the first hit the
// topmost one.
RectTransform* Canvas::Raycast(Vector2 screenPoint) {
    for (auto canvas = s_sorted.rbegin(); canvas != s_sorted.rend(); ++canvas) {
        const auto& elements = (*canvas)->_elements;
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            RectTransform* rect = *it;
            // A rejected element does not stop the search, so the point falls through to whatever
            // lies beneath. The active check covers objects switched off since the last layout.
            if (!rect->_blocksRaycasts || !rect->gameObject->ActiveInHierarchy()) continue;
            const UIGraphic* graphic = rect->gameObject->GetComponent<UIGraphic>();
            if (!graphic || !graphic->raycastTarget || !graphic->Enabled()) continue;
            if (rect->_rect.Contains(screenPoint)) return rect;
        }
    }
    return nullptr;
}

} // namespace engine
