#pragma once
// Routes the pointer to the UI once a frame: lays the canvases out, finds the topmost element
// under the pointer, presses the widget it belongs to and clicks it when the press ends over the
// same widget. Game input asks IsPointerOverUI so that a press on the UI never steers the hero.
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
