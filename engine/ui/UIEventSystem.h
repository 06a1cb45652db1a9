#pragma once
// Routes the pointer to the UI once a frame: lays the canvases out, finds the topmost element
// under the pointer, presses the widget it belongs to and clicks it when the press ends over the
// same widget. Game input asks IsPointerOverUI so that a press on the UI never steers the hero.
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class UISelectable;

class UIEventSystem : public Component {
public:
    /// True when the pointer is over an element that takes raycasts.
    static bool IsPointerOverUI();
    /// The widget a press at this point would go to (null: none, or one that is not interactable).
    static UISelectable* SelectableAt(Vector2 screenPoint);
    /// Where a press would click the open panel's confirm button: of the interactable widgets
    /// with a confirm rank, the one of lowest rank with a point a press there goes to (widgets
    /// covered by others are looked at away from their centre). None: nothing to confirm.
    static std::optional<Vector2> ConfirmPoint();
    /// A press at this point would go to a widget (laid out afresh, as IsPointerOverUI).
    static bool PressesWidget(Vector2 screenPoint);

    /// One pass over the pointer; the component runs it every frame.
    static void Process();
    static void Forget(const UISelectable* selectable);
    static void Reset();

protected:
    void Update() override;

private:
    static inline UISelectable* s_pressed = nullptr;
};

} // namespace engine
