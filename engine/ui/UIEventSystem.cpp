#include "engine/ui/UIEventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISelectable.h"

namespace engine {

namespace {
Vector2 Pointer() {
    const Vector3 p = Input::PointerPosition();
    return {p.x, p.y};
}
} // namespace

bool UIEventSystem::IsPointerOverUI() {
    // Laid out afresh: game code may ask before this frame's pass, after objects were destroyed.
    Canvas::LayoutAll();
    return Canvas::Raycast(Pointer()) != nullptr;
}

UISelectable* UIEventSystem::SelectableAt(Vector2 screenPoint) {
    const RectTransform* hit = Canvas::Raycast(screenPoint);
    if (!hit) return nullptr;
    // The nearest widget above the element takes the press; one that is not interactable swallows
    // it, so a press on a greyed button does nothing at all.
    for (const Transform* t = hit->transform; t; t = t->Parent())
        if (UISelectable* selectable = t->gameObject->GetComponent<UISelectable>(); selectable && selectable->Enabled())
            return selectable->IsInteractable() ? selectable : nullptr;
    return nullptr;
}

std::optional<Vector2> UIEventSystem::ConfirmPoint() {
    // Fractions of the widget's rect tried in turn: its centre, then towards its edges, for a
    // full-screen button that a panel covers in the middle.
    static constexpr Vector2 SPOTS[] = {{0.5f, 0.5f},  {0.5f, 0.1f},  {0.5f, 0.9f},  {0.1f, 0.5f}, {0.9f, 0.5f},
                                        {0.1f, 0.1f},  {0.9f, 0.9f},  {0.1f, 0.9f},  {0.9f, 0.1f}};
    Canvas::LayoutAll();
    std::optional<Vector2> best;
    int bestRank = 0;
    for (const Canvas* canvas : Canvas::All()) {
        for (const RectTransform* rect : canvas->Elements()) {
            UISelectable* selectable = rect->gameObject->GetComponent<UISelectable>();
            if (!selectable || selectable->confirmRank <= 0 || !selectable->Enabled() || !selectable->IsInteractable()) continue;
            if (best && selectable->confirmRank >= bestRank) continue;
            const UIScreenRect& area = rect->WorldRect();
            for (Vector2 spot : SPOTS) {
                const Vector2 point(area.min.x + (area.max.x - area.min.x) * spot.x,
                                    area.min.y + (area.max.y - area.min.y) * spot.y);
                if (SelectableAt(point) != selectable) continue;
                best = point;
                bestRank = selectable->confirmRank;
                break;
            }
        }
    }
    return best;
}

bool UIEventSystem::PressesWidget(Vector2 screenPoint) {
    Canvas::LayoutAll();
    return SelectableAt(screenPoint) != nullptr;
}

void UIEventSystem::Update() { Process(); }

void UIEventSystem::Process() {
    Canvas::LayoutAll();
    if (Input::GetPointerDown()) {
        if (s_pressed) {
            s_pressed->_pressed = false;
            s_pressed = nullptr;
        }
        if (UISelectable* target = SelectableAt(Pointer())) {
            s_pressed = target;
            target->_pressed = true;
            target->OnPress();
        }
    }
    if (Input::GetPointerUp() && s_pressed) {
        UISelectable* pressed = s_pressed;
        s_pressed = nullptr;
        pressed->_pressed = false;
        pressed->OnRelease();
        if (SelectableAt(Pointer()) == pressed) pressed->OnClick(Pointer());
    }
}

void UIEventSystem::Forget(const UISelectable* selectable) {
    if (s_pressed == selectable) s_pressed = nullptr;
}

void UIEventSystem::Reset() { s_pressed = nullptr; }

} // namespace engine
